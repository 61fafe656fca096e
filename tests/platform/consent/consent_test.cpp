/*
 * Drives the simulated consent service through updates, forms and choices, and checks the answers,
 * the status it keeps and whether adverts may be requested. A test sets the outcome with
 * sim/consent.json or SetConfig, starts an update or a form, and collects the callback in an
 * Answer. Callbacks arrive on another thread, so that thread is drained before the Answer is read.
 * Delays advance with frames of 0.02 s. An update comes before a form, because the status it finds
 * decides whether the form is shown.
 */
#include "platform/consent/consent.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_module.h"
#include "engine/ui/text.h"
#include "tests/platform/common/platform_fixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <thread>

namespace platform::consent {
namespace {

using ::testing::ElementsAre;

// What a form or update callback was answered with: nothing yet, no error, or an error.
struct Answer {
    bool answered = false;
    std::optional<FormError> error;
    // Starts as true so that a test expecting false passes only when the callback really ran, and
    // on another thread.
    bool onMainThread = true;
};

class ConsentTest : public testing::PlatformTest {
protected:
    ConsentService& service() { return *engine::GetOrAddSubsystem<ConsentService>(); }

    // Builds a callback that stores its result in answer. It holds answer by reference, so the
    // Answer must outlive the pending callback, and it notes the calling thread now to compare
    // with the one that later runs it. Recording into the same Answer again overwrites the old
    // result, error included.
    FormCallback Record(Answer& answer)
    {
        return [&answer, main = std::this_thread::get_id()](std::optional<FormError> error) {
            answer.answered = true;
            answer.error = std::move(error);
            answer.onMainThread = std::this_thread::get_id() == main;
        };
    }

    // Runs an update that finds `status` (and `privacy`) and waits for it.
    void UpdateTo(ConsentStatus status,
        PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::NotRequired)
    {
        // Starts from the current config and replaces only the update outcome, so delays, mode and
        // form settings made earlier stay in force.
        ConsentService::Config script = service().config();
        script.update = {status, privacy, std::nullopt};
        service().SetConfig(script);
        Answer answer;
        ConsentInformation::Update({}, Record(answer));
        Drain();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(answer.answered);
    }

    // Finds a button by its path under the shown form, such as Panel/Decline. The result is null
    // when no form is shown or the path does not exist, so check it before clicking.
    engine::Button* FormButton(const char* name)
    {
        engine::GameObject* form = service().form();
        engine::Transform* button
            = form != nullptr ? form->transform()->Find(std::string("Panel/") + name) : nullptr;
        return button != nullptr ? button->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(ConsentTest, AnUpdateFindsTheConfiguredStatus)
{
    // Before any update nothing is known and no advert may be requested.
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    EXPECT_EQ(
        ConsentInformation::privacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Unknown);

    struct Case {
        ConsentStatus status;
        bool canRequestAds;
    };
    // Obtained has to stay last: the cases share one service, and once consent is obtained a later
    // Required no longer replaces it, so a Required case placed after it would read Obtained.
    const Case cases[] = {
        {ConsentStatus::NotRequired, true},
        {ConsentStatus::Required, false},
        {ConsentStatus::Unknown, false},
        {ConsentStatus::Obtained, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.status));
        UpdateTo(c.status, PrivacyOptionsRequirementStatus::Required);
        EXPECT_EQ(ConsentInformation::consentStatus(), c.status);
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(
            ConsentInformation::privacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
    }
    // Consent once obtained stays obtained.
    UpdateTo(ConsentStatus::Required);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
}

TEST_F(ConsentTest, AFailedUpdateAnswersItsErrorAndChangesNothing)
{
    WriteSim("consent.json",
        R"({"update": {"status": "Required", "error": {"code": 3, "message": "no network"}}})");
    Answer answer;
    ConsentInformation::Update({}, Record(answer));
    Drain();
    ASSERT_TRUE(answer.answered);
    EXPECT_FALSE(answer.onMainThread);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->errorCode, 3);
    EXPECT_EQ(answer.error->message, "no network");
    // The file pairs the error with Required; were the status applied despite the error, this
    // would read Required.
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
}

TEST_F(ConsentTest, AnErrorCodeBeyond32BitsMakesTheFileUnderstoodAsDefaults)
{
    // The code is 2^64 - 1, which would become -1 if cut down to 32 bits. The whole file is
    // rejected instead, so the update answers with the defaults, which carry no error.
    WriteSim("consent.json",
        R"({"update": {"status": "Required", "error": {"code": 18446744073709551615, "message": "m"}}})");
    log().Clear();
    Answer answer;
    ConsentInformation::Update({}, Record(answer));
    Drain();
    ASSERT_TRUE(answer.answered);
    // The streamed message is evaluated only when the expectation fails, which is when error holds
    // a value, so an empty optional is never dereferenced here.
    EXPECT_FALSE(answer.error) << "the code must not wrap around to " << answer.error->errorCode;
    EXPECT_EQ(log().Count("sim/consent.json is not understood, the defaults are used"), 1u);
}

TEST_F(ConsentTest, TheRequestIsKeptAndItsDebugGeographyDecides)
{
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = true;
    request.consentDebugSettings = ConsentDebugSettings{DebugGeography::EEA, {"ABC123", "DEF456"}};
    Answer answer;
    ConsentInformation::Update(request, Record(answer)); // the file's default finds NotRequired
    Drain();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
    const std::optional<ConsentRequestParameters> kept = service().lastRequest();
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->tagForUnderAgeOfConsent);
    ASSERT_TRUE(kept->consentDebugSettings);
    EXPECT_EQ(kept->consentDebugSettings->debugGeography, DebugGeography::EEA);
    EXPECT_THAT(kept->consentDebugSettings->testDeviceHashedIds, ElementsAre("ABC123", "DEF456"));

