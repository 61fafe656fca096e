/*
 * Drives a rating popup with simulated taps and frames, then checks its stars, messages, feedback
 * field, panel height, analytics events and opened store pages. Make builds a fresh object tree
 * around the popup; the tests then call Show, tap buttons and let time pass with Frame or Frames.
 * Analytics must be running before that, because events are read back as the JSON that was sent.
 * Each hide adds its rating to hides_, so a test sees when and how often the popup ended. A
 * default frame lasts 0.02 s, which turns frame counts into waiting times.
 */
#include "sdk/Components/PopupRating.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::SdkScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The panel is expected at 400 + 60 = 460 once a hidden field appears, and at 400 - 60 = 340 once
// a field that was shown from the start is hidden.
constexpr float kPanelHeight = 400.0f;
constexpr float kFieldHeight = 60.0f;

struct Options {
    PopupRating::Type type = PopupRating::Type::Star;
    bool feedback = false;
    // Matters only together with feedback, since without it Make creates no field.
    bool fieldShownInEditor = false;
    bool autoHide = true;
    int32_t preselected = 5;
    bool goodMessage = true;
};

class PopupRatingTest : public lanesplit::testing::SdkTest {
protected:
    PopupRatingTest() { StartAnalytics(); }

    // An SDK scene whose analytics are started, so that the popup's events are sent.
    void StartAnalytics()
    {
        SdkSettings settings;
        settings.SDK_AUTO_INIT = false;
        scene_ = SdkScene::Build(settings);
        scene_.analytics->Initialize();
        Frames(3);
    }

    // The popup's tree as the editor leaves it; woken once every field is set.
    void Make(const Options& options = {})
    {
        // Make may run several times in one test. Without clearing, starButtons_[2] would still
        // belong to the earlier popup and LitStars would count old stars too.
        stars_.clear();
        starButtons_.clear();
        hides_.clear();
        engine::GameObject* root = engine::GameObject::Create("PopupRating");
        // Inactive until the end of Make: on an active object the popup would wake as soon as it
        // is added, with its references still empty.
        root->SetActive(false);
        const auto child = [root](const std::string& name) {
            engine::GameObject* made = engine::GameObject::Create(name);
            // The casts to RectTransform below rely on this component being there before
            // transform() is asked for.
            made->AddComponent<engine::RectTransform>();
            made->transform()->SetParent(root->transform(), false);
            return made;
        };
        popup_ = root->AddComponent<PopupRating>();
        popup_->_typePopup = options.type;
        popup_->_isAutoHideAndDestroy = options.autoHide;
        popup_->_currentNumStar = options.preselected;
        panel_ = dynamic_cast<engine::RectTransform*>(child("Panel")->transform());
        panel_->SetSizeDelta({600.0f, kPanelHeight});
        popup_->_panelRectTransform = panel_;
        popup_->_closeButton = close_ = child("Close")->AddComponent<engine::Button>();
        for (int i = 0; i < 5; ++i) {
            stars_.push_back(child("Star" + std::to_string(i)));
            // Index i stands for rating i + 1, so starButtons_[2] gives three stars.
            popup_->_starImages.emplace_back(stars_.back());
            starButtons_.push_back(child("StarButton" + std::to_string(i))->AddComponent<engine::Button>());
            popup_->_starButtons.emplace_back(starButtons_.back());
        }
        popup_->_normalMessage = normal_ = child("Normal");
        if (options.goodMessage) {
            popup_->_goodRateMessage = good_ = child("Good");
        }
        popup_->_badRateMessage = bad_ = child("Bad");
        popup_->_thankForFeedbackMessage = thanks_ = child("Thanks");
        if (options.feedback) {
            engine::GameObject* field = child("Feedback");
            dynamic_cast<engine::RectTransform*>(field->transform())->SetSizeDelta({500.0f, kFieldHeight});
            // Must be set before the popup wakes, because the field's state at that moment decides
            // whether the panel's height is taken to include it.
            field->SetActive(options.fieldShownInEditor);
            popup_->_feedbackInput = field_ = field->AddComponent<engine::InputField>();
        }
        popup_->_submitButton = submit_ = child("Submit")->AddComponent<engine::Button>();
        popup_->_button4Star = low_ = child("Low")->AddComponent<engine::Button>();
        popup_->_button5Star = top_ = child("Top")->AddComponent<engine::Button>();
        // Appending keeps repeated hides visible. The value is the rating, or -1 for a close.
        popup_->OnPopupHide.Add([this](int32_t rating) { hides_.push_back(rating); });
        root->SetActive(true);
        // The Ref tests false once the object is destroyed, which is how the tests see the
        // destruction. The plain popup_ pointer gives no such sign and must not be used after
        // that.
        object_ = root;
    }

