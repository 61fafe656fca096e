/*
 * Checks the arithmetic of a single bike record, namely upgrade prices, stat sums, the overall
 * rating and rank letters, and that records outlive a scene change. The sums include bought
 * upgrade steps, while the rating uses base values alone.
 */
#include "game/ride/Motor/MotorProperties.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

namespace {

using lanesplit::testing::RideTest;

class MotorPropertiesTest : public RideTest {
protected:
    MotorProperties& bike = *engine::GameObject::Create("Bike")->AddComponent<MotorProperties>();
};

// Half of the base price is an integer division: with 501 each step adds 250, so two steps cost
// 501 + 2 * 250 = 1001.
TEST_F(MotorPropertiesTest, UpgradeStepsCostTheBasePriceAndHalfOfItPerStepBought)
{
    EXPECT_EQ(bike.GetUpgradePrice(0), 500);
    EXPECT_EQ(bike.GetUpgradePrice(1), 750);
    EXPECT_EQ(bike.GetUpgradePrice(2), 1000);
    bike.baseUpgradePrice = 501;
    EXPECT_EQ(bike.GetUpgradePrice(0), 501);
    EXPECT_EQ(bike.GetUpgradePrice(1), 751);

    bike.powerUpgradeCur = 2;
    bike.handlingUpgradeCur = 1;
    EXPECT_EQ(bike.GetPowerUpgradePrice(), 1001);
    EXPECT_EQ(bike.GetHandlingUpgradePrice(), 751);
    EXPECT_EQ(bike.GetBrakingUpgradePrice(), 501);
}

TEST_F(MotorPropertiesTest, SumsCountTheStepsBoughtButTheRatingDoesNot)
{
    bike.powerUpgradeCur = 3;
    bike.brakingUpgradeCur = 1;
    bike.handlingBase = 62.5f;
    // Each step adds 5 to a base of 50, so three steps give 65.
    EXPECT_EQ(bike.SumPower(), 65.0f);
    EXPECT_EQ(bike.SumHandling(), 62.5f);
    EXPECT_EQ(bike.SumBraking(), 55.0f);
    // The bases add up to 50 + 62.5 + 50 = 162.5 and the fraction is dropped; the four steps
    // bought do not count.
    EXPECT_EQ(bike.GetPRText(), 162);
    bike.handlingBase = 50.0f;
    EXPECT_EQ(bike.GetPRText(), 150);
}

TEST_F(MotorPropertiesTest, RankLettersRiseWithBasePowerAndTheTopStaysS)
{
    const std::pair<float, const char*> cases[] = {{0.0f, "C"}, {49.9f, "C"}, {50.0f, "B"}, {99.9f, "B"},
        {100.0f, "A"}, {199.9f, "A"}, {200.0f, "S"}, {299.0f, "S"}, {300.0f, "S"}, {1000.0f, "S"}};
    for (const auto& [power, rank] : cases) {
        EXPECT_EQ(MotorProperties::GetRankText(power), rank) << power;
    }
}

TEST_F(MotorPropertiesTest, StoredLevelsFromOutsideDoNotOverflowThePrice)
{
    bike.powerUpgradeCur = 2'000'000'000;
    // The price wraps as a 32-bit sum would; it is a damaged value, not a crash.
    EXPECT_EQ(bike.GetPowerUpgradePrice(), static_cast<int32_t>(500u + 2'000'000'000u * 250u));
    EXPECT_GT(bike.SumPower(), 1e9f);
}

TEST_F(MotorPropertiesTest, ABikeRecordStaysLoadedAcrossSceneLoads)
{
    engine::SceneManager::AddToBuild("Next", [](engine::Scene&) {});
    const engine::Ref<MotorProperties> record = &bike;
    engine::GameObject* catalogue = engine::GameObject::Create("Catalogue");
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(catalogue->transform(), false);
    const engine::Ref<MotorProperties> nested = child->AddComponent<MotorProperties>();
    // The control case: an object without a record must go with its scene, or the checks above
    // would prove nothing.
    const engine::Ref<engine::GameObject> plain = engine::GameObject::Create("Plain");

    engine::SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_TRUE(record);
    EXPECT_TRUE(nested) << "a record below another object keeps its whole tree";
    EXPECT_FALSE(plain);
}

} // namespace
