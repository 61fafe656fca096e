// The race's script verbs (test tooling): a race started as the menu starts it, its countdown,
// throttle, steering and revive answer, and the race's dump.

#include "app/race_scene/race_scene.h"
#include "app/script_runner.h"

#include "game/ride/App/MainManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/enum_names.h"
#include "engine/io/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace lanesplit {

namespace {

// Matches the whole name, case included. It relies on the enum's names and values being listed in
// the same order, and leaves the output untouched when nothing matches.
template <engine::NamedEnum E>
bool ParseName(std::string_view text, E& out)
{
    const auto names = engine::EnumNames<E>();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            out = engine::EnumValues<E>()[i];
            return true;
        }
    }
    return false;
}

// Joins the enum's names as "A, B, C" for error messages, so a mistyped word is answered with the
// accepted ones.
template <engine::NamedEnum E>
std::string NameList()
{
    std::string list;
    for (std::string_view name : engine::EnumNames<E>()) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

// The loading screen's picture of a race of that mode.
EModeGame LoadingModeOf(GameMode mode)
{
    // The two enums use different names for some modes: Career maps to Mission and TimeTrial to
    // Challenge. Endless and Relax share the Endless picture.
    switch (mode) {
    case GameMode::Career:
        return EModeGame::Mission;
    case GameMode::Dual:
        return EModeGame::Dual;
    case GameMode::TimeTrial:
        return EModeGame::Challenge;
    case GameMode::Police:
        return EModeGame::Police;
    case GameMode::Endless:
    case GameMode::Relax:
        break;
    }
    return EModeGame::Endless;
}

// Only a "start" line fills this in, and a valid one overwrites all three defaults.
struct RaceChoice {
    GameMode mode = GameMode::Endless;
    Location location = Location::Highway;
    TimeOfDay timeOfDay = TimeOfDay::Noon;
};

// The one grammar for the verb, used both to check a line and to run it, so the two cannot
// disagree about what is valid. The arguments begin after the word "race". On failure the error is
// set, and the choice may already be partly filled, so callers should use it only when this
// returns true.
bool ParseRaceLine(const std::vector<std::string>& args, RaceChoice& choice, std::string& error)
{
    const std::string usage = "expected 'race start MODE LOCATION TIME', 'race countdown', "
                              "'race throttle press|release', 'race steer left|right|straight' or "
                              "'race revive decline|accept'";
    if (args.empty()) {
        error = usage;
        return false;
    }
    if (args[0] == "start") {
        // The count includes "start" itself: "start Dual City Night" is four words.
        if (args.size() != 4) {
            error = usage;
            return false;
        }
        if (!ParseName(args[1], choice.mode)) {
            error = "race start: no mode '" + args[1] + "' (" + NameList<GameMode>() + ")";
            return false;
        }
        if (!ParseName(args[2], choice.location)) {
            error = "race start: no location '" + args[2] + "' (" + NameList<Location>() + ")";
            return false;
        }
        if (!ParseName(args[3], choice.timeOfDay)) {
            error = "race start: no time of day '" + args[3] + "' (" + NameList<TimeOfDay>() + ")";
            return false;
        }
        return true;
    }
    // Word counts are tested along with the words, and RunRace depends on that: it reads the
    // second argument of throttle, steer and revive without checking the size again.
    if ((args[0] == "countdown" && args.size() == 1)
        || (args[0] == "throttle" && args.size() == 2 && (args[1] == "press" || args[1] == "release"))
        || (args[0] == "steer" && args.size() == 2
            && (args[1] == "left" || args[1] == "right" || args[1] == "straight"))
        || (args[0] == "revive" && args.size() == 2 && (args[1] == "decline" || args[1] == "accept"))) {
        return true;
    }
    error = usage;
    return false;
}

// Parses into a choice that is thrown away, so checking a line changes no race state.
bool CheckRace(const std::vector<std::string>& args, std::string& error)
{
    RaceChoice choice;
    return ParseRaceLine(args, choice, error);
}

// Parses the line again, then acts on it. "start" is handled before the HUD lookup because it
// needs no running race; the other verbs act on the race in progress and fail when there is no
// HUD.
bool RunRace(const std::vector<std::string>& args, std::string& error)
{
    RaceChoice choice;
    if (!ParseRaceLine(args, choice, error)) {
        return false;
    }
    if (args[0] == "start") {
        // Made first: its creation loads the stored selection, which the menu then changes.
        MainManager* app = MainManager::Instance();
        GameStateManager::gameMode = choice.mode;
        GameStateManager::location = choice.location;
        GameStateManager::timeOfDay = choice.timeOfDay;
        if (app->isTransitioning()) {
            error = "race start: another transition is loading";
            return false;
        }
        // "race start Career Desert Noon" arrives here with Mission as its loading picture. The
        // call only begins the transition, so a script has to let frames pass before using the
        // other verbs.
        app->OnStartIngame(true, LoadingModeOf(choice.mode));
        return true;
    }
    InGameHUDManager* hud = InGameHUDManager::Current();
    if (hud == nullptr) {
        error = "race " + args[0] + ": no race is running (wait a frame after 'race start')";
        return false;
    }
    if (args[0] == "revive") {
        // Answered as the revive offer's buttons answer it: only while the run is over and its
        // result is not up yet.
        if (GameStateManager::gameState != GameState::Finished || hud->isPanelGameOverActive) {
            error = "race revive: no revive is offered (the bike has not crashed, or the result is up)";
            return false;
        }
        if (args[1] == "decline") {
            hud->OnContinueNoClicked();
        } else {
            hud->OnContinueYesClicked();
        }
        return true;
    }
    if (args[0] == "steer") {
        // Held as the in-race steering buttons hold it, until the next steer line.
        InputController* input = InputController::Instance();
        // Both buttons are let go first, so "steer left" followed by "steer right" never leaves
        // the two held together. "straight" stops at this release.
        input->OnLeftButtonReleased();
        input->OnRightButtonReleased();
        if (args[1] == "left") {
            input->OnLeftButtonPressed();
        } else if (args[1] == "right") {
            input->OnRightButtonPressed();
        }
        return true;
    }
    // Only countdown and throttle can get this far. Countdown has to be tested first because it
    // has no second argument, which the next condition reads.
    if (args[0] == "countdown") {
        hud->StartGame();
    } else if (args[1] == "press") {
        InputController::Instance()->OnRightThrottlePressed();
    } else {
        InputController::Instance()->OnRightThrottleReleased();
    }
    return true;
}

// Writes the race's state as JSON into the fields, or sets the error and leaves them alone when no
// race manager exists. A race without a bike can still be dumped: it reports speed 0 and not
// crashed.
bool DumpRace(std::string& fields, std::string& error)
{
    const GameManager* race = GameManager::Current();
    if (race == nullptr) {
        error = "no race is running";
        return false;
    }
    const MotorMover* bike = race->MotorMover();
    engine::io::JsonTree line;
    line["mode"] = std::string(engine::EnumName(GameStateManager::gameMode));
    line["distance"] = engine::io::JsonFloat(race->distanceInMeters);
    line["speed"] = engine::io::JsonFloat(bike != nullptr ? bike->GetSpeedKmh() : 0.0f);
    line["score"] = static_cast<int32_t>(race->score);
    line["money"] = PlayerStats::totalGold;
    line["crashed"] = bike != nullptr && bike->isCrashed;
    // Finished once the race's result is up; "result" is the gold that result credits.
    const InGameHUDManager* hud = InGameHUDManager::Current();
    // A missing HUD counts as not finished, which also guards the read of the result below. A
    // crashed bike whose result panel is not up yet gives crashed true, finished false and result
    // 0.
    const bool finished = hud != nullptr && hud->isPanelGameOverActive;
    line["finished"] = finished;
    line["result"] = finished ? hud->targetGameOverTotalMoneyFinal : 0;
    fields = engine::io::DumpJson(line);
    return true;
}

} // namespace

// Pairs the checker with the runner under one verb, and registers the dump separately under the
// same word.
void AddRaceCommands(ScriptRunner& script)
{
    script.AddVerb("race", CheckRace, RunRace);
    script.AddDump("race", DumpRace);
}

} // namespace lanesplit