    int LitStars() const
    {
        int lit = 0;
        for (engine::GameObject* star : stars_) {
            lit += star->activeSelf() ? 1 : 0;
        }
        return lit;
    }
    // The message objects shown, by name.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> shown;
        for (const engine::Ref<engine::GameObject>& message : {normal_, good_, bad_, thanks_}) {
            // The null test covers a popup built without the good message, where good_ can be
            // empty.
            if (message && message->activeSelf()) {
                shown.push_back(message->name());
            }
        }
        return shown;
    }
    // Call only after a Make with feedback set; until then field_ is null.
    bool FieldShown() const { return field_->gameObject()->activeSelf(); }
    float PanelHeight() const { return panel_->sizeDelta().y; }
    // Invokes the click event itself, so whether a button is locked has to be checked separately
    // through interactable().
    static void Tap(engine::Button* button) { button->onClick().Invoke(); }
    static const std::vector<std::string>& OpenedUrls()
    {
        return engine::GetOrAddSubsystem<engine::ApplicationState>()->openedUrls;
    }
    // Gives an empty string when no such event has been sent, which the closing test relies on.
    static std::string Submitted() { return LastSent("app_review_submit"); }

    SdkScene scene_;
    PopupRating* popup_ = nullptr;
    engine::Ref<engine::GameObject> object_;
    engine::RectTransform* panel_ = nullptr;
    engine::Button* close_ = nullptr;
    std::vector<engine::GameObject*> stars_;
    std::vector<engine::Button*> starButtons_;
    engine::Ref<engine::GameObject> normal_, good_, bad_, thanks_;
    engine::InputField* field_ = nullptr;
    engine::Button* submit_ = nullptr;
    engine::Button* low_ = nullptr;
    engine::Button* top_ = nullptr;
    std::vector<int32_t> hides_;
};

TEST_F(PopupRatingTest, ShowResetsToThePreselectedStars)
{
    Make();
    int shows = 0;
    popup_->Show([&shows] { ++shows; });
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(LitStars(), 5);
    EXPECT_THAT(Messages(), ElementsAre("Good"));
    EXPECT_EQ(LastSent("app_review_show"), R"({"call":"LogEvent","name":"app_review_show"})");
    // LastSent returns a single event, so the whole list is counted to prove that Show sends it
    // just once.
    const std::vector<std::string> sent = SentEvents();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "app_review_show"), 1);

    struct Case {
        int32_t preselected;
        int lit;
        std::vector<std::string> messages;
    };
    // A preselection outside 0 to 5 is clamped: 9 becomes 5 and -2 becomes 0. Zero stars count as
    // a low rating, with the bad message and the field.
    for (const Case& c : {Case{9, 5, {"Good"}}, Case{-2, 0, {"Bad"}}, Case{3, 3, {"Bad"}}}) {
        SCOPED_TRACE(c.preselected);
        Make({.feedback = true, .preselected = c.preselected});
        popup_->Show();
        EXPECT_EQ(popup_->_currentNumStar, c.lit); // clamped and kept
        EXPECT_EQ(LitStars(), c.lit);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(FieldShown(), c.lit < 4);
    }
    // A missing message: the normal one stands in.
    Make({.goodMessage = false});
    popup_->Show();
    EXPECT_THAT(Messages(), ElementsAre("Normal"));
}

