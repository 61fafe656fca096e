/*
 * Alerts are opened through the root from templates built in code, then pressed with taps at
 * screen points, closed directly or left to their timer. Each test adds its templates before
 * `StartUI` and then reads the alert's parts, the log and the root's lists. An alert is destroyed
 * when it closes, so tests that look at it afterwards hold it in an `engine::Ref`, which turns
 * false once the object is gone. Counters and call lists are shared pointers, so they outlive the
 * alerts that write to them.
 */
#include "framework/Core/UI/AlertView.h"

#include "framework/Core/UI/AlertSetup.h"
#include "framework/Core/UI/RootUI.h"
#include "tests/framework/Core/UI/UITestScene.h"

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zarvo {
namespace {

using testing::NoticeAlert;

// A listener bound on the template, as the scene editor binds one.
class ClickSound : public engine::Behaviour {
public:
    // `plays` is null until the template's set-up assigns it, so that must happen before a click
    // can arrive.
    void Play() { ++*plays; }
    // Shared by the template and its copies, and left to the test once they are gone.
    std::shared_ptr<int> plays;
};

// An alert that notes each step of its filling and closing, in order.
class RecordingAlert : public AlertView {
public:
    void SetTile(const std::string& text) override
    {
        calls->push_back("title " + text);
        AlertView::SetTile(text);
    }
    void SetMessage(const std::string& text) override
    {
        calls->push_back("message " + text);
        AlertView::SetMessage(text);
    }
    void SetOkButton(engine::Action<> action) override
    {
        // The action has to be tested before the move below, which may leave it empty.
        calls->push_back(action ? "ok set" : "ok none");
        AlertView::SetOkButton(std::move(action));
    }
    void SetCancelButton(engine::Action<> action) override
    {
        calls->push_back(action ? "cancel set" : "cancel none");
        AlertView::SetCancelButton(std::move(action));
    }
    void SetTimeHide(float time) override
    {
        calls->push_back("time " + engine::FloatToString(time));
        AlertView::SetTimeHide(time);
    }
    void OnClose() override
    {
        calls->push_back("close");
        AlertView::OnClose();
    }
    // Shared by the template and its copies.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
};

// Where the alert's buttons are on the screen.
constexpr engine::Vector2 kOk{490.0f, 110.0f};
// Both points follow from the offsets in `AddNotice`, counted from the screen's middle at (640,
// 360): 640 + 150 and 360 - 250 give (790, 110), and 640 - 150 gives 490 for OK. Move a button
// there and its point must move too.
constexpr engine::Vector2 kCancel{790.0f, 110.0f};

class AlertViewTest : public testing::UITest {
protected:
    // "Notice": a rich-text title, a plain-text message, OK and cancel buttons; the OK button also
    // plays a click sound bound on the template.
    void AddNotice(bool titleHasText = true)
    {
        // With `titleHasText` false the title object is still made and assigned, but has no text
        // component to write to.
        AddTemplate<NoticeAlert>(
            "Notice", [this, titleHasText](engine::GameObject& object, NoticeAlert& alert) {
                engine::GameObject* title = AddChild(object, "Title", {0.0f, 300.0f}, {500.0f, 80.0f});
                if (titleHasText) {
                    title->AddComponent<engine::UIRichText>()->SetText("Notice");
                }
                engine::GameObject* message = AddChild(object, "Message", {0.0f, 0.0f}, {500.0f, 300.0f});
                message->AddComponent<engine::Text>()->SetText("Template message");
                engine::GameObject* ok = AddChild(object, "Ok", {-150.0f, -250.0f}, {200.0f, 80.0f});
                ok->AddComponent<engine::Image>();
                auto* okButton = ok->AddComponent<engine::Button>();
                auto* sound = ok->AddComponent<ClickSound>();
                sound->plays = okSounds;
                // Bound on the template, this listener comes along with each copy, while the
                // setup's actions are added when an alert opens. Tests tell the two kinds apart by
                // `okSounds`.
                okButton->onClick() += engine::Action<>(sound, &ClickSound::Play);
                engine::GameObject* cancel = AddChild(object, "Cancel", {150.0f, -250.0f}, {200.0f, 80.0f});
                cancel->AddComponent<engine::Image>();
                alert.title = title;
                alert.message = message;
                alert.okButton = okButton;
                alert.cancelButton = cancel->AddComponent<engine::Button>();
            });
    }

    std::shared_ptr<int> okSounds = std::make_shared<int>(0);

    // Only for alerts whose title has a rich text component: the result of `GetComponent` is used
    // unchecked, so not after `AddNotice(false)`.
    static std::string TitleText(const AlertView& alert)
    {
        return alert.title->GetComponent<engine::UIRichText>()->text();
    }
    static std::string MessageText(const AlertView& alert)
    {
        return alert.message->GetComponent<engine::Text>()->text();
    }
};

TEST_F(AlertViewTest, AnAlertIsFilledFromItsSetupAndItsButtonsRunTheirActionThenCloseIt)
{
    AddNotice();
    StartUI();
    std::vector<std::string> calls;
    AlertSetup setup;
    setup.title = "Quit?";
    setup.message = "Your run will be lost.";
    setup.onOk = [&] { calls.push_back("ok"); };
    setup.onCancel = [&] { calls.push_back("cancel"); };
    auto* alert = root->OpenAlert<NoticeAlert>(setup);
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(log().Contains("[View] Spawn Alert view: Notice(Clone)"));
    EXPECT_TRUE(log().Contains("[View] Opened view: Notice(Clone)"));
    EXPECT_TRUE(alert->IsShowing());
    EXPECT_EQ(TitleText(*alert), "Quit?");
    EXPECT_EQ(MessageText(*alert), "Your run will be lost.");
    ASSERT_EQ(alert->Data().size(), 1u);
    EXPECT_NE(dynamic_cast<const AlertSetup*>(alert->Data()[0].AsObject()), nullptr)
        << "the data keeps the setup";

    // Neither cached nor on the history; the preloaded instance of the template is another one.
    ASSERT_EQ(root->ListCacheView().size(), 1u);
    EXPECT_NE(root->ListCacheView()[0].get(), alert);
    EXPECT_FALSE(root->ListCacheView()[0]->IsShowing());
    EXPECT_TRUE(root->ListViewHistory().empty());
    log().Clear();
    // Must leave the alert open, as the tap on its OK button below still needs it.
    root->Delete<View>(alert);
    EXPECT_FALSE(log().Contains("[View] Delete view")) << "an alert is not the root's to delete";

    // The plain pointer must not be used after the tap closes the alert; the `Ref` can still be
    // asked.
    engine::Ref<NoticeAlert> open(alert);
    Tap(kOk);
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
    // The setup's action was added beside the click sound and did not replace it, so one tap runs
    // both.
    EXPECT_EQ(*okSounds, 1) << "the template's listener stays";
    EXPECT_TRUE(log().Contains("AlertView: OnClose called. Time hide left 0"));
    EXPECT_FALSE(open);

    // A second alert is a new one; its cancel button runs its own action.
    auto* second = root->OpenAlert<NoticeAlert>(setup);
    ASSERT_NE(second, nullptr);
    Tap(kCancel);
    // Only one "ok" in the list: the second alert did not inherit a press or run the other
    // button's action.
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(AlertViewTest, WithoutActionsBothButtonsHideAndWithoutATimeTheAlertStays)
{
    AddNotice();
    StartUI();
    AlertSetup setup;
    setup.message = "Saved.";
    auto* alert = root->OpenAlert<NoticeAlert>(setup);
    EXPECT_FALSE(alert->okButton->gameObject()->activeSelf());
    EXPECT_FALSE(alert->cancelButton->gameObject()->activeSelf());
    EXPECT_EQ(TitleText(*alert), "Notice") << "an empty title keeps the template's";
    EXPECT_EQ(MessageText(*alert), "Saved.");
    engine::Ref<NoticeAlert> open(alert);
    // Ten seconds with no `timeHide` set: zero means no timer, not an alert that closes at once.
    Frames(500);
    EXPECT_TRUE(open);
    alert->OnClose();
    // `OnClose` starts the closing; a frame is given for the object to go before the `Ref` is
    // asked.
    Frame();
    EXPECT_FALSE(open);
}

TEST_F(AlertViewTest, TheSetupFillsTheAlertInItsOrderAndAButtonClosesThroughTheOverride)
{
    auto calls = std::make_shared<std::vector<std::string>>();
    // Only the OK button is assigned here. The setup still goes through the title, message and
    // cancel steps, which have to cope with parts the template never set.
    AddTemplate<RecordingAlert>("Recorder", [calls](engine::GameObject& object, RecordingAlert& alert) {
        alert.calls = calls;
        engine::GameObject* ok = AddChild(object, "Ok", {-150.0f, -250.0f}, {200.0f, 80.0f});
        ok->AddComponent<engine::Image>();
        alert.okButton = ok->AddComponent<engine::Button>();
    });
    StartUI();
    AlertSetup setup;
    setup.title = "Quit?";
    setup.message = "Sure?";
    setup.onOk = [calls] { calls->push_back("ok action"); };
    // Far longer than the test runs, so the close noted below can only come from the button.
    setup.timeHide = 30.0f;
    engine::Ref<RecordingAlert> alert(root->OpenAlert<RecordingAlert>(setup));
    ASSERT_TRUE(alert);
    EXPECT_EQ(*calls,
        (std::vector<std::string>{"title Quit?", "message Sure?", "ok set", "cancel none", "time 30"}));

    calls->clear();
    Tap(kOk);
    // The action runs before the close, and the close goes through the virtual `OnClose`; a button
    // bound to the base version would leave "close" out of the list.
    EXPECT_EQ(*calls, (std::vector<std::string>{"ok action", "close"}));
    EXPECT_FALSE(alert);
}

TEST_F(AlertViewTest, ATimedAlertClosesOnRealTimeAndClosesOnce)
{
    AddNotice();
    StartUI();
    // With the scale at 0 a timer on scaled time would never run out.
    engine::Time::SetTimeScale(0.0f);
    AlertSetup setup;
    setup.message = "Offline";
    setup.timeHide = 0.5f;
    engine::Ref<NoticeAlert> timed(root->OpenAlert<NoticeAlert>(setup));
    EXPECT_EQ(timed->timeHide, 0.5f);
    // 24 frames of 0.02 s are 0.48 s, just short of the 0.5 s set; the two after them reach 0.52
    // s.
    Frames(24);
    EXPECT_TRUE(timed);
    Frames(2);
    EXPECT_FALSE(timed) << "closed by its timer while the game is paused";
    // The log gives the time as it was set, 0.5, even though it has run out: the field is not
    // counted down.
    EXPECT_EQ(log().Count("AlertView: OnClose called. Time hide left 0.5"), 1u);

    // Closed by a button before its time: the timer does not close it again.
    setup.onOk = [] {};
    log().Clear();
    engine::Ref<NoticeAlert> pressed(root->OpenAlert<NoticeAlert>(setup));
    Frames(5);
    pressed->OnClose();
    // Called again before a frame has passed, while the object can still be reached; only the
    // first call may log and close.
    pressed->OnClose();
    // 0.8 s more takes the run well past the 0.5 s at which the timer would have closed the alert.
    Frames(40);
    EXPECT_FALSE(pressed);
    EXPECT_EQ(log().Count("AlertView: OnClose called."), 1u);
}

TEST_F(AlertViewTest, AnAlertWithoutASetupOrWithoutATextComponentSaysSo)
{
    AddNotice(false);
    StartUI();
    auto* alert = root->SpawnAlert(root->ListViewInit()[0].get());
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(root->ListViewHistory().empty());
    // A boxed number stands where the setup should be, so the alert finds no `AlertSetup` in its
    // data. It logs this and leaves the template's text and buttons untouched.
    alert->Open({engine::Boxed(3)});
    EXPECT_TRUE(
        log().Contains("AlertView: setup is null. if override this method, remove base.SetData(setup)."));
    auto* notice = dynamic_cast<NoticeAlert*>(alert);
    EXPECT_EQ(MessageText(*notice), "Template message");
    EXPECT_TRUE(notice->okButton->gameObject()->activeSelf());
    notice->OnClose();

    AlertSetup setup;
    setup.title = "Hello";
    setup.message = "World";
    auto* filled = root->OpenAlert<NoticeAlert>(setup);
    EXPECT_TRUE(log().Contains("[AlertView] Title: No Text or RichText component found."));
    // A title that cannot be written is logged and passed over; the message after it is still
    // filled in.
    EXPECT_EQ(MessageText(*filled), "World");
}

TEST_F(AlertViewTest, ListenersAddedAtRunTimeGoWhenTheAlertIsDisabledAndTheTemplatesStay)
{
    AddNotice();
    StartUI();
    AlertSetup setup;
    setup.onOk = [] {};
    setup.onCancel = [] {};
    auto* alert = root->OpenAlert<NoticeAlert>(setup);
    // OK has two listeners, the template's click sound and the action from the setup; cancel has
    // only the one from the setup.
    EXPECT_EQ(alert->okButton->onClick().count(), 2u);
    EXPECT_EQ(alert->cancelButton->onClick().count(), 1u);
    // Disabling takes off one listener from each button, leaving 1 and 0.
    alert->gameObject()->SetActive(false);
    EXPECT_EQ(alert->okButton->onClick().count(), 1u);
    EXPECT_EQ(alert->cancelButton->onClick().count(), 0u);
    // The listener that is left must still work: the sound's count goes from 0 to 1.
    alert->okButton->onClick().Invoke();
    EXPECT_EQ(*okSounds, 1);
}

} // namespace
} // namespace Zarvo
