/*
 * Drives PoolManager through a framework root, checking how it keeps one pool per pair of group
 * name and template and tracks the copies it has spawned. Spawn finds or makes the pool, takes a
 * copy from its ring, places and activates it, and records it; Despawn uses that record to give
 * the copy back. Query skips the placing and recording, which changes what a later Despawn can do.
 * Other tests cover delayed and group-wide despawning, destruction of pools, scene loads, and
 * prefabs whose copies must be bound to their own parts.
 */
#include "framework/Core/Patterns/Pool/PoolManager.h"
#include "framework/Core/Resources/ResourceManager.h"
#include "framework/Core/Scene/DirectorManager.h"

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/resources.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::MakeRoot;

// The manager's pools name their type as Object, whether the template is a game object or a
// component.
constexpr const char* kNoneFree
    = "<color=#FFEB04FF>[Zarvo] [Pool] No available item found in pool of type Object. Creating a new "
      "one.</color>";
constexpr const char* kSizeError = "<color=#FF0000FF>[Zarvo] Error Pool size must be greater than 0.</color>";

// A part of a prefab: the glow its spark lights.
class Glow : public engine::Component {
public:
    // Stays 0 until the Fade routine of a spark bound to this glow writes -1, so it tells which
    // copy's glow was reached.
    int lit = 0;
};

// A pooled effect whose bindings point inside its own tree.
class Spark : public engine::Behaviour {
public:
    void Flash() { ++flashes; }
    void Hit() { ++hits; }
    engine::Routine Fade()
    {
        // Runs as soon as the routine is started; the part after the wait touches the glow one
        // frame later.
        ++fades;
        co_await engine::NextFrame{};
        glow->lit = -1;
    }

    // Set to a component on a child object. In a copy it has to point at the copy's own child, or
    // several sparks would light one glow.
    engine::Ref<Glow> glow;
    engine::Action<> onHit;
    int flashes = 0;
    int hits = 0;
    int fades = 0;
};

class PoolManagerTest : public testing::FrameworkTest {
protected:
    PoolManagerTest()
    {
        // The root has to exist before Main::Pool() is asked for the module it creates.
        MakeRoot({.modules = ModuleType::PoolManager, .isDestroyingOnLoad = true});
        pool = Main::Pool();
        coin = GameObject::Create("Coin");
        // An odd pose on purpose: a spawn that kept the template's position or rotation would fail
        // the pose checks.
        coin->transform()->SetPosition(Vector3(5, 6, 7));
        coin->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        holder = GameObject::Create("Holder");
        // Moved off the origin so that local and world positions of its children differ.
        holder->transform()->SetPosition(Vector3(1, 0, 0));
        // Comes last, so that lines written while the root and objects are set up do not count in
        // the tests' exact log checks.
        log().Clear();
    }

    // Lists the holder's children in sibling order, which the tests also use as slot order. Copies
    // made under another parent do not appear, and destroyed ones stay listed until their frame
    // has ended.
    std::vector<GameObject*> Copies() const
    {
        std::vector<GameObject*> copies;
        for (int32_t i = 0; i < holder->transform()->childCount(); ++i) {
            copies.push_back(holder->transform()->GetChild(i)->gameObject());
        }
        return copies;
    }

