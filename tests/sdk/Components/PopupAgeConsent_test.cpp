/*
 * Drives the age popup through its buttons and through game time, and checks its texts, layout,
 * stored mark and analytics events. The fixture builds the services and a hidden popup in Make,
 * and Show then starts a showing whose dismissals are counted by a callback. Tests set the popup's
 * fields and the session count between those two calls. Where a test needs fresh services for each
 * case, it calls Boot before Make, which also replaces the fixture's pointers to the earlier
 * popup.
 */
#include "sdk/Components/PopupAgeConsent.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using lanesplit::testing::SdkScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Type = SdkRemoteParamType;

// All four anchor values differ from the 0.1 and 0.9 that the layout test moves edges to, so a
// moved edge cannot be mistaken for an untouched one.
constexpr engine::Vector2 kBoxMin{0.05f, 0.2f};
constexpr engine::Vector2 kBoxMax{0.95f, 0.8f};

class PopupAgeConsentTest : public lanesplit::testing::SdkTest {
protected:
    // The SDK's services with these remote defaults, a screen of width x height and the popup,
    // hidden as the editor leaves it.
    void Make(std::vector<RemoteParam> remoteDefaults = {}, int32_t width = 1080, int32_t height = 1920)
    {
        // The size is set before the popup exists, so that its first showing already sees the
        // device under test.
        engine::Screen::SetSize(width, height);
        SdkSettings settings;
        settings.SDK_AUTO_INIT = false;
        RemoteConfigDefaultSettings defaults;
        defaults.remoteDefaults = std::move(remoteDefaults);
        scene_ = SdkScene::Build(settings, defaults);
        scene_.analytics->Initialize();
        Frames(3);

        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        scaler_ = canvas->AddComponent<engine::CanvasScaler>();
        // Neither the phone match of 0 nor the tablet match of 1, so the tests can tell a written
        // value from one left alone.
        scaler_->SetMatchWidthOrHeight(0.5f);
        engine::GameObject* root = engine::GameObject::Create("PopupAgeConsent");
        root->AddComponent<engine::RectTransform>();
        root->transform()->SetParent(canvas->transform(), false);
        // Hidden before the popup component is added, so its references are all wired by the time
        // Show activates it.
        root->SetActive(false);
        const auto child = [root](const char* name) {
            engine::GameObject* made = engine::GameObject::Create(name);
            made->AddComponent<engine::RectTransform>();
            made->transform()->SetParent(root->transform(), false);
            return made;
        };
        popup_ = root->AddComponent<PopupAgeConsent>();
        popup_->_canvasScaler = scaler_;
        popup_->_buttonSubmit = submit_ = child("Submit")->AddComponent<engine::Button>();
        popup_->_buttonNext = next_ = child("Next")->AddComponent<engine::Button>();
        popup_->_buttonPrev = prev_ = child("Prev")->AddComponent<engine::Button>();
        popup_->_textAge = age_ = child("Age")->AddComponent<engine::Text>();
        popup_->_textCountDown = countDown_ = child("CountDown")->AddComponent<engine::Text>();
        // The popup fills {0} with the seconds left. The pattern has to survive the first showing,
        // because later showings on the same label expect "Closing in 5 s" again.
        countDown_->SetText("Closing in {0} s");
        box_ = dynamic_cast<engine::RectTransform*>(child("Box")->transform());
        box_->SetAnchorMin(kBoxMin);
        box_->SetAnchorMax(kBoxMax);
        popup_->_rectBoxContent = box_;
        object_ = root;
    }
    void Show()
    {
        popup_->Show([this] { ++dismissals_; });
    }
    bool SubmitShown() const { return submit_->gameObject()->activeSelf(); }
    static void Tap(engine::Button* button, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            button->onClick().Invoke();
        }
    }
    // Frames until `seconds` of game time have passed.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // The count travels as a JSON string, not a number: a count of 4 gives "count":"4".
    static std::string CountLine(std::string_view eventName, int count)
    {
        return R"({"call":"LogEvent","name":")" + std::string(eventName) + R"(","parameters":{"count":")"
            + std::to_string(count) + R"("}})";
    }

    SdkScene scene_;
    PopupAgeConsent* popup_ = nullptr;
    // A Ref rather than a raw pointer, because the last test asks whether the object still exists
    // after it was destroyed.
    engine::Ref<engine::GameObject> object_;
    engine::CanvasScaler* scaler_ = nullptr;
    engine::Button* submit_ = nullptr;
    engine::Button* next_ = nullptr;
    engine::Button* prev_ = nullptr;
    engine::Text* age_ = nullptr;
    engine::Text* countDown_ = nullptr;
    engine::RectTransform* box_ = nullptr;
    // Grows with each callback and is not reset by Show, so a test that counts a second showing
    // sets it to 0 first.
    int dismissals_ = 0;
};