    ConsentService::Config script = service().config();
    // The second half reverses both sides: the script now finds Required and NotEEA turns it into
    // NotRequired, as EEA turned NotRequired into Required above. Neither result can come from the
    // script alone.
    script.update.status = ConsentStatus::Required;
    service().SetConfig(script);
    request.consentDebugSettings->debugGeography = DebugGeography::NotEEA;
    ConsentInformation::Update(request, Record(answer));
    Drain();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::NotRequired);
}

TEST_F(ConsentTest, EitherAnswerOnTheFormObtainsConsent)
{
    for (ConsentChoice choice : {ConsentChoice::Accept, ConsentChoice::Decline}) {
        const char* name = choice == ConsentChoice::Accept ? "Accept" : "Decline";
        SCOPED_TRACE(name);
        // Each choice gets a service of its own because Obtained sticks: with a shared one the
        // Decline pass would start with consent, and no form would be required.
        ConsentService fresh(callbacks());
        ConsentService::Config script = fresh.config();
        script.update.status = ConsentStatus::Required;
        fresh.SetConfig(script);
        Answer updated;
        fresh.Update({}, Record(updated));
        Drain();
        EXPECT_FALSE(fresh.CanRequestAds());

        Answer dismissed;
        fresh.LoadAndShowConsentFormIfRequired(Record(dismissed));
        Drain();
        ASSERT_NE(fresh.form(), nullptr);
        EXPECT_FALSE(dismissed.answered); // a person answers
        engine::Transform* button = fresh.form()->transform()->Find(std::string("Panel/") + name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Find("Label")->GetComponent<engine::Text>()->text(), name);

        button->GetComponent<engine::Button>()->onClick().Invoke();
        Drain();
        EXPECT_TRUE(dismissed.answered);
        EXPECT_FALSE(dismissed.error);
        EXPECT_FALSE(dismissed.onMainThread);
        EXPECT_EQ(fresh.form(), nullptr);
        EXPECT_EQ(fresh.consentStatus(), ConsentStatus::Obtained);
        EXPECT_TRUE(fresh.CanRequestAds());
        EXPECT_EQ(fresh.lastChoice(), choice);
        EXPECT_TRUE(
            log().Contains(std::string("Consent: ") + name + " chosen on the simulated consent form"));
    }
}

TEST_F(ConsentTest, AClickOnAcceptReachesTheFormThroughTheEventSystem)
{
    // The size fixes the centre at (640, 360), so the touch lands at (770, 250). Y grows upwards,
    // which is why going below the centre subtracts.
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(1280, 720);
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    UpdateTo(ConsentStatus::Required);
    Answer dismissed;
    ConsentForm::LoadAndShowConsentFormIfRequired(Record(dismissed));
    Drain();
    ASSERT_NE(service().form(), nullptr);
    Frame();

    // The Accept button's centre: 130 px right of and 110 px below the screen's centre.
    runtime().input().BeginTouch(0, {640.0f + 130.0f, 360.0f - 110.0f});
    // Press and release get a frame each, since the input module must see the touch down before it
    // can see it lifted and treat the pair as a click.
    Frame();
    runtime().input().EndTouch(0);
    Frame();
    Drain();
    EXPECT_TRUE(dismissed.answered);
    EXPECT_EQ(service().lastChoice(), ConsentChoice::Accept);
    Frame(); // the dialog goes with the frame's deferred destroys
    EXPECT_EQ(engine::GameObject::Find("ConsentForm"), nullptr);
}

TEST_F(ConsentTest, WithoutConsentRequiredTheFormAnswersAtOnce)
{
    UpdateTo(ConsentStatus::NotRequired);
    Answer dismissed;
    ConsentForm::LoadAndShowConsentFormIfRequired(Record(dismissed));
    Drain();
    EXPECT_TRUE(dismissed.answered);
    EXPECT_FALSE(dismissed.error);
    EXPECT_EQ(service().form(), nullptr);
}

TEST_F(ConsentTest, AFormThatFailsToLoadAnswersItsError)
{
    WriteSim("consent.json", R"({"update": {"status": "Required"},
                                 "form": {"error": {"code": 7, "message": "form unavailable"}}})");
    Answer updated;
    ConsentInformation::Update({}, Record(updated));
    Drain();
    Answer dismissed;
    // The load error goes to the dismissal callback, as the call takes no separate one for
    // loading. The status stays Required, so the player still counts as not having answered.
    ConsentForm::LoadAndShowConsentFormIfRequired(Record(dismissed));
    Drain();
    ASSERT_TRUE(dismissed.error);
    EXPECT_EQ(dismissed.error->errorCode, 7);
    EXPECT_EQ(dismissed.error->message, "form unavailable");
    EXPECT_EQ(service().form(), nullptr);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentTest, AScriptedChoiceAnswersTheShownFormAfterItsDelay)
{
    WriteSim("consent.json", R"({"update": {"status": "Required"},
                                 "form": {"delaySeconds": 0.5, "choice": "decline", "choiceDelaySeconds": 1}})");
    Answer updated;
    ConsentInformation::Update({}, Record(updated));
    Drain();
    Answer dismissed;
    ConsentForm::LoadAndShowConsentFormIfRequired(Record(dismissed));
    // At 0.02 s a frame the 0.5 s load takes 25 frames: after 24 only 0.48 s have passed, and the
    // next frame shows the form.
    Frames(24);
    EXPECT_EQ(service().form(), nullptr); // still loading
    Frame();
    EXPECT_NE(service().form(), nullptr);
    // The choice delay counts from the moment the form is shown, not from the request: 1 s is 50
    // frames, so 49 leave it open and one more answers it.
    Frames(49);
    Drain();
    EXPECT_FALSE(dismissed.answered);
    Frame();
    Drain();
    EXPECT_TRUE(dismissed.answered);
    EXPECT_EQ(service().lastChoice(), ConsentChoice::Decline);
    EXPECT_EQ(service().form(), nullptr);
}