    PoolManager* pool = nullptr;
    GameObject* coin = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(PoolManagerTest, ARootWithEveryModuleCreatesThePoolDirectorAndResourceModulesByName)
{
    // Forgets the modules registered by the fixture's root, so the lookups below depend on the new
    // one.
    Main::SGameFrameworkComponents().Clear();
    // Converting -1 sets every bit, so each module flag is requested at once.
    MakeRoot({.modules = static_cast<ModuleType>(-1)});

    for (const char* name : {"PoolManager", "DirectorManager", "ResourceManager"}) {
        for (const std::string& line : log().lines()) {
            EXPECT_THAT(line, ::testing::Not(HasSubstr("Module " + std::string(name) + " not found")));
        }
    }
    EXPECT_NE(Main::Pool(), nullptr);
    EXPECT_NE(Main::Director(), nullptr);
    EXPECT_NE(Main::Res(), nullptr);
}

TEST_F(PoolManagerTest, TheFirstSpawnMakesThePoolUnderTheParentAndHandsOutSlotOneActive)
{
    // With an inactive template, an active copy can only have been switched on by Spawn.
    coin->SetActive(false);
    GameObject* first = pool->Spawn("Fx", coin, holder->transform(), 5);

    const std::vector<GameObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 5u);
    // The cursor steps before it looks, as in a bare ObjectPool, so copy 1 goes out first and copy
    // 2 next.
    EXPECT_EQ(first, copies[1]);
    EXPECT_EQ(first->name(), "Coin(Clone)");
    EXPECT_TRUE(first->activeSelf());
    // The others keep the template's state.
    EXPECT_FALSE(copies[0]->activeSelf());
    EXPECT_FALSE(copies[2]->activeSelf());
    EXPECT_EQ(pool->Spawn("Fx", coin, holder->transform(), 5), copies[2]);
    EXPECT_TRUE(pool->HasGroup("Fx"));
    EXPECT_FALSE(pool->HasGroup("Other"));
    EXPECT_THAT(log().lines(), IsEmpty());
}

TEST_F(PoolManagerTest, ASizeOfZeroIsRefusedForANewPoolAndIgnoredForAnExistingOne)
{
    EXPECT_EQ(pool->Spawn("Fx", coin, holder->transform(), 0), nullptr);
    EXPECT_EQ(pool->Spawn("Fx", coin, holder->transform(), -3), nullptr);
    EXPECT_THAT(log().lines(), ElementsAre(kSizeError, kSizeError));
    // A refused size must not leave an empty group behind.
    EXPECT_FALSE(pool->HasGroup("Fx"));

    log().Clear();
    pool->Preload("Fx", coin, holder->transform(), 2);
    // The pool already exists with two copies, so the size argument is not used and zero does no
    // harm.
    EXPECT_NE(pool->Spawn("Fx", coin, holder->transform(), 0), nullptr);
    EXPECT_THAT(log().lines(), IsEmpty());
    EXPECT_EQ(Copies().size(), 2u);
}

TEST_F(PoolManagerTest, WhenEveryCopyIsOutASpawnMakesOneMoreWithThePoolsWarning)
{
    pool->Preload("Fx", coin, holder->transform(), 1);
    GameObject* first = pool->Spawn("Fx", coin, holder->transform(), 1);
    // The only copy is out, so the pool adds one; the size of 1 passed here neither limits the
    // pool nor builds a second one.
    GameObject* second = pool->Spawn("Fx", coin, holder->transform(), 1);

    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_THAT(log().lines(), ElementsAre(kNoneFree));
    EXPECT_EQ(Copies().size(), 2u);
}

