/*
 * Checks the bike catalogue: lookups between ids and list positions, loading and storing of each
 * bike's saved values, and the contents of the shipped data file. Stored values are read when the
 * manager becomes active, so the tests write preferences first and place the catalogue afterwards.
 * Most tests build a small catalogue by hand; the one for the shipped data lets the manager fill
 * itself.
 */
#include "game/ride/Motor/MotorManager.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Save/SaveHelper.h"

#include "engine/core/game_object.h"
#include "engine/graphics/sprite.h"
#include "engine/io/preferences.h"
#include "tests/game/support/RideTest.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace {

using engine::Preferences;
using lanesplit::testing::RideTest;
using ::testing::ElementsAre;

class MotorManagerTest : public RideTest {
protected:
    // A catalogue placed in the scene with the bikes of the given ids, no content file.
    static MotorManager* PlaceCatalogue(std::initializer_list<int32_t> ids)
    {
        engine::GameObject* object = engine::GameObject::Create("Catalogue");
        // Inactive while it is being filled, so that the loading triggered by SetActive(true)
        // below finds the finished list and the cleared file name.
        object->SetActive(false);
        auto* manager = object->AddComponent<MotorManager>();
        manager->catalogueFile.clear();
        for (int32_t id : ids) {
            auto* bike
                = engine::GameObject::Create("Bike" + std::to_string(id))->AddComponent<MotorProperties>();
            bike->uniqueId = id;
            // Three different components make it visible which axis was replaced by a stored value
            // and which kept its default.
            bike->defaultColorThumbPosition = {1.0f, 2.0f, 3.0f};
            manager->motorProperties.emplace_back(bike);
        }
        object->SetActive(true);
        return manager;
    }
    static MotorProperties* Bike(size_t index)
    {
        return MotorManager::Instance()->motorProperties[index].get();
    }
};

TEST_F(MotorManagerTest, LooksUpIdsAndIndicesWithClampsAndTheFirstBikeAsDefault)
{
    // Id 12 appears twice to show that a lookup by id returns the first match, position 1.
    PlaceCatalogue({7, 12, 1, 12});
    EXPECT_EQ(MotorManager::GetMotorCount(), 4);
    EXPECT_EQ(MotorManager::GetMotorIdUniqueBySelectionIndex(-3), 7);
    // Positions outside the list are clamped to its ends: -3 becomes 0 and gives id 7, 99 becomes
    // 3 and gives id 12.
    EXPECT_EQ(MotorManager::GetMotorIdUniqueBySelectionIndex(2), 1);
    EXPECT_EQ(MotorManager::GetMotorIdUniqueBySelectionIndex(99), 12);
    EXPECT_EQ(MotorManager::GetSelectionIdUniqueByMotorId(12), 1);
    // An unknown id answers 0, which cannot be told apart from a real match at position 0.
    EXPECT_EQ(MotorManager::GetSelectionIdUniqueByMotorId(404), 0);
    // Icons are not clamped: one past the last position already gives null.
    EXPECT_EQ(MotorManager::GetIconMotoIndex(4), nullptr);
    EXPECT_EQ(MotorManager::GetIconMotoIndex(-1), nullptr);
}

TEST_F(MotorManagerTest, CreatingTheCatalogueLoadsEachBikesStoredValuesOverItsOwn)
{
    SaveHelper::SaveBool("motorIsOwned12", true);
    SaveHelper::SaveInt("motorHandlingUpgradeCur12", 2);
    // A vector is stored as one key per axis, the name followed by the id and the axis number: 120
    // is id 12, axis 0, which is x.
    SaveHelper::SaveFloat("motorSelectedColorThumbPosition120", 9.0f);
    // Bike 1's keys end in 10 to 12: the vector of bike 1 is not the owned flag of bike 12.
    SaveHelper::SaveFloat("motorSelectedColorThumbPosition11", 4.0f);
    SaveHelper::SaveInt("motorPowerUpgradeCur1", 5);
    PlaceCatalogue({1, 12});

    EXPECT_FALSE(Bike(0)->isOwned);
    EXPECT_EQ(Bike(0)->powerUpgradeCur, 5);
    // Only y was stored for this bike, so x and z come from its default position.
    EXPECT_EQ(Bike(0)->selectedColorThumbPosition, engine::Vector3(1.0f, 4.0f, 3.0f));
    EXPECT_TRUE(Bike(1)->isOwned);
    EXPECT_EQ(Bike(1)->handlingUpgradeCur, 2);
    EXPECT_EQ(Bike(1)->powerUpgradeCur, 0);
    EXPECT_EQ(Bike(1)->selectedColorThumbPosition, engine::Vector3(9.0f, 2.0f, 3.0f));
}

