#include "framework/Core/UI/UIExtensions.h"

#include "engine/text/rich_text.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <utility>

namespace Zarvo {

namespace {

// Copies the text of `source` to the button's first component of the same kind, when both exist.
template <typename T>
void CopyLabel(const engine::Button* button, const T* source)
{
    if (button == nullptr || source == nullptr) {
        return;
    }
    if (T* label = button->GetComponentInChildren<T>(true); label != nullptr && label != source) {
        label->SetText(source->text());
    }
}

} // namespace

void UIExtensions::SetText(engine::Text* text, std::string value)
{
    if (text != nullptr) {
        text->SetText(std::move(value));
    }
}

void UIExtensions::SetText(engine::RichText* text, std::string value)
{
    if (text != nullptr) {
        text->SetText(std::move(value));
    }
}

void UIExtensions::BindButton(engine::Button* button, engine::Action<> action)
{
    if (button != nullptr) {
        button->onClick().Add(std::move(action));
    }
}

void UIExtensions::BindButton(engine::Button* button, engine::Text* text, engine::Action<> action)
{
    CopyLabel(button, text);
    BindButton(button, std::move(action));
}

void UIExtensions::BindButton(engine::Button* button, engine::RichText* text, engine::Action<> action)
{
    CopyLabel(button, text);
    BindButton(button, std::move(action));
}

void UIExtensions::BindEventTrigger(engine::EventTrigger* trigger, engine::EventTriggerType type,
    engine::Action<engine::BaseEventData&> action)
{
    if (trigger == nullptr) {
        return;
    }
    engine::EventTrigger::Entry entry;
    entry.eventID = type;
    entry.callback.Add(std::move(action));
    trigger->triggers().push_back(std::move(entry));
}

} // namespace Zarvo
