/*
 * Loads a second scene twice to contrast two ways of outliving a scene: APIGO keeps its first
 * object as the only instance and removes the object of a later one, while DontDestroyGO keeps
 * every object it is put on.
 */
#include "game/ride/Components/APIGO.h"

#include "game/ride/Components/DontDestroyGO.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

namespace {

using lanesplit::testing::RideTest;

class APIGOTest : public RideTest { };

TEST_F(APIGOTest, TheFirstSurvivesSceneLoadsAndASecondInALaterSceneDestroysItsOwnObject)
{
    engine::SceneManager::AddToBuild("Next", [](engine::Scene&) {
        engine::GameObject::Create("Second")->AddComponent<APIGO>();
        engine::GameObject::Create("Kept too")->AddComponent<DontDestroyGO>();
    });
    // A Ref turns false once its object is destroyed, so Plain can still be asked about after the
    // load has removed it.
    const engine::Ref<engine::GameObject> first = engine::GameObject::Create("First");
    APIGO* api = first->AddComponent<APIGO>();
    EXPECT_EQ(APIGO::instance.get(), api);
    const engine::Ref<engine::GameObject> kept = engine::GameObject::Create("Kept");
    kept->AddComponent<DontDestroyGO>();
    const engine::Ref<engine::GameObject> plain = engine::GameObject::Create("Plain");

    engine::SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_TRUE(first);
    EXPECT_EQ(APIGO::instance.get(), api);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(plain);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);

    // The scene's builder runs again and makes another "Second" and another "Kept too", so the
    // first instance has to hold its place twice.
    engine::SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_TRUE(first);
    EXPECT_TRUE(kept);
    EXPECT_NE(engine::GameObject::Find("Kept too"), nullptr) << "every marked object is kept";
}

} // namespace
