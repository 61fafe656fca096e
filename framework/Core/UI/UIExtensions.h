#pragma once
// Wiring screens: buttons bound to actions (from a screen's Initialize), texts set, event-trigger
// entries added.

#include "engine/core/action.h"
#include "engine/ui/event_trigger.h"

#include <string>

namespace engine {
class Button;
class RichText;
class Text;
} // namespace engine

namespace Zarvo {

class UIExtensions {
public:
    static void SetText(engine::Text* text, std::string value);
    static void SetText(engine::RichText* text, std::string value);
    // Adds a click listener that runs `action`; the listeners already there stay. Nothing without
    // a button.
    static void BindButton(engine::Button* button, engine::Action<> action);
    // The same, after copying the text of `text` to the first component of its kind on the
    // button's object or below it (inactive ones included), when there is one.
    static void BindButton(engine::Button* button, engine::Text* text, engine::Action<> action);
    static void BindButton(engine::Button* button, engine::RichText* text, engine::Action<> action);
    // Appends a new entry of the type whose callback runs `action` with the event data.
    static void BindEventTrigger(engine::EventTrigger* trigger, engine::EventTriggerType type,
        engine::Action<engine::BaseEventData&> action);
};

} // namespace Zarvo
