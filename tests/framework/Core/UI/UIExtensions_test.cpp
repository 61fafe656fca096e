/*
 * Exercises the helpers that bind actions to buttons and event triggers and that set label text.
 * The tests bind through a helper, fire the event directly with Invoke or OnPointerDown, and look
 * at what the lambdas recorded. Those lambdas capture locals by reference, so the events have to
 * be fired while the test body is still running.
 */
#include "framework/Core/UI/UIExtensions.h"

#include "tests/framework/support/FrameworkTest.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;

class UIExtensionsTest : public testing::FrameworkTest { };

TEST_F(UIExtensionsTest, BoundActionsRunInTheOrderBoundAfterTheListenersAlreadyThere)
{
    auto* button = engine::GameObject::Create("Play")->AddComponent<engine::Button>();
    std::vector<std::string> calls;
    button->onClick() += [&] { calls.push_back("template"); };
    UIExtensions::BindButton(button, [&] { calls.push_back("first"); });
    UIExtensions::BindButton(button, [&] { calls.push_back("second"); });
    button->onClick().Invoke();
    EXPECT_THAT(calls, ElementsAre("template", "first", "second"));
    UIExtensions::BindButton(nullptr, [&] { calls.push_back("never"); });
    // The cast picks the plain text form; SetText also takes a rich text pointer, so a bare
    // nullptr would not say which is meant.
    UIExtensions::SetText(static_cast<engine::Text*>(nullptr), "ignored");
}

TEST_F(UIExtensionsTest, TheTextFormsCopyTheLabelToTheButtonsOwnTextFirst)
{
    engine::GameObject* object = engine::GameObject::Create("Buy");
    auto* button = object->AddComponent<engine::Button>();
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->transform()->SetParent(object->transform());
    auto* plain = label->AddComponent<engine::Text>();
    // Both kinds of text sit on the same child, so each BindButton form has to find the one that
    // matches its source.
    auto* rich = label->AddComponent<engine::UIRichText>();
    object->SetActive(false); // bound from a view's Initialize, while the view is inactive

    auto* source = engine::GameObject::Create("Source")->AddComponent<engine::Text>();
    UIExtensions::SetText(source, "Buy 500");
    int clicks = 0;
    UIExtensions::BindButton(button, source, [&] { ++clicks; });
    // Checked before any click: the copy is made while binding, not when the button is pressed.
    EXPECT_EQ(plain->text(), "Buy 500");

    auto* richSource = engine::GameObject::Create("RichSource")->AddComponent<engine::UIRichText>();
    UIExtensions::SetText(richSource, "<b>Free</b>");
    UIExtensions::BindButton(button, richSource, [&] { ++clicks; });
    EXPECT_EQ(rich->text(), "<b>Free</b>");
    button->onClick().Invoke();
    // The second binding adds to the first, so one Invoke runs both actions.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIExtensionsTest, AnEventTriggerGetsANewEntryWhoseCallbackHasTheEventData)
{
    auto* trigger = engine::GameObject::Create("Slot")->AddComponent<engine::EventTrigger>();
    // An entry for the same event is already there, so a size of 2 below shows that binding
    // appends an entry and does not reuse this one.
    trigger->AddListener(engine::EventTriggerType::PointerDown, [](engine::BaseEventData&) {});
    std::vector<engine::BaseEventData*> received;
    UIExtensions::BindEventTrigger(trigger, engine::EventTriggerType::PointerDown,
        [&](engine::BaseEventData& data) { received.push_back(&data); });
    ASSERT_EQ(trigger->triggers().size(), 2u);
    EXPECT_EQ(trigger->triggers()[1].eventID, engine::EventTriggerType::PointerDown);
    engine::PointerEventData press;
    trigger->OnPointerDown(press);
    ASSERT_EQ(received.size(), 1u);
    // Comparing addresses shows that the callback gets the very object passed to OnPointerDown,
    // not a copy.
    EXPECT_EQ(received[0], &press);
}

} // namespace
} // namespace Zarvo
