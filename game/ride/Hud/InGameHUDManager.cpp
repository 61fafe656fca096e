/*
 * Drives the in-race HUD: it opens the gameplay screen, runs the countdowns, feeds the gauges and
 * plays the close-call and thunder animations. Start opens the screen and may begin the first
 * countdown, whose animation ends in StartGame; that sets the game running and logs the start of a
 * new run. From then on FixedUpdate copies the race's and the bike's values to the screen on each
 * physics step. The animations are routines that advance once a frame and share member state, so a
 * newer one has to stop or outdate the one before it. The button handlers pause or resume the
 * race, or pass the request on to RaceAppFlow.
 */
#include "game/ride/Hud/InGameHUDManager.h"

#include "game/modes/DailyQuest/DailyQuestManager.h"
#include "game/ride/Analytics/TrackingData.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Camera/CameraMover.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/GlobalGame.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Hud/RaceAppFlow.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Screens/GameScreens.h"
#include "game/ride/Utility/Utility.h"
#include "game/ride/Weather/SceneObjectHolder.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/saturating.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/render_settings.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rich_text.h"

#include <algorithm>

namespace {

// Can be null, so callers check the result. Only OpenMainMenu and FixedUpdate open the screen
// themselves.
IGameplayUI* Gameplay()
{
    return GameScreens::Get<IGameplayUI>();
}

void SetShown(engine::GameObject* object, bool shown)
{
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

InGameHUDManager* InGameHUDManager::Current()
{
    return engine::Object::FindObjectOfType<InGameHUDManager>();
}

::MotorMover* InGameHUDManager::MotorMover() const
{
    GameManager* race = GameManager::Current();
    return race != nullptr ? race->MotorMover() : nullptr;
}

::CameraMover* InGameHUDManager::CameraMover() const
{
    return cameraMover.get();
}

void InGameHUDManager::Awake()
{
    blinkMotorAfterCountdown = false;
    isPanelGameOverActive = false;
}

void InGameHUDManager::Start()
{
    if (::MotorMover* bike = MotorMover()) {
        if (::CameraMover* camera = bike->GetComponent<::CameraMover>()) {
            cameraMover = camera;
        }
    }
    countRevive = 0;
    if (const SceneObjectHolder* holder = SceneObjectHolder::Current()) {
        if (engine::GameObject* sparkle = holder->menuSparkle.get()) {
            sparkles = sparkle->GetComponent<engine::ParticleSystem>();
        }
    }
    OpenMainMenu();
    // Counts one play for the daily quest of the current mode each time the HUD starts. Modes
    // without a case, such as Relax, advance no quest.
    switch (GameStateManager::gameMode) {
    case GameMode::Career:
        DailyQuestManager::Instance()->ProgressQuest(QuestType::PlayCareer, 1);
        break;
    case GameMode::Endless:
        DailyQuestManager::Instance()->ProgressQuest(QuestType::PlayEndless, 1);
        break;
    case GameMode::TimeTrial:
        DailyQuestManager::Instance()->ProgressQuest(QuestType::PlayTimeTrials, 1);
        break;
    case GameMode::Police:
        DailyQuestManager::Instance()->ProgressQuest(QuestType::PlayPolice, 1);
        break;
    case GameMode::Dual:
        DailyQuestManager::Instance()->ProgressQuest(QuestType::PlayRacing, 1);
        break;
    default:
        break;
    }
}

void InGameHUDManager::OnDisable()
{
    // A flash cut short (the scene ends, the object is switched off) gives the light back.
    if (thunderActive_) {
        EndFlash();
    }
}

void InGameHUDManager::OpenMainMenu()
{
    IGameplayUI* gameplay = GameScreens::Open<IGameplayUI>();
    if (gameplay != nullptr) {
        if (GameStateManager::gameMode == GameMode::Career) {
            gameplay->ShowChallengeUI();
        }
        if (IInputMobile* input = gameplay->inputMobile()) {
            input->ActivateButtons(MotorMover());
        }
    }
    // FixedUpdate does nothing until this is set, so the gauges aren't fed before the screen has
    // been requested.
    settingsInitialized = true;
    if (GlobalGame::IsCanStartGame()) {
        StartCountdownAndRun(false, true);
    }
}

void InGameHUDManager::StartCountdownAndRun(bool isTut, bool isFirstStart)
{
    // The countdown label's own animation plays the count and calls StartGame at its end; after
    // the first start it runs on unscaled time, so that it runs while the game is paused.
    IGameplayUI* gameplay = Gameplay();
    if (gameplay == nullptr) {
        return;
    }
    SetShown(gameplay->mainPanel(), false);
    engine::GameObject* label = gameplay->lblCountdown();
    SetShown(label, true);
    engine::Animator* animator = label != nullptr ? label->GetComponent<engine::Animator>() : nullptr;
    if (animator == nullptr) {
        return;
    }
    animator->SetUpdateMode(
        isFirstStart ? engine::AnimatorUpdateMode::Normal : engine::AnimatorUpdateMode::UnscaledTime);
    // Playing from time 0 restarts the count from its beginning, even when the label was already
    // active and partway through.
    if (isTut) {
        animator->Play("CountDown", 0, 0.0f);
    }
}

void InGameHUDManager::StartGame()
{
    IGameplayUI* gameplay = Gameplay();
    if (gameplay != nullptr) {
        SetShown(gameplay->lblCountdown(), false);
    }
    // The state changes before the game resumes, so that the first step after the pause already
    // sees a running race.
    GameStateManager::gameState = GameState::Running;
    Utility::ResumeGame();
    if (gameplay != nullptr) {
        SetShown(gameplay->mainPanel(), true);
    }
    // A one-shot request: the flag is cleared even when there is no bike to blink, so it can't
    // carry over to a later countdown.
    if (blinkMotorAfterCountdown) {
        if (::MotorMover* bike = MotorMover()) {
            bike->BlinkMotor();
        }
        blinkMotorAfterCountdown = false;
    }
    GameManager* race = GameManager::Current();
    if (race != nullptr && race->isOnFirstCountdown) {
        race->isOnFirstCountdown = false;
        race->LinkStandIn();
    }
    if (!TrackingData::IngameIsEnded) {
        return; // a revive's countdown: the run is already tracked
    }
    GameData::SetNumStartPlay(engine::OneMore(GameData::NumStartPlay()));
    // A run counts as not won from its very start, so one that is abandoned leaves no win behind.
    GameData::SetLastPlayWin(false);
    const GameMode mode = GameStateManager::gameMode;
    // These modes have no chosen level, so the level counts the runs: 0 on the first, then 1, then
    // 2. It is stored before LogLevelStart below, which reads it back for the id it logs.
    if (mode == GameMode::Endless || mode == GameMode::Relax) {
        GameData::SetLevel(
            mode, GameData::IsSetModeLevel(mode) ? engine::OneMore(GameData::GetLevel(mode)) : 0);
    }
    TrackingData::LogLevelStart(mode == GameMode::Career
            ? TrackingData::CampaignLevelIdSelected()
            : TrackingData::GetLevelId(GameData::GetLevel(mode)));
}

float InGameHUDManager::ClockTickVolume(float timeLeft, bool paused)
{
    // The tick fades in over the last ten seconds: 0 at 10 s left, 0.5 at 7.5 s, and full from 5 s
    // down. Above 10 s the formula turns negative, so callers must ask only below that.
    return paused ? 0.0f : std::min(1.0f, (1.0f - timeLeft / 10.0f) * 2.0f);
}

void InGameHUDManager::FeedTimeTrial(float timeLeft, bool running)
{
    AudioManager* audio = AudioManager::Instance();
    isTimerAtCriticValue = timeLeft < 10.0f && running;
    // The sound starts and stops only when the state flips, not on each step. Time gained back
    // above 10 s, or a race that stops running, ends the ticking the same way.
    if (isTimerAtCriticValue != oldIsTimerAtCriticValue) {
        if (isTimerAtCriticValue) {
            audio->PlayClockTick();
        } else {
            audio->StopClockTick();
        }
        oldIsTimerAtCriticValue = isTimerAtCriticValue;
    }
    // The volume is set on each step, unlike the sound itself, because it follows the time left
    // and drops to 0 under the pause panel.
    if (isTimerAtCriticValue) {
        audio->SetClockTickVolume(ClockTickVolume(timeLeft, isPanelPauseActive));
    }
}

void InGameHUDManager::FixedUpdate()
{
    if (!settingsInitialized) {
        return;
    }
    IGameplayUI* gameplay = Gameplay();
    if (gameplay == nullptr) {
        gameplay = GameScreens::Open<IGameplayUI>();
    }
    GameManager* race = GameManager::Current();
    if (gameplay == nullptr || race == nullptr) {
        return;
    }
    const GameMode mode = GameStateManager::gameMode;
    const bool running = GameStateManager::gameState == GameState::Running;
    // The distance bar and the time-trial clock are fed before the running check below, so they
    // are also up to date during a countdown.
    if (mode == GameMode::Career || mode == GameMode::Dual) {
        gameplay->SetFillDistance(race->distanceInMeters, race->startDistanceToFinish);
    }
    if (mode == GameMode::TimeTrial) {
        FeedTimeTrial(race->timeLeft, running);
        gameplay->SetUpTimeTrial();
    }
    ::MotorMover* bike = race->MotorMover();
    if (!running || bike == nullptr) {
        return;
    }
    const float v = bike->GetSpeedKmh();
    const bool mph = Globals::speedUnit == SpeedUnit::Mph;
    gameplay->SetScoreValue(static_cast<int32_t>(race->score));
    const float km = race->distanceInMeters * 0.001f;
    const float distance = mph ? Utility::KmToMiles(km) : km;
    // Cut to a whole number for display, so 99.9 shows as 99. The overtake check below uses the
    // exact speed in km/h, whatever unit the player has chosen.
    const auto shown = static_cast<float>(static_cast<int32_t>(mph ? Utility::KmhToMph(v) : v));
    gameplay->UpdateUI(distance, shown, v >= GameStateManager::minOvertakeSpeed, v, bike);

    if (engine::Transform* needle = gameplay->analogSpeedTransform()) {
        // The dial has its own unit, set per bike and separate from the player's choice for the
        // digital speed.
        const float s = bike->isAnalogSpeedIndicatorMph ? Utility::KmhToMph(v) : v;
        const float range = bike->analogSpeedIndicatorAngleAtMax - bike->analogSpeedIndicatorAngleAtZero;
        // Maps the speed linearly onto the dial: with 0 degrees at zero, 240 at the maximum and a
        // maximum of 200, a speed of 100 gives 120 degrees. Nothing clamps it, so a higher speed
        // turns the needle past the last mark. A dial without a maximum rests at its zero angle,
        // which avoids dividing by zero.
        const float angle = bike->maxAnalogSpeedIndicatorValue != 0.0f
            ? s * range / bike->maxAnalogSpeedIndicatorValue + bike->analogSpeedIndicatorAngleAtZero
            : bike->analogSpeedIndicatorAngleAtZero;
        needle->SetLocalEulerAngles({0.0f, 0.0f, -angle});
    }
    gameplay->UpdateWheelieUI(
        bike->wheelieState == ::MotorMover::WheelieState::Charging, wheelieChargingColor, wheelieNormalColor);
    oldWheelieState = bike->wheelieState;
    gameplay->FillColorWheelie(bike->curWheelieCharge * 0.75f);
    // The boost display is told only of changes, so that a state lasting many steps triggers it
    // once.
    if (race->scoreBoostState != oldScoreBoostState) {
        gameplay->ScoreBoost(race->scoreBoostState, textOrangeColor, textGreenColor, textWheelieColor);
        oldScoreBoostState = race->scoreBoostState;
    }
}

void InGameHUDManager::AnimateCloseCall(engine::Color ccColor, const std::string& ccText,
    CloseCallLocation ccl, bool startAtBottom, bool hasSecondsText)
{
    IGameplayUI* gameplay = Gameplay();
    if (gameplay == nullptr) {
        return;
    }
    const auto labels = gameplay->closeCallTexts();
    // Takes the five labels in turn, so close calls in quick succession don't overwrite each
    // other. The sixth reuses the first label.
    curCloseCallTextNo = (curCloseCallTextNo + 1) % 5;
    const auto index = static_cast<size_t>(curCloseCallTextNo);
    if (index >= labels.size() || labels[index] == nullptr) {
        return;
    }
    engine::UIRichText* label = labels[index];
    label->SetText(ccText);
    label->SetColor(ccColor);
    const float x
        = ccl == CloseCallLocation::Left ? -215.0f : (ccl == CloseCallLocation::Right ? 215.0f : 0.0f);
    const float y = startAtBottom ? -280.0f : 0.0f;
    label->transform()->SetLocalPosition({x, y, 0.0f});
    // The label may still be rising from its last use. Without the stop, two routines would move
    // and fade it at the same time.
    StopRoutine(closeCallRises_[index]);
    closeCallRises_[index] = StartRoutine(MoveCloseCall(label));
    const auto seconds = gameplay->lblSecondsTexts();
    if (hasSecondsText && index < seconds.size() && seconds[index] != nullptr) {
        engine::UIRichText* second = seconds[index];
        second->SetColor(ccColor);
        // Starts 3 units past the right edge of the centred main label: at x 215 and a width of
        // 100, that is 215 + 50 + 3 = 268. The width is that of the new text, so the text must be
        // set first.
        second->transform()->SetLocalPosition({x + label->preferredWidth() * 0.5f + 3.0f, y - 8.0f, 0.0f});
        StopRoutine(secondsRises_[index]);
        secondsRises_[index] = StartRoutine(MoveCloseCall(second));
    }
}

engine::Routine InGameHUDManager::MoveCloseCall(engine::UIRichText* label)
{
    // The reference turns null when the label is destroyed, which ends the loop instead of
    // touching a dead object. The label must exist when the routine starts, as its position is
    // read before the first check.
    const engine::Ref<engine::UIRichText> text = label;
    float speed = 0.4f;
    float amount = 15.0f;
    const float goal = label->transform()->localPosition().y + 15.0f;
    while (text) {
        const float dt = engine::Time::deltaTime();
        if (amount < 80.0f) {
            speed = std::max(0.1f, speed - dt);
        }
        engine::Transform* at = text->transform();
        // Less than one unit from the goal, the label is parked far off the screen and stays
        // active, ready for its next turn.
        if (amount < 1.0f) {
            engine::Vector3 p = at->localPosition();
            p.y = 5000.0f;
            at->SetLocalPosition(p);
            co_return;
        }
        at->Translate({0.0f, speed * dt, 0.0f}, engine::Space::Self);
        amount = std::max(0.0f, goal - at->localPosition().y);
        engine::Color color = text->color();
        // The distance left doubles as the fade: at 10 or more units the label is fully opaque, at
        // 5 it is half transparent. Only the last 10 of the 15 units show any fading.
        color.a = amount * 0.1f;
        text->SetColor(color);
        co_await engine::NextFrame{};
    }
}

void InGameHUDManager::AnimateThunder()
{
    StartRoutine(AnimateThunderInner());
}

void InGameHUDManager::TakeAmbientChange(engine::Color& flash)
{
    const engine::Color now = engine::RenderSettings::ambientLight();
    // A light equal to the last one written means nobody else touched it, so the flash goes on
    // from its own value.
    if (now == thunderWritten_) {
        return;
    }
    // Someone else set the light since the last frame: the flash rides on top of the new value.
    for (int i = 0; i < 3; ++i) {
        // Keeps the brightness added so far: with a base of 0.2, a flash at 0.6 and a new light of
        // 0.3, the flash moves to 0.7. The clamp holds it between the new light and full white.
        flash[i] = std::clamp(flash[i] - thunderBase_[i] + now[i], now[i], 1.0f);
    }
    thunderBase_ = now;
}

void InGameHUDManager::SetFlashAmbient(const engine::Color& flash)
{
    engine::RenderSettings::SetAmbientLight(flash);
    // Reads the light back rather than keeping `flash`, so that TakeAmbientChange compares against
    // what the setting really holds.
    thunderWritten_ = engine::RenderSettings::ambientLight();
}

void InGameHUDManager::EndFlash()
{
    // The base already includes changes others made during the flash, as TakeAmbientChange moves
    // it along.
    engine::RenderSettings::SetAmbientLight(thunderBase_);
    thunderActive_ = false;
    if (IGameplayUI* gameplay = Gameplay()) {
        if (engine::Image* white = gameplay->imgWhiteThunder()) {
            white->gameObject()->SetActive(false);
        }
    }
}

engine::Routine InGameHUDManager::AnimateThunderInner()
{
    IGameplayUI* gameplay = Gameplay();
    const engine::Ref<engine::Image> white = gameplay != nullptr ? gameplay->imgWhiteThunder() : nullptr;
    // Each flash takes a new number. An older routine sees after its next frame that the number
    // has moved on and leaves without restoring the light, which now belongs to the newer flash.
    const uint32_t run = ++thunderRun_;
    engine::Color flash = engine::RenderSettings::ambientLight();
    // Only a flash that starts in normal light records the base. One that overlaps another would
    // otherwise take the brightened light for normal and leave the scene too bright at its end.
    if (!thunderActive_) {
        thunderBase_ = flash;
        thunderActive_ = true;
    }
    thunderWritten_ = flash;
    float alpha = 0.0f;
    const auto showAlpha = [&white](float a) {
        if (white) {
            white->SetColor({1.0f, 1.0f, 1.0f, a});
        }
    };
    showAlpha(alpha);
    if (white) {
        white->gameObject()->SetActive(true);
    }
    const float speed1 = engine::Random::Range(8.0f, 14.0f);
    const float speed2 = engine::Random::Range(8.0f, 14.0f);
    const float strength1 = engine::Random::Range(0.25f, 0.5f);
    const float strength2 = engine::Random::Range(0.25f, 0.45f);
    const bool twice = engine::Random::value() < 0.5f;
    struct Flash {
        float speed;
        float strength;
        float fadeTo;
    };
    // When a second flash follows, the first fades only to 0.05, so the screen is still faintly
    // lit as the next one rises.
    const Flash flashes[2] = {{speed1, strength1, twice ? 0.05f : 0.01f}, {speed2, strength2, 0.01f}};
    for (int n = 0; n < (twice ? 2 : 1); ++n) {
        const Flash& f = flashes[n];
        const float rise = f.speed * 2.33f;
        // The light falls at an eighth of the speed at which it rises, and so does the white
        // image. At speed 10 and strength 0.4, the image needs about 0.04 s to rise and about 0.31
        // s to fade to 0.01.
        const float fall = rise * 0.125f;
        while (!(alpha > f.strength)) {
            const float dt = engine::Time::deltaTime();
            TakeAmbientChange(flash);
            alpha += f.speed * dt;
            for (int i = 0; i < 3; ++i) {
                flash[i] = std::min(1.0f, flash[i] + rise * dt);
            }
            flash.a = 1.0f;
            SetFlashAmbient(flash);
            showAlpha(alpha);
            co_await engine::NextFrame{};
            if (run != thunderRun_) {
                co_return; // a newer flash took over
            }
        }
        while (!(alpha < f.fadeTo)) {
            const float dt = engine::Time::deltaTime();
            TakeAmbientChange(flash);
            alpha -= f.speed * dt * 0.125f;
            for (int i = 0; i < 3; ++i) {
                flash[i] = std::max(thunderBase_[i], flash[i] - fall * dt);
            }
            SetFlashAmbient(flash);
            showAlpha(alpha);
            co_await engine::NextFrame{};
            if (run != thunderRun_) {
                co_return;
            }
        }
    }
    // Picks up a light set by someone else since the last written frame, which EndFlash would
    // otherwise overwrite with the old base.
    TakeAmbientChange(flash);
    EndFlash();
}

void InGameHUDManager::StartCrashEffect()
{
    if (IGameplayUI* gameplay = Gameplay()) {
        gameplay->SetActiveBreaker(true);
        if (Globals::showBloodEffects) {
            gameplay->SetActiveBlood(true);
        }
    }
}

void InGameHUDManager::OnPauseButtonClicked()
{
    // Silences the clock at once instead of waiting for the next FixedUpdate. If the pause is
    // refused below, a running time trial's next step sets the volume again.
    AudioManager::Instance()->SetClockTickVolume(0.0f);
    AudioManager::PlayButtonClick();
    const GameManager* race = GameManager::Current();
    // The first countdown can't be paused: its animation runs on game time, which a pause would
    // hold up.
    if (GameStateManager::gameState == GameState::Running && !Utility::IsGamePaused() && race != nullptr
        && !race->isOnFirstCountdown) {
        Utility::PauseGame(true);
        isPanelPauseActive = true;
    }
}

void InGameHUDManager::OnContinueButtonClicked()
{
    AudioManager::PlayButtonClick();
    // The game stays paused during this countdown; StartGame resumes it at the end.
    StartCountdownAndRun(false, false);
    isPanelPauseActive = false;
}

void InGameHUDManager::OnHomeButtonClicked(bool selectMode)
{
    AudioManager::Instance()->StopAll(true, true);
    // Played after StopAll, which would otherwise cut the click off with the other sounds.
    AudioManager::PlayButtonClick();
    if (RaceAppFlow* flow = RaceAppFlow::Current()) {
        flow->OnMenu(true, selectMode);
    }
}

void InGameHUDManager::OnRestartButtonClicked()
{
    if (RaceAppFlow* flow = RaceAppFlow::Current()) {
        flow->OnStartIngame(true, EModeGame::None);
    }
}

void InGameHUDManager::OnNextGameButtonClicked()
{
    AudioManager::Instance()->StopAll(true, true);
    AudioManager::PlayButtonClick();
    if (RaceAppFlow* flow = RaceAppFlow::Current()) {
        flow->OnStartIngame(true, EModeGame::None);
    }
}

void InGameHUDManager::OnNextMissionButtonClicked()
{
    AudioManager::Instance()->StopAll(true, true);
    AudioManager::PlayButtonClick();
    if (RaceAppFlow* flow = RaceAppFlow::Current()) {
        flow->OnNextLevelCampaign();
    }
}

void InGameHUDManager::OnGearUpButtonClicked()
{
    if (::MotorMover* bike = MotorMover()) {
        bike->GearUp();
    }
}

void InGameHUDManager::OnGearDownButtonClicked()
{
    if (::MotorMover* bike = MotorMover()) {
        bike->GearDown();
    }
}

void InGameHUDManager::CancelTutorials()
{
    if (IGameplayUI* gameplay = Gameplay()) {
        if (ITutorialIngameUI* tutorials = gameplay->tutorialIngameUI()) {
            tutorials->SetIsShowingTutorials(false);
            tutorials->HideTutorials();
        }
    }
    // Passes true for `isTut`, so the count starts over from its first frame.
    StartCountdownAndRun(true, false);
}