TEST_F(PoolManagerTest, PlacedSpawnsSetTheWorldPoseWhateverTheTemplatesPose)
{
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->SetPosition(Vector3(-2, 3, 4));
    marker->transform()->SetRotation(Quaternion::Euler(10, 20, 30));
    const Quaternion turned = Quaternion::Euler(0, 0, 45);

    struct Case {
        const char* form;
        GameObject* copy;
        Vector3 position;
        Quaternion rotation;
    };
    // Each row spawns into a group of its own, so each gets a new pool of one copy. In the first
    // row world zero is expected although the holder stands at (1, 0, 0), which puts the copy at
    // (-1, 0, 0) locally.
    const Case cases[] = {
        {"parent only", pool->Spawn("A", coin, holder->transform()), Vector3::zero, Quaternion::identity},
        {"transform", pool->Spawn("B", coin, holder->transform(), marker->transform()), Vector3(-2, 3, 4),
            Quaternion::Euler(10, 20, 30)},
        {"position", pool->Spawn("C", coin, holder->transform(), Vector3(8, 8, 8)), Vector3(8, 8, 8),
            Quaternion::identity},
        {"position and rotation", pool->Spawn("D", coin, holder->transform(), Vector3(1, 2, 3), turned),
            Vector3(1, 2, 3), turned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_NE(c.copy, nullptr);
        // The marker lends its pose and nothing more: the copy stays a child of the holder.
        EXPECT_EQ(c.copy->transform()->parent(), holder->transform());
        EXPECT_EQ(c.copy->transform()->position(), c.position);
        EXPECT_EQ(c.copy->transform()->rotation(), c.rotation);
    }
    // Each placed spawn made a pool of one.
    EXPECT_EQ(Copies().size(), 4u);
}

TEST_F(PoolManagerTest, DespawnDeactivatesAndTheCopyComesBackWhenTheCursorReachesItsSlot)
{
    pool->Preload("Fx", coin, holder->transform(), 3);
    const std::vector<GameObject*> copies = Copies();
    GameObject* first = pool->Spawn("Fx", coin, holder->transform(), 3);
    ASSERT_EQ(first, copies[1]);

    // Frees slot 1 while the cursor stands on it, so the next spawns visit slots 2 and 0 before
    // this copy returns.
    pool->Despawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool->Spawn("Fx", coin, holder->transform(), 3), copies[2]);
    EXPECT_EQ(pool->Spawn("Fx", coin, holder->transform(), 3), copies[0]);
    EXPECT_EQ(pool->Spawn("Fx", coin, holder->transform(), 3), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_THAT(log().lines(), IsEmpty());

    // Twice: the second time it is only deactivated.
    pool->Despawn(first);
    pool->Despawn(first);
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FFEB04FF>[Zarvo] Coin(Clone) (GameObject) not found in any pool.</color>"));
}

TEST_F(PoolManagerTest, ACopyTakenByQueryIsNotSetUpAndDespawningItLeavesItsSlotTaken)
{
    // Query does not create a pool: with no group yet it yields null.
    EXPECT_EQ(pool->Query("Fx", coin), nullptr);
    pool->Preload("Fx", coin, nullptr, 2);
    GameObject* queried = pool->Query("Fx", coin);
    ASSERT_NE(queried, nullptr);
    EXPECT_EQ(queried->transform()->parent(), nullptr);

    // Query left no record of a spawn, so Despawn can switch the copy off but cannot find the pool
    // to return it to, and warns.
    pool->Despawn(queried);
    EXPECT_FALSE(queried->activeSelf());
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FFEB04FF>[Zarvo] Coin(Clone) (GameObject) not found in any pool.</color>"));

    // Its slot is still taken: the other copy, then a new one.
    GameObject* other = pool->Spawn("Fx", coin, holder->transform(), 2);
    GameObject* grown = pool->Spawn("Fx", coin, holder->transform(), 2);
    EXPECT_NE(other, queried);
    EXPECT_NE(grown, queried);
    EXPECT_EQ(log().lines().back(), kNoneFree);
}

TEST_F(PoolManagerTest, ADelayedDespawnCountsRealTimeWhilePausedOrScaledTimeWhenAsked)
{
    GameObject* real = pool->Spawn("Fx", coin, holder->transform(), 3);
    GameObject* scaled = pool->Spawn("Fx", coin, holder->transform(), 3);
    GameObject* doomed = pool->Spawn("Fx", coin, holder->transform(), 3);
    // Scaled time nearly stands still: 2.1 real seconds add about 0.0000002 scaled ones, far from
    // the 2 that the second despawn waits for.
    engine::Time::SetTimeScale(1e-7f);
    // The last argument picks the clock: true counts real time, false counts scaled time.
    pool->Despawn(real, 2.0f, true);
    pool->Despawn(scaled, 2.0f, false);
    pool->Despawn(doomed, 2.0f, true);
    // Destroyed while its despawn is still pending, so the timer must cope with a copy that is
    // gone when it runs out.
    engine::Object::Destroy(doomed);

    Frames(95); // 1.9 s
    EXPECT_TRUE(real->activeSelf());
    // At 0.02 s a frame, 95 + 10 frames make 2.1 s, so the despawn falls between the two checks.
    Frames(10);
    EXPECT_FALSE(real->activeSelf());
    EXPECT_TRUE(scaled->activeSelf());

    engine::Time::SetTimeScale(1.0f);
    Frames(95);
    EXPECT_TRUE(scaled->activeSelf());
    Frames(10);
    EXPECT_FALSE(scaled->activeSelf());
    // The destroyed one was left alone: no warning.
    EXPECT_THAT(log().lines(), IsEmpty());
    // Both are back in the pool.
    EXPECT_EQ(pool->Spawn("Fx", coin, holder->transform(), 3), real);
}

TEST_F(PoolManagerTest, DespawningAGroupGivesBackOnlyThatGroupsSpawnedCopies)
{
    // An unknown group is passed over silently; the empty log further down covers this call too.
    pool->DespawnAllInGroup("Nothing");
    GameObject* a = pool->Spawn("A", coin, holder->transform(), 2);
    GameObject* b = pool->Spawn("B", coin, holder->transform(), 2);
    GameObject* queried = pool->Query("A", coin);
    queried->SetActive(true);

    pool->DespawnAllInGroup("A");
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_TRUE(queried->activeSelf()); // never spawned
    EXPECT_THAT(log().lines(), IsEmpty());

    // Works across all groups and clears the spawn records, which is why a further Despawn of b
    // ends in the warning.
    pool->DespawnAllActive();
    EXPECT_FALSE(b->activeSelf());
    pool->Despawn(b);
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FFEB04FF>[Zarvo] Coin(Clone) (GameObject) not found in any pool.</color>"));
}

TEST_F(PoolManagerTest, DestroyingAGroupDestroysItsCopiesAndANewSpawnMakesANewPool)
{
    pool->Spawn("A", coin, holder->transform(), 3);
    GameObject* other = pool->Spawn("B", coin, holder->transform(), 1);
    pool->DestroyAllInGroup("Nothing");

    pool->DestroyAllInGroup("A");
    EXPECT_FALSE(pool->HasGroup("A"));
    EXPECT_TRUE(pool->HasGroup("B"));
    EXPECT_THAT(log().lines(),
        ElementsAre(
            "<color=#FFFFFFFF>[Zarvo] [Pool] Cleaned and destroyed unused items. Remaining: 0</color>"));
    // Destroyed copies remain children of the holder until the frame ends, so counting has to
    // wait.
    Frame();
    EXPECT_EQ(Copies(), std::vector<GameObject*>{other});

    log().Clear();
    pool->Spawn("A", coin, holder->transform(), 3);
    // The group was removed, so a full new pool of 3 is built beside the one copy of group B, and
    // no growth warning appears.
    EXPECT_EQ(Copies().size(), 4u);
    EXPECT_THAT(log().lines(), IsEmpty());

    pool->DestroyAllGroups();
    EXPECT_FALSE(pool->HasGroup("A"));
    EXPECT_FALSE(pool->HasGroup("B"));
    Frame();
    EXPECT_THAT(Copies(), IsEmpty());
}

TEST_F(PoolManagerTest, CleaningTheDestroyedKeepsTheEmptyPoolsWhichGrowByOneOnTheNextSpawn)
{
    pool->Spawn("A", coin, holder->transform(), 3);
    // Destroys the copies but keeps the group and its pool, unlike DestroyAllInGroup.
    pool->CleanAllDestroyedInPools();
    Frame();
    EXPECT_THAT(Copies(), IsEmpty());
    EXPECT_TRUE(pool->HasGroup("A"));

    log().Clear();
    // Because the emptied pool is still there, the size of 3 is not used: one copy is made, with
    // the warning.
    EXPECT_NE(pool->Spawn("A", coin, holder->transform(), 3), nullptr);
    EXPECT_THAT(log().lines(), ElementsAre(kNoneFree));
    EXPECT_EQ(Copies().size(), 1u);
}

TEST_F(PoolManagerTest, PreloadingATemplateTwiceInAGroupIsRefusedWithItsNames)
{
    pool->Preload("Fx", coin, holder->transform(), 2);
    // Refused as a whole: the larger size does not extend the pool, which stays at 2 copies.
    pool->Preload("Fx", coin, holder->transform(), 4);
    // The same template under another group name is a separate pool, so the total is 2 + 1 = 3.
    pool->Preload("Other", coin, holder->transform(), 1);

    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FF0000FF>[Zarvo] Error Pool for template 'Coin' in group 'Fx' has already been "
                    "created.</color>"));
    EXPECT_EQ(Copies().size(), 3u);
}

