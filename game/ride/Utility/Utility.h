#pragma once
// Small operations the race, the app flow and the screens share: loading scenes, the race scene of
// the current selection, pausing and resuming, unit conversions, number and time texts, coloured
// numbers in a text, the experience curve and a few reward formulas. Main thread only.

#include "game/ride/Data/GameTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
struct Color;
}

class Utility {
public:
    // Whether the last pause faded the music out.
    static inline bool hasFadeOutMusic = false;

    // Loads the scene of that name in place of the current ones.
    static void LoadScene(std::string_view scene);
    // Stops the race audio and its music and loads the race scene of the selected location and
    // time of day ("CityMap", "SunsetMap", "City" or "SnowMap", then "Night" at night and "Day"
    // otherwise).
    static void StartGame();
    // Pauses the sound module's sounds, sets the time scale to 1e-7 and fades the race audio out:
    // music and effects when `fadeOutMusic`, the effects only otherwise.
    static void PauseGame(bool fadeOutMusic);
    // Resumes the sound module's sounds, sets the time scale to 1 and fades in what the pause
    // faded out.
    static void ResumeGame();
    // Time scale below 0.1.
    static bool IsGamePaused();

    static float KmhToMph(float val) { return val * 0.621371f; }
    static float KmToMiles(float val) { return val * 0.621371f; }
    // Digits grouped in thousands: 1,234,567.
    static std::string IntToStr(int32_t val);
    // Hours, minutes and seconds, two digits each at least: 3725 is "01:02:05".
    static std::string SecondsToStr(int32_t totalSeconds);
    // Every whole number of the text in a colour tag, the colour by how many there are: one
    // "#00FF00", two "#FFD700", three or more "#FF4500".
    static std::string SetColoredText(std::string_view text);
    // Each of r, g, b and a approximately equal.
    static bool CompareColorEquality(const engine::Color& color1, const engine::Color& color2);

    // The experience needed to leave `level`: (480 × level + 1250) × level + 3600.
    static int32_t CalculateExpToNextLevel(int32_t level);
    static int32_t CalculateLevelAwardGem(int32_t lvl);
    static int32_t CalculateLevelAwardGold(int32_t lvl);
    static int32_t CalculateExpRewardForMission(int32_t worldIndex, int32_t missionIndex);
    // A setting of the same or lower quality than the current one.
    static bool IsGfxQualityAllowed(GraphicsQuality gfxQuality);

    static void RestoreDefaults() { hasFadeOutMusic = false; }

private:
    static std::string RaceSceneName(Location location, TimeOfDay timeOfDay);
};
