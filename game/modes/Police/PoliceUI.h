#pragma once
// The police chase's part of the in-race screen: the hit-point bar of the player's bike and a row
// of star images for the wanted level. The in-race screen resets it for a police race, the player's
// bike sets the bar when it is hit and the race manager sets the stars when a police unit crashes.
// Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
}

class PoliceUI : public engine::Behaviour {
public:
    PoliceUI() = default;
    PoliceUI(const PoliceUI&) = default;
    ~PoliceUI() override = default;

    // The bar full and every star hidden.
    void InitPoliceUI();
    // Star i (from 0) shown when i < stars.
    void SetStars(int32_t stars);
    // The bar's fill, clamped to [0, 1].
    void SetHp(float hp);

    // Set in the in-race screen's layout.
    std::vector<engine::Ref<engine::Image>> imgStars;
    engine::Ref<engine::Image> imgHp;
};