TEST_F(PopupAgeConsentTest, WithoutATapItCountsDownAndDismissesItself)
{
    Make();
    // Set before Show, because the show event carries the session count.
    DataSdkManager::UserData::SetSessionCount(4);
    Show();
    EXPECT_TRUE(object_->activeSelf());
    EXPECT_EQ(LastSent("age_popup_show"), CountLine("age_popup_show", 4));
    EXPECT_EQ(age_->text(), "20");
    EXPECT_FALSE(SubmitShown());
    std::vector<std::string> shown{countDown_->text()};
    int frames = 0;
    // The limit of 1000 frames ends the loop if the dismissal does not come, so the test fails
    // instead of hanging.
    while (dismissals_ == 0 && frames < 1000) {
        Frame();
        ++frames;
        if (countDown_->text() != shown.back()) {
            // Only changes are recorded, so the list holds each text once, in order, however many
            // frames it stayed.
            shown.push_back(countDown_->text());
        }
    }
    EXPECT_THAT(shown,
        ElementsAre("Closing in 5 s", "Closing in 4 s", "Closing in 3 s", "Closing in 2 s", "Closing in 1 s",
            "Closing in 0 s"));
    EXPECT_GE(frames * kFrame, 5.9); // 1 s before the countdown, then 5 s of it
    EXPECT_LE(frames * kFrame, 6.6);
    // Ten more seconds show that the ended countdown does not call back again.
    Run(10.0);
    EXPECT_EQ(dismissals_, 1);
    EXPECT_EQ(LastSent("age_popup_submit"), "");
    // Dismissal by timeout is not consent: no submit event goes out and no mark is stored, unlike
    // after a tap on submit.
    EXPECT_FALSE(engine::Preferences::HasKey("app_age_consent_submited"));
}

TEST_F(PopupAgeConsentTest, StepsStopAtUnderTwelveAndOverThirtyFive)
{
    Make();
    struct Case {
        bool up;
        int taps;
        const char* shown;
    };
    // From 20, 15 steps up reach 35 and the 16th gives ">35"; 8 steps down reach 12 and the 9th
    // gives "<12". Further taps change nothing.
    for (const Case& c : {Case{true, 15, "35"}, Case{true, 16, ">35"}, Case{true, 25, ">35"},
             Case{false, 8, "12"}, Case{false, 9, "<12"}, Case{false, 20, "<12"}}) {
        SCOPED_TRACE(testing::Message() << (c.up ? "next " : "previous ") << c.taps);
        Show(); // every showing starts again from 20
        Tap(c.up ? next_ : prev_, c.taps);
        EXPECT_EQ(age_->text(), c.shown);
    }
}

