#pragma once
// The player-like names shown over the versus race's bots: a fixed list of 100 user names,
// shuffled for each race and handed out at most once, so no two bots of a race share a name.
// Static state only (the class is also a component type, with nothing kept in instances). Main
// thread only.

#include "engine/core/behaviour.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class NameBotGenerate : public engine::Behaviour {
public:
    NameBotGenerate() = default;
    NameBotGenerate(const NameBotGenerate&) = default;
    ~NameBotGenerate() override = default;

    static constexpr size_t kNameCount = 100;
    // What a bot is called once every name of the shuffle is taken.
    static constexpr std::string_view kUnknown = "Unknown";

    // The 100 names, in their fixed order.
    static const std::array<std::string_view, kNameCount>& listUsernames();

    // Once per race, before any name is taken: every name gets a uniform random key and the list
    // sorted by it (stably) becomes the names still to hand out.
    static void PrepareUniqueNames();
    // The next name of the shuffle, removed from it; "Unknown" when none is left.
    static std::string GetUniqueUsername();

    // The names not yet handed out in the current race, in hand-out order.
    static const std::vector<std::string>& shuffledNames() { return _shuffledNames; }

private:
    inline static std::vector<std::string> _shuffledNames;
};
