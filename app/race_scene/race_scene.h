#pragma once
// The race scenes, one per location and time of day, and the placeholder of the menu scene the
// app flow returns to. Each race scene holds the race's components, wired together: the race
// audio, the race input, the endless road, the traffic manager with its pool, the race manager
// (which spawns the player's bike with its camera rig and kick), the HUD manager, the race camera,
// the race effects, the curved road, and the look of the location (race_look.h): the dressed road
// and cars, the sky, the sun, the lens flare and the weather's material groups.

#include <array>
#include <string_view>

namespace lanesplit {

// The race scenes' names, as the race start chooses them for a location and a time of day.
inline constexpr std::array<std::string_view, 8> kRaceSceneNames{"CityMapDay", "CityMapNight", "SunsetMapDay",
    "SunsetMapNight", "CityDay", "CityNight", "SnowMapDay", "SnowMapNight"};

// The menu scene's placeholder: one object of this name and a camera, until the menu is built.
inline constexpr std::string_view kMenuPlaceholderName = "MenuPlaceholder";

// Adds every race scene and the menu placeholder ("_MENU") to the current Runtime's build list, and
// registers the time trial's templates.
void RegisterRaceScenes();

class ScriptRunner;

// Script verbs (test tooling) that play a race as a player reaches it:
//   race start MODE LOCATION TIME   the race of that mode (Career, Endless, TimeTrial, Relax, Police,
//                                   Dual), location (Highway, Desert, City, Winter) and time of day
//                                   (Noon, Evening, Night), started as the menu starts it: through
//                                   the app flow's race transition, which loads its scene
//   race countdown                  the countdown ends, as the in-race screen's countdown does
//   race throttle press|release     the in-race throttle button
//   race steer left|right|straight  the in-race steering buttons, held until the next steer line
//   race revive decline|accept      the revive offer's no or yes button, once the run is over
// and "dump race": the running race's mode, distance (m), speed (km/h), score, money (the
// player's gold), whether the bike has crashed, whether the race is finished (its result is up)
// and the gold that result credits (0 before it).
void AddRaceCommands(ScriptRunner& script);

} // namespace lanesplit