TEST_F(PoolManagerTest, AComponentTemplateIsCopiedWithItsObjectAndYieldsTheCopysComponent)
{
    Glow* glow = coin->AddComponent<Glow>();
    // A component template has its whole game object copied, and the result is the matching
    // component on that copy.
    Glow* copy = pool->Spawn("Fx", glow, holder->transform(), 2);

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, glow);
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    EXPECT_EQ(Copies().size(), 2u);

    // Given the component, Despawn finds the record and switches off the game object it sits on.
    pool->Despawn(copy);
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_THAT(log().lines(), IsEmpty());
}

TEST_F(PoolManagerTest, CopiesDestroyedWithTheirSceneLeaveTheirPoolAndASpawnGetsALiveOne)
{
    engine::SceneManager::AddToBuild("Next", [](engine::Scene&) {});
    // The fixture's coin would be destroyed by the scene load, so this test needs a template that
    // survives it.
    GameObject* keptCoin = GameObject::Create("KeptCoin");
    engine::SceneManager::DontDestroyOnLoad(keptCoin);
    GameObject* kept = GameObject::Create("Kept");
    engine::SceneManager::DontDestroyOnLoad(kept);
    pool->Preload("Fx", keptCoin, holder->transform(), 3);
    ASSERT_NE(pool->Spawn("Fx", keptCoin, holder->transform(), 3), nullptr);

    engine::SceneManager::LoadScene("Next");
    // Lets the load finish and the old scene's objects, the holder and its copies among them, go
    // before the log is cleared.
    Frame();
    log().Clear();

    // Every slot of a destroyed copy is dropped, then the pool grows by one: no error.
    GameObject* fresh = pool->Spawn("Fx", keptCoin, kept->transform(), 3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->transform()->parent(), kept->transform());
    EXPECT_THAT(log().lines(), ElementsAre(kNoneFree));
    // The destroyed spawned copy is no longer counted as spawned.
    pool->DespawnAllActive();
    EXPECT_FALSE(fresh->activeSelf());
    EXPECT_THAT(log().lines(), ElementsAre(kNoneFree));
}

