#pragma once
// A control that shows the chosen one of a list of options and, when clicked, opens the list.
//
// The list is built from a template: an inactive rectangle (usually below the dropdown) with, among
// its descendants, an item object that has a Toggle, the item text (and image) at or below the item.
// Opening copies the template as "Dropdown List" beside it, with one copy of the item per option
// stacked downwards from the first, the chosen one's toggle on, the whole list drawn and hit above
// everything else of the canvas and faded in over alphaFadeSpeed seconds of real time. The list
// flips to the other side of the dropdown where it would leave the canvas. A full-canvas "Blocker"
// behind it closes the list when clicked outside. Choosing an item sets the value (raising
// onValueChanged when it changes) and closes the list, which fades out and is then destroyed.

#include "engine/core/action.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/selectable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class CanvasGroup;
class Image;
class Sprite;
class Text;
class Toggle;

// Marks the item of a dropdown's template and, in an open list, one option's item.
class DropdownItem : public Behaviour {
public:
    DropdownItem() = default;
    DropdownItem(const DropdownItem&) = default;
    ~DropdownItem() override;

    Text* text() const { return text_.get(); }
    void SetText(Text* text) { text_ = text; }
    Image* image() const { return image_.get(); }
    void SetImage(Image* image) { image_ = image; }
    Toggle* toggle() const { return toggle_.get(); }
    void SetToggle(Toggle* toggle) { toggle_ = toggle; }
    RectTransform* rectTransform() const;

private:
    Ref<Text> text_;
    Ref<Image> image_;
    Ref<Toggle> toggle_;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    Dropdown() = default;
    // A copy has the settings and options, and no open list.
    Dropdown(const Dropdown& other);
    ~Dropdown() override;

    // The list's template; it is kept inactive.
    RectTransform* templateRect() const { return template_.get(); }
    void SetTemplateRect(RectTransform* rect);
    // Show the chosen option's text and image.
    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* text);
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* image);
    // Within the template's item: where each item shows its option's text and image.
    Text* itemText() const { return itemText_.get(); }
    void SetItemText(Text* text);
    Image* itemImage() const { return itemImage_.get(); }
    void SetItemImage(Image* image);

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    // Removes every option; the value becomes 0.
    void ClearOptions();

    // The index of the chosen option.
    int32_t value() const { return value_; }
    // Clamped to the options; nothing happens without options or when it is the current value.
    void SetValue(int32_t value) { Set(value, true); }
    void SetValueWithoutNotify(int32_t value) { Set(value, false); }
    Event<int32_t>& onValueChanged() { return onValueChanged_; }

    // Seconds of real time the list takes to fade in and out.
    float alphaFadeSpeed() const { return alphaFadeSpeed_; }
    void SetAlphaFadeSpeed(float seconds) { alphaFadeSpeed_ = seconds; }

    // Shows the chosen option in the caption.
    void RefreshShownValue();
    // The list is open (or still fading out).
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // Opens the list, when the dropdown is active and interactable and no list exists yet.
    void Show();
    // Closes the list.
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;
    // Moves the list's fade on.
    void Update() override;

protected:
    // A list that is open goes at once.
    void OnDeactivated() override;

private:
    void Set(int32_t value, bool sendCallback);
    // Checks the template and gives it what the list needs: an item marker, a canvas drawn above
    // the others, a raycaster and a canvas group. Logs an error and returns false when unusable.
    bool SetupTemplate();
    DropdownItem* AddItem(const OptionData& data, DropdownItem* itemTemplate);
    void OnSelectItem(Toggle* toggle);
    GameObject* CreateBlocker(Transform* root, int32_t sortingOrder);
    void StartFade(float to, bool destroyAtEnd);
    void DestroyList();

    Ref<RectTransform> template_;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    Ref<Text> itemText_;
    Ref<Image> itemImage_;
    std::vector<OptionData> options_;
    int32_t value_ = 0;
    float alphaFadeSpeed_ = 0.15f;
    Event<int32_t> onValueChanged_;

    bool validTemplate_ = false;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    std::vector<Ref<DropdownItem>> items_;
    struct Fade {
        float from = 0.0f;
        float to = 0.0f;
        float elapsed = 0.0f;
        bool running = false;
        bool destroyAtEnd = false;
    };
    Fade fade_;
};

} // namespace engine
