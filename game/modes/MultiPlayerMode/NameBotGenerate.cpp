/*
 * Hands out bot names from a fixed list in random order. PrepareUniqueNames fills the shared
 * static list with a fresh shuffle, and GetUniqueUsername takes names from its front until it is
 * empty. Preparing has to come before the first name of a race is taken.
 */
#include "game/modes/MultiPlayerMode/NameBotGenerate.h"

#include "engine/core/random.h"

#include <algorithm>
#include <utility>

const std::array<std::string_view, NameBotGenerate::kNameCount>& NameBotGenerate::listUsernames()
{
    // The array's size is fixed by kNameCount: one name too many does not compile, while one too
    // few would leave an empty name at the end.
    static constexpr std::array<std::string_view, kNameCount> names{"NitroBlaze", "DriftKing", "SpeedDemon",
        "ShadowRacer", "TurboMax", "VortexV8", "AsphaltWolf", "CrimsonRider", "BlazingGear", "RocketWheel",
        "PhantomClutch", "FlameTire", "ThunderNitro", "RazorDrive", "JetBurner", "ApexRacer", "BoostBreaker",
        "HyperTread", "DriftZone", "SpeedJunkie", "RacerNo.1", "Drift4Life", "SpeedsterX", "DarkNitro",
        "HighwayLegend", "SmokeTrail", "FastTrack", "W1NDR1FT", "RevMaster", "XTurboZone", "D1RFT3R",
        "T0P_SP33D", "B00ST3D", "R4C3_L0RD", "T1REF1RE", "99RACER", "Z0NE99", "F1NALE", "N0_BRAKE",
        "CRSH_K1NG", "Blaze", "Nitro", "Drift", "Ghost", "Turbo", "Dash", "Zoom", "Clutch", "Speedz", "Rush",
        "SilverHawk", "ThunderBull", "BlazeFox", "NitroCobra", "DriftTiger", "PhoenixDrive", "BlackRaven",
        "WindPanther", "SteelFalcon", "TurboShark", "FireBolt", "IronRacer", "ZeroDrift", "FlashFuel",
        "OvertakeX", "BurnoutBeast", "NitroRider", "SpeedGunner", "TorqueKing", "RevRider", "ZoomStrike",
        "CrashHawk", "GearStorm", "FastVenom", "RageWheel", "JetCruiser", "TurboDrake", "IgniteRush",
        "HyperRoad", "NitroViper", "RacerBlitz", "SpeedTornado", "ShadowTorque", "ThrustLine", "NitroNova",
        "PulseDriver", "FuelGhost", "SteelNitro", "DriveCrusher", "ZoomFury", "BurnZone", "FastShadow",
        "ClutchMaster", "HeatRush", "ThunderBurn", "VeloCityX", "GripStorm", "SpinDrive", "RoadStriker",
        "QuickTorque"};
    return names;
}

void NameBotGenerate::PrepareUniqueNames()
{
    std::vector<std::pair<float, std::string_view>> keyed;
    keyed.reserve(kNameCount);
    for (const std::string_view name : listUsernames()) {
        keyed.emplace_back(engine::Random::value(), name);
    }
    // Only the random keys are compared. Should two be equal, their names keep the order of the
    // fixed list.
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> shuffled;
    shuffled.reserve(kNameCount);
    for (const auto& entry : keyed) {
        shuffled.emplace_back(entry.second);
    }
    // Replaces the whole list, so names left over from the last race are dropped and names already
    // used become available again.
    _shuffledNames = std::move(shuffled);
}

std::string NameBotGenerate::GetUniqueUsername()
{
    // Also the answer when no shuffle has been prepared yet.
    if (_shuffledNames.empty()) {
        return std::string(kUnknown);
    }
    // The text is moved out before its slot is erased. Erasing at the front shifts the remaining
    // names down and keeps their order, which costs little with at most 100 of them.
    std::string name = std::move(_shuffledNames.front());
    _shuffledNames.erase(_shuffledNames.begin());
    return name;
}