TEST_F(PopupRatingTest, TheFeedbackFieldAndThePanelFollowTheRating)
{
    Make({.feedback = true});
    popup_->Show();
    EXPECT_FALSE(FieldShown());
    EXPECT_EQ(PanelHeight(), kPanelHeight);
    Tap(starButtons_[2]);
    EXPECT_EQ(LitStars(), 3);
    EXPECT_THAT(Messages(), ElementsAre("Bad"));
    EXPECT_TRUE(FieldShown());
    EXPECT_EQ(PanelHeight(), kPanelHeight + kFieldHeight);
    Tap(starButtons_[3]);
    EXPECT_FALSE(FieldShown());
    EXPECT_EQ(PanelHeight(), kPanelHeight);
    // Two low ratings in a row: adding the field's height on each tap would give 520 instead of
    // 460.
    Tap(starButtons_[1]);
    Tap(starButtons_[0]);
    EXPECT_EQ(LitStars(), 1);
    EXPECT_EQ(PanelHeight(), kPanelHeight + kFieldHeight); // grown once
    EXPECT_EQ(panel_->sizeDelta().x, 600.0f);
}

TEST_F(PopupRatingTest, AFieldTheEditorLeftShownIsMeasuredBeforeTheFirstReset)
{
    // The editor's panel makes room for the field; five stars hide it and give the room back.
    Make({.feedback = true, .fieldShownInEditor = true});
    // No Show yet: waking the popup already applies the five preselected stars.
    EXPECT_FALSE(FieldShown());
    EXPECT_EQ(PanelHeight(), kPanelHeight - kFieldHeight);
    // Back to 400 and not 460, because the starting height already included the field.
    Tap(starButtons_[2]);
    EXPECT_EQ(PanelHeight(), kPanelHeight);
}

TEST_F(PopupRatingTest, ALowRatingSendsTheCommentAndThanksInRealTime)
{
    Make({.feedback = true});
    popup_->Show();
    Tap(starButtons_[1]);
    // Outer blanks and capitals show that the comment is trimmed and lowered before it is sent.
    field_->SetText("  Too Hard, QU\u00c1 KH\u00d3  ");
    // With game time stopped, the popup can finish only if its wait runs on real time.
    engine::Time::SetTimeScale(0.0f);
    Tap(submit_);
    EXPECT_EQ(Submitted(),
        R"({"call":"LogEvent","name":"app_review_submit","parameters":{"status":"star_2","message":"too hard, )"
        "qu\u00e1 kh\u00f3\"}}"); // letters beyond ASCII are lowered too
    EXPECT_FALSE(submit_->interactable());
    EXPECT_FALSE(starButtons_[4]->interactable());
    EXPECT_THAT(Messages(), ElementsAre("Thanks"));
    Frames(20); // 0.4 s
    EXPECT_THAT(hides_, IsEmpty());
    // 26 frames make 0.52 s, so the thanks wait ends after 0.4 s and by 0.52 s.
    Frames(6);
    EXPECT_THAT(hides_, ElementsAre(2));
    Frame(); // the deferred destroy
    EXPECT_FALSE(object_);
    EXPECT_THAT(OpenedUrls(), IsEmpty());
}

TEST_F(PopupRatingTest, ATopRatingOpensTheStorePageOneFrameLater)
{
    Make({.feedback = true});
    popup_->Show();
    // No star is tapped, so the five preselected ones are sent. The event carries no message
    // although the popup has a field.
    Tap(submit_);
    EXPECT_EQ(
        Submitted(), R"({"call":"LogEvent","name":"app_review_submit","parameters":{"status":"star_5"}})");
    EXPECT_THAT(OpenedUrls(), IsEmpty());
    Frame();
    EXPECT_THAT(OpenedUrls(), ElementsAre("https://play.google.com/store/apps/details?id=lanesplit"));
    Frames(27);
    EXPECT_THAT(hides_, ElementsAre(5));
}

