/*
 * Carries out the shared helpers behind the race flow and its screens. Pausing and resuming work
 * as a pair: PauseGame records in hasFadeOutMusic which fade it asked for and ResumeGame reads it
 * to choose the matching fade-in, while IsGamePaused looks only at the time scale. The level and
 * reward formulas depend on their arguments alone.
 */
#include "game/ride/Utility/Utility.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Sound/SoundManager.h"

#include "engine/core/color.h"
#include "engine/core/mathf.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/format.h"

#include <vector>

namespace {

// A character of a word as the regular expressions' \b sees it; bytes of other scripts count as
// letters.
bool IsWordChar(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'
        || c >= 0x80;
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Byte offsets into the scanned text, not character counts.
struct Span {
    size_t start;
    size_t length;
};

// The whole numbers of the text: runs of digits with no word character on either side.
std::vector<Span> WholeNumbers(std::string_view text)
{
    std::vector<Span> found;
    size_t i = 0;
    while (i < text.size()) {
        if (!IsDigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && IsDigit(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        // The whole run is judged at once, so digits touching a letter, an underscore or a
        // non-ASCII byte are dropped. "x2 30 1,234" yields 30, 1 and 234, because a comma is a
        // boundary.
        const bool boundedBefore = start == 0 || !IsWordChar(static_cast<unsigned char>(text[start - 1]));
        const bool boundedAfter = i == text.size() || !IsWordChar(static_cast<unsigned char>(text[i]));
        if (boundedBefore && boundedAfter) {
            found.push_back({start, i - start});
        }
    }
    return found;
}

// Integer arithmetic that wraps as 32-bit integers do, for levels read from stored data.
int32_t Wrap(int64_t value)
{
    // Going through unsigned keeps the low 32 bits: 2147483648 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace

void Utility::LoadScene(std::string_view scene)
{
    engine::SceneManager::LoadScene(scene);
}

std::string Utility::RaceSceneName(Location location, TimeOfDay timeOfDay)
{
    std::string name;
    switch (location) {
    case Location::Desert:
        name = "SunsetMap";
        break;
    case Location::City:
        name = "City";
        break;
    case Location::Winter:
        name = "SnowMap";
        break;
    case Location::Highway:
    // A value outside the enum lands here too, so the name always has a map part.
    default:
        name = "CityMap";
        break;
    }
    return name + (timeOfDay == TimeOfDay::Night ? "Night" : "Day");
}

void Utility::StartGame()
{
    SingleBehaviour<AudioManager>::Instance()->StopAll(true, true);
    LoadScene(RaceSceneName(GameStateManager::location, GameStateManager::timeOfDay));
}

void Utility::PauseGame(bool fadeOutMusic)
{
    if (Zarvo::SoundManager* sound = Zarvo::Main::Sound()) {
        sound->PauseAll();
    }
    // Far below the 0.1 threshold of IsGamePaused and SmartRealTime, so fades stepped by
    // SmartRealTime run on real time during the pause.
    engine::Time::SetTimeScale(1e-7f);
    hasFadeOutMusic = fadeOutMusic;
    AudioManager* audio = SingleBehaviour<AudioManager>::Instance();
    if (fadeOutMusic) {
        audio->FadeOut();
    } else {
        audio->FadeOutOnlySfx();
    }
}

void Utility::ResumeGame()
{
    if (Zarvo::SoundManager* sound = Zarvo::Main::Sound()) {
        sound->ResumeAll();
    }
    engine::Time::SetTimeScale(1.0f);
    AudioManager* audio = SingleBehaviour<AudioManager>::Instance();
    if (hasFadeOutMusic) {
        audio->FadeIn();
        // Cleared so that a further resume without a new pause takes the effects-only branch.
        hasFadeOutMusic = false;
    } else {
        audio->FadeInOnlySfx();
    }
}

bool Utility::IsGamePaused()
{
    return engine::Time::timeScale() < 0.1f;
}

std::string Utility::IntToStr(int32_t val)
{
    return engine::Format("{0:#,###0}", {val});
}

std::string Utility::SecondsToStr(int32_t totalSeconds)
{
    // Hours don't roll over into days: 90000 seconds gives "25:00:00". For 3725, minutes are 62 -
    // 60 = 2 and seconds are 5.
    const int32_t hours = totalSeconds / 3600;
    const int32_t minutes = totalSeconds / 60 - hours * 60;
    const int32_t seconds = totalSeconds % 60;
    return engine::Format("{0:00}", {hours}) + ":" + engine::Format("{0:00}", {minutes}) + ":"
        + engine::Format("{0:00}", {seconds});
}

std::string Utility::SetColoredText(std::string_view text)
{
    const std::vector<Span> numbers = WholeNumbers(text);
    if (numbers.empty()) {
        return std::string(text);
    }
    const std::string_view color = numbers.size() == 1 ? "#00FF00"
        : numbers.size() == 2                          ? "#FFD700"
                                                       : "#FF4500";
    std::string out;
    size_t at = 0;
    // The spans are ascending and don't overlap, so the text between them is copied unchanged. In
    // "Ride 500 m" the number starts at 5, `at` moves to 8, and the tail " m" is appended after
    // the loop.
    for (const Span& number : numbers) {
        out.append(text.substr(at, number.start - at));
        out.append("<color=").append(color).append(">");
        out.append(text.substr(number.start, number.length));
        out.append("</color>");
        at = number.start + number.length;
    }
    out.append(text.substr(at));
    return out;
}

bool Utility::CompareColorEquality(const engine::Color& color1, const engine::Color& color2)
{
    return engine::Mathf::Approximately(color1.r, color2.r)
        && engine::Mathf::Approximately(color1.g, color2.g)
        && engine::Mathf::Approximately(color1.b, color2.b)
        && engine::Mathf::Approximately(color1.a, color2.a);
}

int32_t Utility::CalculateExpToNextLevel(int32_t level)
{
    const int64_t l = level;
    // Wrapping after each step keeps every product within 64 bits, whatever the level. Level 10
    // gives 6050 * 10 + 3600 = 64100.
    return Wrap(Wrap(Wrap(480 * l + 1250) * l) + int64_t{3600});
}

int32_t Utility::CalculateLevelAwardGem(int32_t lvl)
{
    return Wrap(int64_t{lvl} * 10);
}

int32_t Utility::CalculateLevelAwardGold(int32_t lvl)
{
    // Integer division raises the award once per ten levels: 9 gives 1, 10 gives 2.
    return lvl / 10 + 1;
}

int32_t Utility::CalculateExpRewardForMission(int32_t worldIndex, int32_t missionIndex)
{
    // World index 1 is numbered 42 further on than the others. Mission index 0 gives m = 43 there
    // and 5350 * 43 + 4500 = 234550; in any other world m = 1 and the result is 5650.
    const int64_t m = worldIndex == 1 ? int64_t{missionIndex} + 43 : int64_t{missionIndex} + 1;
    return Wrap(Wrap(Wrap(100 * Wrap(m) + 1050) * int64_t{Wrap(m)}) + int64_t{4500});
}

bool Utility::IsGfxQualityAllowed(GraphicsQuality gfxQuality)
{
    // Higher enum numbers mean lower quality, so the current setting itself passes.
    return static_cast<int32_t>(gfxQuality) >= static_cast<int32_t>(Globals::graphicsQuality);
}