TEST_F(ConsentTest, ThePrivacyOptionsFormShowsOnlyWhenRequired)
{
    UpdateTo(ConsentStatus::Obtained, PrivacyOptionsRequirementStatus::NotRequired);
    Answer refused;
    // Asking for this form when it is not required is an error, unlike
    // LoadAndShowConsentFormIfRequired, which answers a needless request without one.
    ConsentForm::ShowPrivacyOptionsForm(Record(refused));
    Drain();
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->errorCode, FormError::invalidOperation);
    EXPECT_EQ(service().form(), nullptr);

    UpdateTo(ConsentStatus::Obtained, PrivacyOptionsRequirementStatus::Required);
    Answer shown;
    ConsentForm::ShowPrivacyOptionsForm(Record(shown));
    Drain();
    ASSERT_NE(service().form(), nullptr);
    // One form at a time.
    Answer second;
    ConsentForm::LoadAndShowConsentFormIfRequired(Record(second));
    ConsentForm::ShowPrivacyOptionsForm(Record(second));
    Drain();
    ASSERT_TRUE(second.error);
    EXPECT_EQ(second.error->errorCode, FormError::invalidOperation);

    // The refused request has not disturbed the first form: it is still up, and Decline answers
    // its own callback, shown.
    ASSERT_NE(FormButton("Decline"), nullptr);
    FormButton("Decline")->onClick().Invoke();
    Drain();
    EXPECT_TRUE(shown.answered);
    EXPECT_FALSE(shown.error);
    EXPECT_EQ(service().lastChoice(), ConsentChoice::Decline);
}

