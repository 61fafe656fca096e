#pragma once
// The game's virtual axes, set up from the shipped content's data/input.json. Each axis names the
// keys that push it to -1 ("negative") and to 1 ("positive") by their input-manager names
// ("left", "w", "joystick button 0"), and the game controller's controls it takes ("controls":
// LeftStickX, LeftStickY, RightStickX, RightStickY, DpadX, DpadY, LeftTrigger, RightTrigger).

#include <filesystem>

namespace lanesplit {

// Sets up the axes of `file` on the current Runtime's input, binding an axis of the same name anew.
// An unreadable file, or a name that is no key or control, is logged as an error naming the file
// and the axis; the rest is set up. False when anything was wrong.
bool RegisterInputAxes(const std::filesystem::path& file);
// The shipped content's data/input.json.
bool RegisterInputAxes();

} // namespace lanesplit
