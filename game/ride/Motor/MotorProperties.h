#pragma once
// One bike of the catalogue: identity, resource names, price, the three upgradeable stats and the
// paint marker. A component on the catalogue object, kept across scene loads with it. The owned
// flag, the upgrade levels and the paint marker are stored per bike by the save groups.

#include "game/ride/Data/GameTypes.h"

#include "engine/core/behaviour.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class MotorProperties : public engine::Behaviour {
public:
    // Scale of the garage stat bars: a bar's fill is stat × MenuGlobals::garageUiBarSize /
    // maxUpgrade / 350.
    static constexpr int32_t maxUpgrade = 330;
    // What one upgrade step adds to a stat.
    static constexpr int32_t perUpgradeIncrement = 5;

    MotorProperties() = default;
    MotorProperties(const MotorProperties&) = default;
    ~MotorProperties() override;

    // The record's object (its root, for a record below another object) is kept across scene loads.
    void Awake() override;

    // baseUpgradePrice + curUpdate × (baseUpgradePrice / 2), the half in whole numbers.
    int32_t GetUpgradePrice(int32_t curUpdate) const;
    // The price of the next step of each stat.
    int32_t GetPowerUpgradePrice() const { return GetUpgradePrice(powerUpgradeCur); }
    int32_t GetHandlingUpgradePrice() const { return GetUpgradePrice(handlingUpgradeCur); }
    int32_t GetBrakingUpgradePrice() const { return GetUpgradePrice(brakingUpgradeCur); }
    // Base value plus the bought steps.
    float SumPower() const { return powerBase + Steps(powerUpgradeCur); }
    float SumHandling() const { return handlingBase + Steps(handlingUpgradeCur); }
    float SumBraking() const { return brakingBase + Steps(brakingUpgradeCur); }
    // The bike's rating: the three base values summed, truncated (upgrades do not count).
    int32_t GetPRText() const;
    // The rank letter of a base power: "C" below 50, "B" below 100, "A" below 200, "S" from 200 on
    // (the top of the ladder also for 300 and more).
    static std::string GetRankText(float powerBase);

    std::string nickName;
    int32_t uniqueId = 0;
    // The race loads "_Bikes/Ingame/" + templateName, the police mode "_Bikes/PoliceMode/" +
    // templateName.
    std::string templateName;
    // Matched without regard to case against the race audio's bike sounds.
    std::string soundEventName;
    std::shared_ptr<engine::Sprite> iconThumbnail;
    int32_t requiredLevel = 0;
    EResourceType resourceType = EResourceType::Gold;
    int32_t price = 0;
    bool isOwned = false;
    int32_t baseUpgradePrice = 500;
    float powerBase = 50.0f;
    int32_t powerUpgradeMax = 3;
    int32_t powerUpgradeCur = 0;
    float handlingBase = 50.0f;
    int32_t handlingUpgradeMax = 3;
    int32_t handlingUpgradeCur = 0;
    float brakingBase = 50.0f;
    int32_t brakingUpgradeMax = 3;
    int32_t brakingUpgradeCur = 0;
    engine::Vector3 defaultColorThumbPosition{};
    engine::Vector3 selectedColorThumbPosition{};
    int32_t paintPrice = 500;

private:
    static float Steps(int32_t bought) { return static_cast<float>(bought) * perUpgradeIncrement; }
};