TEST_F(ConsentTest, ManualModeWaitsForTheTest)
{
    WriteSim("consent.json", R"({"mode": "manual"})");
    Answer updated;
    ConsentInformation::Update({}, Record(updated));
    Frames(50);
    Drain();
    EXPECT_FALSE(updated.answered);
    EXPECT_EQ(service().pendingUpdates(), 1u);
    EXPECT_TRUE(
        service().CompleteUpdate({ConsentStatus::Required, PrivacyOptionsRequirementStatus::Required, {}}));
    Drain();
    EXPECT_TRUE(updated.answered);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(service().CompleteUpdate({}));

    // The form shows and waits; the test ends it with an error.
    Answer dismissed;
    ConsentForm::LoadAndShowConsentFormIfRequired(Record(dismissed));
    // In manual mode the form is up when the call returns, without a Drain or a frame.
    EXPECT_NE(service().form(), nullptr);
    Frames(50);
    Drain();
    EXPECT_FALSE(dismissed.answered);
    EXPECT_TRUE(service().FailForm({5, "closed"}));
    Drain();
    ASSERT_TRUE(dismissed.error);
    EXPECT_EQ(dismissed.error->message, "closed");
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(service().Choose(ConsentChoice::Accept)); // no form any more

    // The failed form left the status at Required, so a form can be requested again. The Answer
    // still holds the old error, so its absence below proves that the second callback arrived.
    ConsentForm::LoadAndShowConsentFormIfRequired(Record(dismissed));
    EXPECT_TRUE(service().Choose(ConsentChoice::Accept));
    Drain();
    EXPECT_FALSE(dismissed.error);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
}

TEST_F(ConsentTest, AnUpdateMayAnswerLateOrNever)
{
    WriteSim("consent.json", R"({"update": {"delaySeconds": 3}})");
    Answer late;
    ConsentInformation::Update({}, Record(late));
    // 3 s are 150 frames of 0.02 s, so 149 leave the update one frame short. With only a delay in
    // the file, the status found is the default, NotRequired.
    Frames(149);
    Drain();
    EXPECT_FALSE(late.answered);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    Frame();
    Drain();
    EXPECT_TRUE(late.answered);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::NotRequired);

    ConsentService::Config script = service().config();
    // A negative delay means that the update never answers; the 500 frames below are 10 s of
    // waiting.
    script.updateDelaySeconds = -1.0;
    service().SetConfig(script);
    Answer never;
    ConsentInformation::Update({}, Record(never));
    Frames(500);
    Drain();
    EXPECT_FALSE(never.answered);
}

TEST_F(ConsentTest, TheFileSetsTheOutcomes)
{
    // The form error has no code, so it gets internalError, while the update error keeps its 9.
    // Nothing is started here: only the parsed config is compared.
    WriteSim("consent.json", R"({"mode": "manual",
        "update": {"status": "Obtained", "privacyOptions": "Required", "delaySeconds": 2,
                   "error": {"code": 9, "message": "m"}},
        "form": {"error": {"message": "f"}, "delaySeconds": 1, "choice": "accept", "choiceDelaySeconds": 4}})");
    const ConsentService::Config config = service().config();
    EXPECT_EQ(config.mode, SimMode::Manual);
    EXPECT_EQ(config.update.status, ConsentStatus::Obtained);
    EXPECT_EQ(config.update.privacyOptions, PrivacyOptionsRequirementStatus::Required);
    ASSERT_TRUE(config.update.error);
    EXPECT_EQ(config.update.error->errorCode, 9);
    EXPECT_EQ(config.updateDelaySeconds, 2.0);
    ASSERT_TRUE(config.formError);
    EXPECT_EQ(config.formError->errorCode, FormError::internalError);
    EXPECT_EQ(config.formError->message, "f");
    EXPECT_EQ(config.formDelaySeconds, 1.0);
    EXPECT_EQ(config.formChoice, ConsentChoice::Accept);
    EXPECT_EQ(config.choiceDelaySeconds, 4.0);
}

} // namespace
} // namespace platform::consent
