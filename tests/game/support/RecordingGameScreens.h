#pragma once
// Screens for headless race tests: every operation the race calls on a screen, and every open,
// hide and notice, is written to one journal in call order ("GameplayUI.SetScoreValue(1200)",
// "Open WinUI"). Actions handed to a screen (a loading's steps, a popup's on-hide) are kept until a
// test runs them. The level-up popup credits its gems as the real one does. The in-race screen's
// parts that the race animates itself are real objects, made on first use.

#include "game/ride/Screens/GameScreens.h"

#include "engine/core/boxed.h"
#include "engine/core/enum_names.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lanesplit::testing {

class RecordingGameScreens : public GameScreens {
public:
    RecordingGameScreens();
    ~RecordingGameScreens() override;

    // Installs a recorder in the current Runtime and returns it (the Runtime owns it).
    static RecordingGameScreens& Install();

    // The journal so far; Take also empties it.
    const std::vector<std::string>& calls() const { return calls_; }
    std::vector<std::string> Take();

    // Opening `screen` gives nothing from now on (as a screen without a template).
    void Refuse(RideScreen screen) { refused_.insert(screen); }
    // The menu scene's thumbnails and garage painter exist (recorded as "Thumbnails." and
    // "MotorPainter." calls).
    bool hasThumbnails = false;
    bool hasMotorPainter = false;

    // Runs and forgets the last action kept under `name` ("LoadingUI.callback",
    // "LevelUpUI.onHide"); false when there is none or it was empty.
    bool RunAction(std::string_view name);

    // Writes one journal line: `what` followed by the arguments in brackets.
    void Record(std::string what, std::vector<std::string> arguments = {});
    void Keep(std::string name, engine::Action<> action);

protected:
    IRideScreen* OpenScreen(RideScreen screen) override;
    IRideScreen* GetScreen(RideScreen screen) override;
    void HideScreen(RideScreen screen) override;
    void HideAllScreens() override;
    void OpenNotification(const Zarvo::AlertSetup& setup) override;
    IMenuThumbnailManager* thumbnailManager() override;
    IMenuMotorPainter* activeMotorPainter() override;

private:
    IRideScreen* ScreenOf(RideScreen screen);

    std::vector<std::string> calls_;
    std::set<RideScreen> refused_;
    std::set<RideScreen> spawned_;
    std::map<std::string, engine::Action<>, std::less<>> actions_;
    std::map<RideScreen, std::unique_ptr<IRideScreen>> screens_;
    std::unique_ptr<IMenuThumbnailManager> thumbnails_;
    std::unique_ptr<IMenuMotorPainter> painter_;
};

// An argument as the journal writes it: the value's text form, an enumerator by its name; a bike
// as "bike" or "none".
std::string Arg(const engine::Boxed& value);
template <typename E>
requires std::is_enum_v<E> std::string Arg(E value)
{
    return engine::EnumName(value);
}

} // namespace lanesplit::testing
