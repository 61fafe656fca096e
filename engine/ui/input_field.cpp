/*
 * Keeps a UTF-8 string whose typed edits happen at its end, and mirrors it into a text component,
 * a placeholder and a blinking caret. A left press or ActivateInputField sets focused_, which
 * gates the rest: Update feeds typed characters to Append and Backspace, LateUpdate redraws the
 * caret, and DeactivateInputField is the one place that clears it. Listeners run in the middle of
 * these methods, so text_ and focused_ are brought up to date before an event is raised.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cmath>

namespace engine {

namespace {

bool IsContinuationByte(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx: in é (C3 A9), A9 & C0 gives 80, while the
    // lead byte C3 gives C0.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

int32_t CharacterCount(std::string_view text)
{
    int32_t count = 0;
    for (const char c : text) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}

// The length in bytes of the first `limit` characters.
size_t PrefixBytes(std::string_view text, int32_t limit)
{
    int32_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The count moves on lead bytes only, so a cut never splits a character. For "aéb" (61 C3
        // A9 62) and limit 2, the third lead byte sits at index 3, and 3 is returned.
        if (!IsContinuationByte(text[i]) && seen++ == limit) {
            return i;
        }
    }
    return text.size();
}

// Needs a non-empty character, because front() reads its first byte. Multi-byte characters never
// count as control ones.
bool IsControl(std::string_view character)
{
    const auto first = static_cast<unsigned char>(character.front());
    return character.size() == 1 && (first < 0x20u || first == 0x7Fu);
}

} // namespace

// The members that describe a running edit keep their in-class defaults. A new setting must be
// added to this list by hand, or copies lose it.
InputField::InputField(const InputField& other)
    : Selectable(other)
    , text_(other.text_)
    , characterLimit_(other.characterLimit_)
    , textComponent_(other.textComponent_)
    , placeholder_(other.placeholder_)
    , caretBlinkRate_(other.caretBlinkRate_)
    , caretWidth_(other.caretWidth_)
    , onValueChanged_(other.onValueChanged_)
    , onEndEdit_(other.onEndEdit_)
    , caret_(other.caret_)
{
}

InputField::~InputField() = default;

void InputField::SetCharacterLimit(int32_t limit)
{
    // The current text is left as it is; a lower limit cuts it at the next Set.
    characterLimit_ = limit > 0 ? limit : 0;
}

void InputField::SetTextComponent(Text* text)
{
    textComponent_ = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::Set(std::string_view text, bool sendCallback)
{
    std::string next;
    next.reserve(text.size());
    for (const char c : text) {
        // Testing single bytes is enough: every byte of a multi-byte UTF-8 character is 0x80 or
        // above, so none can match.
        if (c != '\n' && c != '\r' && c != '\t' && c != '\0') {
            next.push_back(c);
        }
    }
    if (characterLimit_ > 0) {
        // Cutting after the filter keeps dropped characters from using up the limit: a, tab, b, c
        // with limit 2 gives "ab".
        next.resize(PrefixBytes(next, characterLimit_));
    }
    if (next == text_) {
        return;
    }
    text_ = std::move(next);
    if (sendCallback) {
        SendOnValueChanged();
    }
    UpdateLabel();
}

void InputField::SendOnValueChanged()
{
    // Copies: a listener may destroy the field.
    const Event<const std::string&> changed = onValueChanged_;
    const std::string value = text_;
    changed.Invoke(value);
}

void InputField::UpdateLabel()
{
    if (Text* label = textComponent_.get()) {
        label->SetText(text_);
    }
    if (Graphic* placeholder = placeholder_.get()) {
        placeholder->SetEnabled(text_.empty());
    }
}

void InputField::OnActivated()
{
    Selectable::OnActivated();
    UpdateLabel();
}

// Editing ends before the base class reacts. With focused_ already false, UpdateCaret can only
// hide an existing caret, not create one.
void InputField::OnDeactivated()
{
    DeactivateInputField();
    Selectable::OnDeactivated();
}

void InputField::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    pressFrame_ = Time::frameCount();
    ActivateInputField();
}

void InputField::ActivateInputField()
{
    // A repeated call during an edit changes nothing, so originalText_ stays the text from the
    // start of that edit.
    if (focused_ || !textComponent_ || !isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    focused_ = true;
    wasCanceled_ = false;
    originalText_ = text_;
    blinkStart_ = Time::unscaledTime();
    UpdateCaret();
}

void InputField::DeactivateInputField()
{
    if (!focused_) {
        return;
    }
    // Cleared first, so a listener below that calls this method again returns at once and
    // onEndEdit is not raised twice.
    focused_ = false;
    if (wasCanceled_) {
        // Goes through SetText, so a cancel that changes the text raises onValueChanged before
        // onEndEdit, and onEndEdit gets the restored text.
        SetText(originalText_);
        wasCanceled_ = false;
    }
    UpdateCaret();
    const Event<const std::string&> ended = onEndEdit_;
    const std::string value = text_;
    ended.Invoke(value);
}

// Bypasses the filter in Set; Update has already dropped control characters.
void InputField::Append(std::string_view character)
{
    if (characterLimit_ > 0 && CharacterCount(text_) >= characterLimit_) {
        return;
    }
    text_.append(character);
    SendOnValueChanged();
    UpdateLabel();
}

void InputField::Backspace()
{
    if (text_.empty()) {
        return;
    }
    // Steps back over continuation bytes to the lead byte: "aé" has 3 bytes, end goes from 2 to 1,
    // and "a" remains.
    size_t end = text_.size() - 1;
    while (end > 0 && IsContinuationByte(text_[end])) {
        --end;
    }
    text_.resize(end);
    SendOnValueChanged();
    UpdateLabel();
}

// Compares no positions: a new press counts as elsewhere unless OnPointerDown stamped this frame.
// For a field already being edited, that relies on the press being delivered before Update runs.
bool InputField::PressedElsewhere() const
{
    if (pressFrame_ == Time::frameCount()) {
        return false;
    }
    for (int button = 0; button < 3; ++button) {
        if (Input::GetMouseButtonDown(button)) {
            return true;
        }
    }
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

void InputField::Update()
{
    if (!focused_) {
        return;
    }
    if (!IsInteractable() || PressedElsewhere()) {
        DeactivateInputField();
        return;
    }
    const std::string_view typed = Input::inputString();
    if (!typed.empty()) {
        blinkStart_ = Time::unscaledTime();
    }
    size_t at = 0;
    // focused_ is tested again for each character because a line break or a listener can end the
    // edit; the rest is then dropped. "ab", a line break and "cd" in one frame add only a and b.
    while (at < typed.size() && focused_) {
        size_t next = at + 1;
        while (next < typed.size() && IsContinuationByte(typed[next])) {
            ++next;
        }
        const std::string_view character = typed.substr(at, next - at);
        at = next;
        if (character == "\b") {
            Backspace();
        } else if (character == "\n" || character == "\r") {
            DeactivateInputField();
        } else if (!IsControl(character)) {
            Append(character);
        }
    }
    if (!focused_) {
        return;
    }
    // Covers frames in which the key went down but the typed string held no line break.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        DeactivateInputField();
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        wasCanceled_ = true;
        DeactivateInputField();
    }
}

void InputField::LateUpdate()
{
    if (focused_) {
        UpdateCaret();
    }
}

// Creates the caret at first need, under the label, and returns the same one while caret_ is set.
// It takes no raycasts, so it cannot catch presses meant for the field.
Image* InputField::EnsureCaret()
{
    if (Image* caret = caret_.get()) {
        return caret;
    }
    Text* label = textComponent_.get();
    if (label == nullptr) {
        return nullptr;
    }
    GameObject* object = GameObject::Create("Caret");
    object->transform()->SetParent(label->transform(), false);
    auto* caret = object->AddComponent<Image>();
    caret->SetRaycastTarget(false);
    caret->rectTransform()->SetPivot(Vector2(0.5f, 0.0f));
    caret_ = caret;
    return caret;
}

void InputField::UpdateCaret()
{
    // Hidden by its alpha: it may be called while objects are being deactivated.
    Text* label = textComponent_.get();
    // Creates a caret only while editing; otherwise an existing one is just hidden.
    Image* caret = focused_ && label != nullptr ? EnsureCaret() : caret_.get();
    if (caret == nullptr) {
        return;
    }
    bool shown = focused_ && label != nullptr;
    if (shown && caretBlinkRate_ > 0.0f) {
        // At the default 0.85 the period is about 1.18 s, with the caret visible for the first
        // 0.59 s. Resetting blinkStart_ therefore shows it at once.
        const float period = 1.0f / caretBlinkRate_;
        shown = std::fmod(Time::unscaledTime() - blinkStart_, period) < period * 0.5f;
    }
    Color color = label != nullptr ? label->color() : Color::white;
    color.a = shown ? color.a : 0.0f;
    if (!(caret->color() == color)) {
        caret->SetColor(color);
    }
    if (!shown) {
        return;
    }
    // After the last character, on its line; at the alignment point of an empty text.
    label->Rebuild();
    const TextInfo& info = label->textInfo();
    const Rect area = label->rectTransform()->rect();
    const Vector2 anchor = AnchorFraction(label->alignment());
    const float x = info.characterCount() > 0 ? info.characterInfo.back().bottomRight.x
                                              : area.x + anchor.x * area.width;
    const auto size = static_cast<float>(label->fontSize());
    // Fallback for text without lines: with height 30, font size 20 and anchor.y 0.5, the caret
    // spans from area.y + 5 to area.y + 25.
    float bottom = area.y + anchor.y * (area.height - size);
    float top = bottom + size;
    const int32_t line = info.characterCount() > 0 ? info.characterInfo.back().lineNumber : 0;
    if (line >= 0 && line < info.lineCount()) {
        bottom = info.lineInfo[static_cast<size_t>(line)].descender;
        top = info.lineInfo[static_cast<size_t>(line)].ascender;
    }
    RectTransform* rect = caret->rectTransform();
    rect->SetSizeDelta(Vector2(caretWidth_, top - bottom));
    // Turns the label's local coordinates into an offset from the rect's centre. The caret's pivot
    // is its bottom centre, so x is its middle and bottom its foot.
    rect->SetAnchoredPosition(Vector2(x, bottom) - area.center());
}

} // namespace engine