// Three stars still count as low (the comment, no store page); four already as top.
TEST_F(PopupRatingTest, ThreeStarsAreTheHighestLowRating)
{
    struct Case {
        int star; // the button tapped, from 1
        const char* parameters;
        size_t storePages;
    };
    for (const Case& c :
        {Case{3, R"({"status":"star_3","message":"meh"})", 0}, Case{4, R"({"status":"star_4"})", 1}}) {
        SCOPED_TRACE(c.star);
        Boot();
        StartAnalytics();
        Make({.feedback = true});
        popup_->Show();
        Tap(starButtons_[static_cast<size_t>(c.star - 1)]);
        // Set for both cases, so with four stars the text is left out because of the rating and
        // not because it is empty.
        field_->SetText("Meh");
        Tap(submit_);
        EXPECT_EQ(Submitted(),
            std::string(R"({"call":"LogEvent","name":"app_review_submit","parameters":)") + c.parameters
                + "}");
        Frames(30);
        EXPECT_EQ(OpenedUrls().size(), c.storePages);
        EXPECT_THAT(hides_, ElementsAre(c.star));
    }
}

TEST_F(PopupRatingTest, TheTwoButtonVariantRatesOneOrFive)
{
    struct Case {
        bool top;
        bool feedback;
        const char* submitted;
        bool store;
    };
    for (const Case& c : {
             // With a field, a low rating sends its text even when empty; without one, the message
             // parameter is left out altogether.
             Case{false, false, R"({"status":"star_1"})", false},
             Case{false, true, R"({"status":"star_1","message":""})", false},
             Case{true, true, R"({"status":"star_5"})", true},
         }) {
        SCOPED_TRACE(c.submitted);
        Boot();
        StartAnalytics();
        Make({.type = PopupRating::Type::TwoButtons, .feedback = c.feedback});
        popup_->Show();
        // Either button submits at once, without the stars or the submit button: the low one as 1,
        // the top one as 5.
        Tap(c.top ? top_ : low_);
        EXPECT_FALSE(low_->interactable());
        EXPECT_FALSE(top_->interactable());
        EXPECT_EQ(Submitted(),
            std::string(R"({"call":"LogEvent","name":"app_review_submit","parameters":)") + c.submitted
                + "}");
        Frames(30);
        EXPECT_EQ(OpenedUrls().size(), c.store ? 1u : 0u);
        EXPECT_THAT(hides_, ElementsAre(c.top ? 5 : 1));
    }
}

TEST_F(PopupRatingTest, ClosingHidesOnceWithMinusOne)
{
    Make();
    popup_->Show();
    Tap(close_);
    EXPECT_THAT(hides_, ElementsAre(-1));
    EXPECT_EQ(Submitted(), "");
    Frames(30);
    EXPECT_THAT(OpenedUrls(), IsEmpty());
    EXPECT_FALSE(object_);

    // A popup the owner keeps: a close during the thanks wait ends it, so only -1 is raised, and
    // the next showing starts afresh.
    Make({.autoHide = false});
    popup_->Show();
    Tap(starButtons_[0]);
    Tap(submit_);
    // Only 0.1 s, so the close below falls inside the thanks wait.
    Frames(5);
    Tap(close_);
    Tap(close_);
    // 0.8 s is longer than the whole wait. Had the close left it running, a 1 would follow the -1.
    Frames(40);
    EXPECT_THAT(hides_, ElementsAre(-1));
    EXPECT_TRUE(object_);
    // Showing again has to undo the locked buttons and the single star of the aborted round.
    popup_->Show();
    EXPECT_TRUE(submit_->interactable());
    EXPECT_EQ(LitStars(), 5);
    Tap(submit_);
    Frames(30);
    EXPECT_THAT(hides_, ElementsAre(-1, 5));
}

} // namespace
