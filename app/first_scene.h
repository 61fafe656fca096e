#pragma once
// The game's first scene (build index 0, "Main"): the framework root with every module selected
// and the UI root with its canvas, camera and view container, under an event system.

#include <string_view>

namespace lanesplit {

inline constexpr std::string_view kFirstSceneName = "Main";

// Registers the framework's classes and content in the current Runtime and adds the first scene to
// its build list; returns the scene's build index.
int RegisterFirstScene();

} // namespace lanesplit
