/*
 * Checks which objects survive a scene load by looking at whether they sit in the scene manager's
 * kept scene. Keepers are built inactive, flagged and then woken, and a frame passes before the
 * outcome is read. Weak references held across the load tell survivors from destroyed objects.
 */
#include "framework/Utility/DontDestroy.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gtest/gtest.h>

namespace Zarvo {
namespace {

// Empty subclasses are enough, because duplicates are judged by class: an OtherKeeper is kept
// although a DontDestroy already is.
class OtherKeeper : public DontDestroy { };
class ThirdKeeper : public DontDestroy { };

class DontDestroyTest : public testing::FrameworkTest {
protected:
    // An object with a T set up as a scene sets it: the flag first, then it wakes.
    template <typename T = DontDestroy>
    static engine::GameObject* Keeper(const char* name, bool keep = true)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        // Inactive while the component is added, so it cannot wake before its flag is set.
        object->SetActive(false);
        object->AddComponent<T>()->_isDontDestroyOnLoad = keep;
        object->SetActive(true);
        return object;
    }
    static engine::Scene* Kept() { return engine::GetOrAddSubsystem<engine::SceneManager>()->keptScene(); }
};

TEST_F(DontDestroyTest, TheFirstKeeperOfAClassIsKeptAndALaterOneDestroysItsOwnObject)
{
    // The next scene brings its own keeper, which must give way to the one carried over.
    engine::SceneManager::AddToBuild("Next", [](engine::Scene&) { Keeper("Again"); });
    const engine::Ref<engine::GameObject> first = Keeper("First");
    const engine::Ref<engine::GameObject> plain = Keeper("Plain", false);
    // Another class is another kind of keeper.
    const engine::Ref<engine::GameObject> other = Keeper<OtherKeeper>("Other");
    const engine::Ref<engine::GameObject> duplicate = Keeper("Duplicate");
    Frame();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->scene(), Kept());
    EXPECT_EQ(other->scene(), Kept());
    EXPECT_NE(plain->scene(), Kept());
    EXPECT_FALSE(duplicate);

    // A keeper of the class on an inactive object does not count.
    engine::GameObject* asleep = engine::GameObject::Create("Asleep");
    // It never wakes, so the active ThirdKeeper below still counts as the first of its class.
    asleep->SetActive(false);
    asleep->AddComponent<ThirdKeeper>()->_isDontDestroyOnLoad = true;
    const engine::Ref<engine::GameObject> third = Keeper<ThirdKeeper>("Third");
    Frame();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->scene(), Kept());

    engine::SceneManager::LoadScene("Next");
    Frames(2);
    // Plain went with its scene, and Again destroyed its own object because First was already
    // kept.
    EXPECT_TRUE(first);
    EXPECT_TRUE(other);
    EXPECT_FALSE(plain);
    EXPECT_EQ(engine::GameObject::Find("Again"), nullptr);
}

TEST_F(DontDestroyTest, KeepingOnRequestTakesTheKeepersObjectOrAComponentsObject)
{
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    DontDestroy* keeper = holder->AddComponent<DontDestroy>();
    EXPECT_NE(holder->scene(), Kept());
    // No frame runs between the request and the check: the move happens within the call.
    keeper->DontDesGOOnLoad();
    EXPECT_EQ(holder->scene(), Kept());

    engine::GameObject* music = engine::GameObject::Create("Music");
    keeper->DontDesMonoOnLoad(music->transform());
    EXPECT_EQ(music->scene(), Kept());
    // Null is accepted; returning normally is all that is expected here.
    keeper->DontDesMonoOnLoad(nullptr);
}

} // namespace
} // namespace Zarvo