TEST_F(MotorManagerTest, UnlockAllMotorsOwnsAndStoresEveryBikeButStoresNothingWhenEmpty)
{
    PlaceCatalogue({1, 12});
    MotorManager::UnlockAllMotors();
    EXPECT_TRUE(Bike(0)->isOwned);
    EXPECT_EQ(Preferences::GetString("motorIsOwned1"), "True");
    EXPECT_EQ(Preferences::GetString("motorIsOwned12"), "True");
    // Axis 2 of bike 12 was never changed, yet it is stored: unlocking writes more of the record
    // than the owned flag.
    EXPECT_EQ(Preferences::GetString("motorSelectedColorThumbPosition122"), "3");
}

TEST_F(MotorManagerTest, AnEmptyCatalogueStoresNothing)
{
    PlaceCatalogue({});
    MotorManager::UnlockAllMotors();
    EXPECT_EQ(engine::GetOrAddSubsystem<engine::io::PreferencesStore>()->size(), 0u);
    // An empty list has no end to clamp to, so the answer is 0 instead of an id.
    EXPECT_EQ(MotorManager::GetMotorIdUniqueBySelectionIndex(0), 0);
    EXPECT_EQ(MotorManager::GetSelectionIdUniqueByMotorId(1), 0);
}

// The shipped catalogue: the stored default and the free bike exist, ids are unique, every bike
// has race templates, a thumbnail, and an engine sound the race audio knows.
TEST_F(MotorManagerTest, TheShippedCatalogueHoldsTheDefaultAndTheFreeBikeWithSoundsThatResolve)
{
    // No catalogue is placed here; the call works on a manager that fills itself from its default
    // file.
    const int32_t count = MotorManager::GetMotorCount();
    ASSERT_GE(count, 2);
    EXPECT_TRUE(log().lines(engine::LogType::Error).empty());
    const AudioManager* audio = SingleBehaviour<AudioManager>::Instance();
    std::set<int32_t> ids;
    std::set<std::string> templates;
    for (int32_t index = 0; index < count; ++index) {
        const MotorProperties* bike = Bike(static_cast<size_t>(index));
        SCOPED_TRACE(bike->nickName);
        // insert reports false in second for a value already in the set, which is how duplicates
        // show up.
        EXPECT_TRUE(ids.insert(bike->uniqueId).second);
        EXPECT_TRUE(templates.insert(bike->templateName).second);
        EXPECT_FALSE(bike->nickName.empty());
        EXPECT_EQ(bike->gameObject()->name(), bike->nickName);
        EXPECT_NE(MotorManager::GetIconMotoIndex(index), nullptr);
        const BikeSoundPair* sound = audio->FindBikeSound(bike->soundEventName);
        // Has to stop the test on failure, since the pointer is dereferenced on the next line.
        ASSERT_NE(sound, nullptr) << bike->soundEventName;
        EXPECT_FALSE(sound->templateName.empty());
        EXPECT_LT(bike->powerBase, 300.0f);
    }
    EXPECT_EQ(MotorManager::GetMotorIdUniqueBySelectionIndex(0), 1);
    EXPECT_TRUE(Bike(0)->isOwned);
    EXPECT_EQ(Bike(0)->price, 0);
    // Checked separately because the lookup below answers 0 for an unknown id and would then look
    // at the first bike instead.
    EXPECT_TRUE(ids.contains(1003));
    EXPECT_FALSE(Bike(static_cast<size_t>(MotorManager::GetSelectionIdUniqueByMotorId(1003)))->isOwned);
}

TEST_F(MotorManagerTest, AMissingCatalogueFileIsReportedAndLeavesTheCatalogueEmpty)
{
    engine::GameObject* object = engine::GameObject::Create("Catalogue");
    object->SetActive(false);
    object->AddComponent<MotorManager>()->catalogueFile = "data/no_such_bikes.json";
    object->SetActive(true);
    EXPECT_EQ(MotorManager::GetMotorCount(), 0);
    // Must hold before element 0 is read below.
    ASSERT_EQ(log().lines(engine::LogType::Error).size(), 1u);
    EXPECT_THAT(log().lines(engine::LogType::Error)[0],
        ::testing::AllOf(
            ::testing::HasSubstr("no_such_bikes.json cannot be read"), ::testing::EndsWith("no bikes")));
}

} // namespace
