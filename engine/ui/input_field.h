#pragma once
// A one-line text entry field for the desktop.
//
// A press on the field, while it is interactable, starts editing: the caret blinks at the end of
// the text and what the player types (Input::inputString) is added there, each character raising
// onValueChanged with the new text; backspace removes the last character. Return or Enter ends
// editing, Escape ends it and puts back the text it started with, and so does (without putting
// back) a press anywhere else or the field going inactive; each raises onEndEdit with the text.
// Control characters are not taken, and neither are characters beyond characterLimit (0 is no
// limit; the limit counts characters, not bytes). The text component shows the text, and the
// placeholder is shown while the text is empty.

#include "engine/core/action.h"
#include "engine/ui/selectable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Image;
class Text;

class InputField : public Selectable {
public:
    InputField() = default;
    // A copy has the text and settings, and is not being edited.
    InputField(const InputField& other);
    ~InputField() override;

    const std::string& text() const { return text_; }
    // Line breaks and tabs are dropped, and the text is cut at the character limit; raises
    // onValueChanged when that changes the text.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    int32_t characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int32_t limit);

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* placeholder);
    // Blinks per second; 0 keeps the caret shown.
    float caretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate; }
    float caretWidth() const { return caretWidth_; }
    void SetCaretWidth(float width) { caretWidth_ = width; }

    // Being edited.
    bool isFocused() const { return focused_; }
    // Starts editing, when the field is active and interactable and has a text component.
    void ActivateInputField();
    // Ends editing and raises onEndEdit.
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;

    // Takes this frame's typing.
    void Update() override;
    // Places and blinks the caret.
    void LateUpdate() override;

protected:
    void OnActivated() override;
    // Ends editing.
    void OnDeactivated() override;

private:
    void Set(std::string_view text, bool sendCallback);
    // Adds one character (its UTF-8 bytes) at the end, within the limit.
    void Append(std::string_view character);
    void Backspace();
    void SendOnValueChanged();
    void UpdateLabel();
    void UpdateCaret();
    Image* EnsureCaret();
    bool PressedElsewhere() const;

    std::string text_;
    int32_t characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    float caretBlinkRate_ = 0.85f;
    float caretWidth_ = 1.0f;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;

    bool focused_ = false;
    bool wasCanceled_ = false;
    std::string originalText_;
    // The frame of the last press on the field, so the press that focuses it does not end editing.
    int32_t pressFrame_ = -1;
    float blinkStart_ = 0.0f;
    Ref<Image> caret_;
};

} // namespace engine