TEST_F(PopupAgeConsentTest, SubmittingStoresTheMarkAndSendsTheAgeOnce)
{
    Make();
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "over 35" : "under 12");
        dismissals_ = 0;
        Show();
        // 30 taps run past either end of the range, so the age rests on its outermost step.
        Tap(up ? next_ : prev_, 30);
        // Even without a delay the submit button appears only on the frame after the first step.
        Frame();
        ASSERT_TRUE(SubmitShown());
        Tap(submit_); // before the countdown has begun
        EXPECT_EQ(dismissals_, 1);
        // The open-ended steps are sent as the number just outside the range: ">35" as 36 and
        // "<12" as 11.
        EXPECT_EQ(LastSent("age_popup_submit"), CountLine("age_popup_submit", up ? 36 : 11));
        EXPECT_EQ(engine::Preferences::GetInt("app_age_consent_submited"), 1);
        EXPECT_TRUE(DataSdkManager::UserData::IsAgeConsentSubmited());
        EXPECT_FALSE(submit_->interactable());
        // The countdown that was still to start does not dismiss it a second time.
        Run(10.0);
        EXPECT_EQ(dismissals_, 1);
    }
}

TEST_F(PopupAgeConsentTest, TheSubmitButtonShowsAfterTheFirstStepAndItsDelay)
{
    struct Case {
        const char* what;
        std::vector<RemoteParam> remote;
        // Goes into the popup's own field, which counts only when there is no remote value. A
        // remote 0 still wins over it, as the last case shows.
        float fallback;
        double delay; // 0: the next frame
    };
    const std::vector<Case> cases{
        {"remote 3 s", {{"app_age_consent_time_show_submit_btn", Type::Double, "3"}}, 0.0f, 3.0},
        {"no remote value", {}, 0.0f, 0.0},
        {"no remote value, 2 s in the editor", {}, 2.0f, 2.0},
        {"remote 0 over 2 s in the editor", {{"app_age_consent_time_show_submit_btn", Type::Double, "0"}},
            2.0f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        Make(c.remote);
        popup_->_timeStartShowSubmit = c.fallback;
        Show();
        Run(0.5);
        EXPECT_FALSE(SubmitShown()); // nothing before the first step
        Tap(next_);
        if (c.delay == 0.0) {
            EXPECT_FALSE(SubmitShown());
            Frame();
            EXPECT_TRUE(SubmitShown());
            continue;
        }
        // With a delay of 3 s, the second tap comes at 2.0 s, the button is still hidden at 2.9 s
        // and visible at 3.1 s. Had that tap restarted the delay, it would appear only at 5 s.
        Run(c.delay - 1.0);
        Tap(next_); // later taps do not start it again
        Run(0.9);
        EXPECT_FALSE(SubmitShown());
        Run(0.2);
        EXPECT_TRUE(SubmitShown());
    }
}

TEST_F(PopupAgeConsentTest, EveryStepPutsTheCountdownBackAndGameTimeDrivesIt)
{
    Make();
    Show();
    Run(3.0);
    EXPECT_NE(countDown_->text(), "Closing in 5 s");
    Tap(prev_);
    EXPECT_EQ(countDown_->text(), "Closing in 5 s");
    Run(4.8); // it would have ended 3 s after the first start
    EXPECT_EQ(dismissals_, 0);
    // This makes 5.6 s since the tap: a step restarts the 5 s count itself, without the 1 s wait
    // that precedes it at first.
    Run(0.8);
    EXPECT_EQ(dismissals_, 1);

    // At a time scale of 0 nothing advances: not the start, the countdown or the submit delay.
    dismissals_ = 0;
    popup_->_timeStartShowSubmit = 1.0f;
    Show();
    engine::Time::SetTimeScale(0.0f);
    // The tap still puts the text back to 5 s, since steps act at once and do not depend on the
    // time scale.
    Tap(next_);
    Run(10.0);
    EXPECT_EQ(dismissals_, 0);
    EXPECT_FALSE(SubmitShown());
    EXPECT_EQ(countDown_->text(), "Closing in 5 s");
}

TEST_F(PopupAgeConsentTest, TheLayoutFollowsTheDeviceAndTheBannerSwitch)
{
    struct Case {
        const char* what;
        int32_t width, height;
        bool bannersOff;
        // Above 0 it becomes the bottom or left anchor, so portrait moves min.y from 0.2 to 0.1.
        // At 0 the top or right anchor moves instead, so landscape takes max.x from 0.95 to 0.9.
        float leftBottom;
        // Depends here on the device's shape alone: 0 for the 16:9 phone and 1 for the 4:3 tablet,
        // whichever way they are held.
        float expectedMatch;
        engine::Vector2 min, max;
    };
    const std::vector<Case> cases{
        {"phone, banners on", 1080, 1920, false, 0.1f, 0.0f, kBoxMin, kBoxMax},
        {"phone portrait, banners off", 1080, 1920, true, 0.1f, 0.0f, {kBoxMin.x, 0.1f}, kBoxMax},
        {"phone landscape, banners off", 1920, 1080, true, 0.1f, 0.0f, {0.1f, kBoxMin.y}, kBoxMax},
        {"tablet portrait, top edge", 1536, 2048, true, 0.0f, 1.0f, kBoxMin, {kBoxMax.x, 0.9f}},
        {"tablet landscape, right edge", 2048, 1536, true, 0.0f, 1.0f, kBoxMin, {0.9f, kBoxMax.y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        std::vector<RemoteParam> remote;
        if (c.bannersOff) {
            remote.push_back({"ad_banner_active", Type::Boolean, "false"});
        }
        Make(remote, c.width, c.height);
        popup_->_minAnchorLeftBottom = c.leftBottom;
        popup_->_minAnchorRightTop = 0.9f;
        Show();
        EXPECT_EQ(scaler_->matchWidthOrHeight(), c.expectedMatch);
        EXPECT_EQ(box_->anchorMin(), c.min);
        EXPECT_EQ(box_->anchorMax(), c.max);
    }
    // Each showing starts from the editor's anchors: with banners back on, the box is as it was.
    Boot();
    Make({{"ad_banner_active", Type::Boolean, "false"}});
    Show();
    ASSERT_EQ(box_->anchorMin(), engine::Vector2(kBoxMin.x, 0.1f));
    // The stored remote value is changed under the same popup, whose box was just moved, so the
    // second Show has to restore the first anchors itself.
    engine::Preferences::SetString("rc_ad_banner_active", "true");
    Show();
    EXPECT_EQ(box_->anchorMin(), kBoxMin);
    EXPECT_EQ(box_->anchorMax(), kBoxMax);

    // A negative match leaves the scaler as it was.
    Boot();
    Make();
    popup_->matchSizePhone = -1.0f;
    Show();
    EXPECT_EQ(scaler_->matchWidthOrHeight(), 0.5f);
}

TEST_F(PopupAgeConsentTest, HideSendsTheSessionCountAndAShowingAfterADismissalStartsAfresh)
{
    Make();
    DataSdkManager::UserData::SetSessionCount(7);
    Show();
    Tap(next_);
    Frame();
    Tap(submit_);
    // The submit has already dismissed this showing, yet Hide still sends its own event.
    popup_->Hide();
    EXPECT_EQ(LastSent("age_popup_hide"), CountLine("age_popup_hide", 7));
    EXPECT_TRUE(object_); // kept: _isAutoHideAndDestroy is off by default

    Show();
    EXPECT_FALSE(SubmitShown());
    Tap(next_);
    Frame();
    EXPECT_TRUE(SubmitShown());
    // The submit before left the button disabled, so a new showing has to enable it again.
    EXPECT_TRUE(submit_->interactable());

    popup_->_isAutoHideAndDestroy = true;
    popup_->Hide();
    // The destroyed object is looked at only after a frame, and popup_ must not be used from here
    // on.
    Frame();
    EXPECT_FALSE(object_);
}

} // namespace