TEST_F(PoolManagerTest, ACopyDestroyedWhileHandedOutFreesItsSlotInsteadOfStayingTaken)
{
    GameObject* kept = GameObject::Create("Kept");
    engine::SceneManager::DontDestroyOnLoad(kept);
    pool->Preload("Fx", coin, kept->transform(), 2);
    GameObject* first = pool->Spawn("Fx", coin, kept->transform(), 2);
    GameObject* second = pool->Spawn("Fx", coin, kept->transform(), 2);
    // The first copy sits in slot 1 and the second in slot 0, with the cursor on 0, so the next
    // walk meets the dead slot first.
    engine::Object::Destroy(first);
    Frame();

    // The destroyed copy's slot is dropped; the other is despawned and handed out again.
    pool->Despawn(second);
    EXPECT_EQ(pool->Spawn("Fx", coin, kept->transform(), 2), second);
    EXPECT_THAT(log().lines(), IsEmpty());
    // Then, with the one live copy out, the pool grows by one.
    GameObject* third = pool->Spawn("Fx", coin, kept->transform(), 2);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, second);
    EXPECT_THAT(log().lines(), ElementsAre(kNoneFree));
    // The two children are the second and third copies; the destroyed first one has left the
    // parent.
    EXPECT_EQ(kept->transform()->childCount(), 2);
}

