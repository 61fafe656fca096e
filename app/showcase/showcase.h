#pragma once
// The showcase: a small scene the executable opens until the game's own scenes exist.

namespace lanesplit {

// Adds the showcase to the current Runtime's build list (as scene "Showcase").
void RegisterShowcase();

} // namespace lanesplit
