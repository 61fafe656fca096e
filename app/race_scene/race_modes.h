#pragma once
// What the race scenes add for the police chase and the versus race: their content, registered
// once, and the race manager's versus race object.

class GameManager;

namespace lanesplit {

// Called on the race manager before it wakes: registers the police bikes of every catalogue bike,
// the police units and car, the bot bikes and the versus race object (each once), and gives the
// manager that object as its versus race.
void SetUpRaceModes(GameManager& race);

} // namespace lanesplit