// The prefab "Fx/Spark": a spark bound to its own glow and to its own method.
GameObject* BuildSpark()
{
    GameObject* root = GameObject::Create("Spark");
    GameObject* light = GameObject::Create("Light");
    // Part of the root's tree, so copying the root copies the light as well.
    light->transform()->SetParent(root->transform());
    auto* spark = root->AddComponent<Spark>();
    spark->glow = light->AddComponent<Glow>();
    spark->onHit = engine::Action<>(spark, &Spark::Hit);
    // Registered under names so that CallMethod and StartRoutine can find them by string; the
    // copies are expected to answer to the same names.
    spark->RegisterMethod("Flash", &Spark::Flash);
    spark->RegisterRoutine("Fade", &Spark::Fade);
    return root;
}

TEST_F(PoolManagerTest, APooledCopyOfAPrefabIsBoundToItselfAndThePrefabOutlivesSceneLoads)
{
    // Has to be registered before Load can ask for the path.
    engine::Resources::RegisterPrefab("Fx/Spark", &BuildSpark);
    engine::SceneManager::AddToBuild("Next", [](engine::Scene&) {});
    auto* prefab = engine::Resources::Load<GameObject>("Fx/Spark");
    Spark* original = prefab->GetComponent<Spark>();
    GameObject* kept = GameObject::Create("Kept");
    engine::SceneManager::DontDestroyOnLoad(kept);

    Spark* a = pool->Spawn("Fx", original, kept->transform(), 2);
    Spark* b = pool->Spawn("Fx", original, kept->transform(), 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The binding must lead to this copy's own child, not to the prefab's light or the other
    // copy's.
    EXPECT_EQ(a->glow.get(), a->transform()->GetChild(0)->gameObject()->GetComponent<Glow>());
    EXPECT_NE(a->glow, b->glow);
    a->onHit.Invoke();
    EXPECT_TRUE(a->CallMethod("Flash"));
    EXPECT_TRUE(a->StartRoutine("Fade"));
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(a->flashes, 1);
    // Already 1 before any frame has passed, since the routine runs up to its first wait when
    // started.
    EXPECT_EQ(a->fades, 1);
    // Sums of counters that only ever go up: zero means that no call on the first copy reached the
    // second one, and the next check says the same of the prefab.
    EXPECT_EQ(b->hits + b->flashes + b->fades, 0);
    EXPECT_EQ(original->hits + original->flashes + original->fades, 0);
    Frame();
    EXPECT_EQ(a->glow->lit, -1);
    EXPECT_EQ(b->glow->lit, 0);

    // The prefab and the kept copies live on through a scene load, and the pool goes on.
    engine::SceneManager::LoadScene("Next");
    Frame();
    pool->Despawn(a);
    // The cursor stands on slot 0 after two spawns, so it steps to slot 1, which holds the copy
    // just given back.
    EXPECT_EQ(pool->Spawn("Fx", original, kept->transform(), 2), a);
    // Both copies are out, so this one is newly made from the prefab after the load, which shows
    // that the template is still usable and its bindings are still redirected.
    Spark* c = pool->Spawn("Fx", original, kept->transform(), 2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->glow.get(), c->transform()->GetChild(0)->gameObject()->GetComponent<Glow>());
    EXPECT_THAT(log().lines(), ElementsAre(kNoneFree));
}

} // namespace
} // namespace Zarvo
