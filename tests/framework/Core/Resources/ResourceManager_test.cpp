/*
 * Exercises reference counting in the resource module, for registered resources and for assets of
 * a bundle directory that the fixture writes to disk. The constructor starts a root with the pool
 * and resource modules; tests then pair Load, Spawn and bundle loads with Unload and watch
 * engine::Ref handles to see when an object is really gone. Bundle loads are routines on a host
 * behaviour, so their results reach the fixture's lists only once frames are stepped. Log lines
 * are compared exactly, so an unexpected message fails a test as surely as a wrong pointer.
 */
#include "framework/Core/Patterns/Pool/PoolManager.h"
#include "framework/Core/Resources/ResourceManager.h"

#include "engine/core/behaviour.h"
#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/io/text_asset.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using engine::GameObject;
using engine::TextAsset;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::MakeRoot;

// Runs the bundle routines.
class Host : public engine::Behaviour { };

class ResourceManagerTest : public testing::FrameworkTest {
protected:
    // The order matters: the module pointer exists only after MakeRoot, the host must exist before
    // a routine can be started, and the log is cleared last so that setup lines do not show up in
    // the exact comparisons.
    ResourceManagerTest()
    {
        MakeRoot({.modules = ModuleType::PoolManager | ModuleType::ResourceManager});
        res = Main::Res();
        host = GameObject::Create("Host")->AddComponent<Host>();
        // The factory counts its runs, which tells a cached object (count unchanged) from one made
        // afresh (count one higher).
        engine::Resources::RegisterAsset("Data/Table", [this] {
            ++tablesMade;
            return std::make_shared<TextAsset>("Table", "a,b");
        });
        // The position away from the origin tells the two kinds of copy apart: a plain spawn keeps
        // (3, 0, 0), a pooled one stands at zero.
        engine::Resources::RegisterPrefab("Props/Crate", [] {
            GameObject* crate = GameObject::Create("Crate");
            crate->transform()->SetPosition(Vector3(3, 0, 0));
            return crate;
        });
        // LANESPLIT_DATA_DIR has to be set in the environment, since its value is the base of the
        // bundle path.
        bundle = (std::filesystem::path(std::getenv("LANESPLIT_DATA_DIR")) / "tracks").string();
        std::filesystem::create_directories(bundle);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test opens the bundle.
        std::ofstream(std::filesystem::path(bundle) / "track.json") << "{\"lanes\":4}";
        log().Clear();
    }

    // Starts loading an asset of the bundle; what it hands over lands in `loaded` (once per load).
    template <typename T = TextAsset>
    void LoadFromBundle(std::string_view bundlePath, std::string_view asset)
    {
        // The callback keeps a pointer to the fixture and also records a null result, so
        // loaded.size() counts finished loads, not successful ones. Both lists grow together:
        // loadedFrames[i] belongs to loaded[i].
        host->StartRoutine(
            res->LoadAssetFromBundle<T>(bundlePath, asset, engine::Action<T*>([this](T* object) {
                loaded.push_back(object);
                loadedFrames.push_back(engine::Time::frameCount());
            })));
    }

    // A bundle asset is cached under the bundle's path, a slash and the asset's name. Load and
    // Unload accept that key like a resource path.
    std::string Key() const { return bundle + "/track.json"; }

    ResourceManager* res = nullptr;
    Host* host = nullptr;
    std::string bundle;
    int tablesMade = 0;
    // Held as Ref, so an asset that has been destroyed reads as false here instead of leaving a
    // dangling pointer.
    std::vector<engine::Ref<engine::Object>> loaded;
    std::vector<int> loadedFrames;
};

TEST_F(ResourceManagerTest, APathLoadedThreeTimesIsOneObjectLetGoOnlyByTheThirdUnload)
{
    auto* first = res->Load<TextAsset>("Data/Table");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "a,b");
    EXPECT_EQ(res->Load<TextAsset>("Data/Table"), first);
    // Asking for the base type finds the same entry and counts as the third reference.
    EXPECT_EQ(res->Load<engine::Object>("Data/Table"), first);
    EXPECT_EQ(tablesMade, 1);

    // The Ref does not keep the asset alive; it only shows whether the engine still has it.
    const engine::Ref<TextAsset> table = first;
    res->Unload("Data/Table");
    res->Unload("Data/Table");
    EXPECT_TRUE(table);
    res->Unload("Data/Table");
    EXPECT_FALSE(table); // the engine let it go
    // The count is already zero here. Unloading a path that is not cached, or never was, changes
    // nothing and logs nothing.
    res->Unload("Data/Table");
    res->Unload("Never/Loaded");
    EXPECT_THAT(log().lines(), IsEmpty());

    // Loaded again, it is made afresh.
    ASSERT_NE(res->Load<TextAsset>("Data/Table"), nullptr);
    EXPECT_EQ(tablesMade, 2);
}

TEST_F(ResourceManagerTest, AMissingResourceIsLoggedAndNothingIsCachedOrCopied)
{
    EXPECT_EQ(res->Load<TextAsset>("No/Such"), nullptr);
    // A failed spawn logs twice, first the load's line and then its own, so these two calls
    // account for three of the four lines below.
    EXPECT_EQ(res->Spawn<GameObject>("No/Such"), nullptr);
    // A resource of another type is missing as that type.
    EXPECT_EQ(res->Load<GameObject>("Data/Table"), nullptr);
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FF0000FF>[Zarvo] Error Resource not found at path: No/Such</color>",
            "<color=#FF0000FF>[Zarvo] Error Resource not found at path: No/Such</color>",
            "<color=#FF0000FF>[Zarvo] Error Failed to spawn resource at path: No/Such</color>",
            "<color=#FF0000FF>[Zarvo] Error Resource not found at path: Data/Table</color>"));
    // The mistyped request did run the factory once; the object it made simply did not fit the
    // type.
    EXPECT_EQ(tablesMade, 1);
}

TEST_F(ResourceManagerTest, ACachedObjectAskedForAsAnotherTypeIsTheCallersError)
{
    res->Load<TextAsset>("Data/Table");
    // This differs from a mistyped request for an uncached path, which logs and returns null: once
    // the path is cached as a TextAsset, asking for a GameObject throws.
    EXPECT_THROW(res->Load<GameObject>("Data/Table"), engine::InvalidOperationException);
}

TEST_F(ResourceManagerTest, PlainSpawnsAreUnparentedCopiesAtThePrefabsPoseEachCountingAReference)
{
    // Loaded from the engine directly, so the module counts no reference for it. It serves only as
    // the identity to compare copies with.
    auto* prefab = engine::Resources::Load<GameObject>("Props/Crate");
    GameObject* a = res->Spawn<GameObject>("Props/Crate");
    GameObject* b = res->Spawn<GameObject>("Props/Crate");

    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, prefab);
    EXPECT_EQ(a->name(), "Crate(Clone)");
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->position(), Vector3(3, 0, 0));
    EXPECT_TRUE(a->activeInHierarchy());

    // Two references: the path stays cached through one Unload (a pooled load then hands out the
    // cached prefab, one more reference) and leaves the cache with the third.
    res->Unload("Props/Crate");
    EXPECT_EQ(res->Load<GameObject>("Props/Crate", true), prefab);
    res->Unload("Props/Crate");
    res->Unload("Props/Crate");
    // The count ran 2 after the spawns, 1 after an Unload, 2 after the pooled load and 0 after two
    // more Unloads. With the path out of the cache, this load goes to the pool and returns a copy
    // under the module, not the prefab.
    GameObject* pooled = res->Load<GameObject>("Props/Crate", true);
    ASSERT_NE(pooled, nullptr);
    EXPECT_NE(pooled, prefab);
    EXPECT_EQ(pooled->transform()->parent(), res->transform());
    EXPECT_THAT(log().lines(), IsEmpty());
}

TEST_F(ResourceManagerTest, PooledSpawnsOfAPathShareOnePoolUnderTheModule)
{
    GameObject* a = res->Spawn<GameObject>("Props/Crate", true);
    // The first pooled spawn is silent; the warning checked further down comes from the second,
    // which finds no free copy while the first is still out.
    EXPECT_THAT(log().lines(), IsEmpty());
    GameObject* b = res->Spawn<GameObject>("Props/Crate", true);

    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), res->transform());
    EXPECT_EQ(b->transform()->parent(), res->transform());
    // A pooled copy does not take over the prefab's position of (3, 0, 0).
    EXPECT_EQ(b->transform()->position(), Vector3::zero);
    EXPECT_EQ(res->transform()->childCount(), 2);
    EXPECT_THAT(log().lines(),
        ElementsAre(
            "<color=#FFEB04FF>[Zarvo] [Pool] No available item found in pool of type Object. Creating "
            "a new one.</color>"));
    // The group is named "ResourcesManager", which is not the spelling of the class.
    EXPECT_TRUE(Main::Pool()->HasGroup("ResourcesManager"));

    // Given back, a copy is handed out again.
    Main::Pool()->Despawn(a);
    EXPECT_EQ(res->Spawn<GameObject>("Props/Crate", true), a);
}

TEST_F(ResourceManagerTest, WithoutThePoolModuleAPooledLoadOrSpawnSaysSoAndGivesNothing)
{
    // Destroyed immediately rather than at the end of the frame, because the assertion on the next
    // line needs Main::Pool() to be null already.
    engine::Object::DestroyImmediate(Main::Pool()->gameObject());
    ASSERT_EQ(Main::Pool(), nullptr);
    log().Clear();

    EXPECT_EQ(res->Load<GameObject>("Props/Crate", true), nullptr);
    EXPECT_EQ(res->Spawn<GameObject>("Props/Crate", true), nullptr);
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FF0000FF>[Zarvo] Error No pool module to pool the resource at path: "
                    "Props/Crate</color>",
            "<color=#FF0000FF>[Zarvo] Error No pool module to pool the resource at path: "
            "Props/Crate</color>"));
}

TEST_F(ResourceManagerTest, ABundleAssetLoadsOverTwoFramesAndTheCachedBundleSavesOne)
{
    LoadFromBundle(bundle, "track.json");
    // Read after the routine was started but before a frame passes, so it is the frame of the
    // request. The bundle opens in start + 1 and the asset arrives in start + 2.
    const int start = engine::Time::frameCount();
    Frame(); // the bundle opens
    EXPECT_THAT(loaded, IsEmpty());
    Frame(); // the asset loads
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loadedFrames[0], start + 2);
    auto* track = dynamic_cast<TextAsset*>(loaded[0].get());
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->text(), "{\"lanes\":4}");
    EXPECT_EQ(res->Load<TextAsset>(Key()), track);
    // Gives back the reference taken by the Load just above, leaving the one that the bundle load
    // counted.
    res->Unload(Key());

    // The second load uses the opened bundle at once and hands over the cached asset.
    LoadFromBundle(bundle, "track.json");
    Frame();
    ASSERT_EQ(loaded.size(), 2u);
    // Requested in frame start + 2 and delivered in start + 3: one frame for the asset, none for
    // the bundle.
    EXPECT_EQ(loadedFrames[1], start + 3);
    EXPECT_EQ(loaded[1], loaded[0]);
    EXPECT_THAT(log().lines(), IsEmpty());
}

TEST_F(ResourceManagerTest, EveryBundleLoadCountsAReferenceSoOneUnloadLeavesTheOtherHoldersAsset)
{
    LoadFromBundle(bundle, "track.json");
    Frames(2);
    LoadFromBundle(bundle, "track.json");
    Frame();
    ASSERT_EQ(loaded.size(), 2u);

    // Two bundle loads made two references. This Unload leaves one, the Load below makes it two
    // again, and the two Unloads after it bring it to zero.
    res->Unload(Key());
    EXPECT_EQ(res->Load<TextAsset>(Key()), loaded[0].get()); // still cached: one reference more
    res->Unload(Key());
    res->Unload(Key());
    EXPECT_THAT(log().lines(), IsEmpty());
    // Once the entry is gone, the key is looked up as an ordinary resource path, which finds
    // nothing and logs it.
    EXPECT_EQ(res->Load<TextAsset>(Key()), nullptr); // gone from the cache
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FF0000FF>[Zarvo] Error Resource not found at path: " + Key() + "</color>"));
}

TEST_F(ResourceManagerTest, ABundleThatCannotBeOpenedOrAMissingOrMistypedAssetHandsOverNothing)
{
    LoadFromBundle("/no/such/bundle", "track.json");
    // A bundle that fails to open ends the load after one frame, since no asset step follows.
    Frame();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_FALSE(loaded[0]);
    EXPECT_THAT(log().lines(),
        ElementsAre(
            "<color=#FF0000FF>[Zarvo] Error Failed to load AssetBundle from path: /no/such/bundle</color>"));

    log().Clear();
    LoadFromBundle(bundle, "missing.json");
    LoadFromBundle<GameObject>(bundle, "track.json");
    // Both loads start in the same frame and wait for the same bundle, and two frames are enough
    // for both. Neither a missing nor a mistyped asset is logged.
    Frames(2);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_FALSE(loaded[1]);
    EXPECT_FALSE(loaded[2]);
    EXPECT_THAT(log().lines(), IsEmpty());
    EXPECT_EQ(res->Load<TextAsset>(Key()), nullptr); // nothing was cached
    // The single line is from the Load just above, not from the bundle loads.
    EXPECT_EQ(log().lines().size(), 1u);
}

TEST_F(ResourceManagerTest, ABundleClosedWithoutItsObjectsLeavesItsCachedAssetsAlive)
{
    // Closing a bundle that was never opened does nothing, as the empty log at the end of the test
    // confirms.
    res->UnloadAssetBundle("/never/opened", true);
    LoadFromBundle(bundle, "track.json");
    Frames(2);
    const engine::Ref<engine::Object> track = loaded[0];

    res->UnloadAssetBundle(bundle, false);
    Frame();
    EXPECT_TRUE(track);
    EXPECT_EQ(res->Load<TextAsset>(Key()), track.get());

    // Closed, the bundle is opened again by the next load (two frames), which hands over the
    // cached asset.
    LoadFromBundle(bundle, "track.json");
    Frame();
    // The first frame goes to opening the bundle again, although the asset itself is still cached.
    EXPECT_EQ(loaded.size(), 1u);
    Frame();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1], track);

    // The asset came with the first opening: closing the second with its objects leaves it.
    res->UnloadAssetBundle(bundle, true);
    EXPECT_TRUE(track);
    // Three references (two loads and a Load): the last Unload lets it go.
    res->Unload(Key());
    res->Unload(Key());
    EXPECT_TRUE(track);
    res->Unload(Key());
    EXPECT_FALSE(track);
    EXPECT_THAT(log().lines(), IsEmpty());
}

TEST_F(ResourceManagerTest, ABundleClosedWithItsObjectsTakesItsCachedAssetsAlong)
{
    LoadFromBundle(bundle, "track.json");
    Frames(2);
    const engine::Ref<engine::Object> track = loaded[0];

    res->UnloadAssetBundle(bundle, true);
    EXPECT_FALSE(track);
    // The entry outlives its object: Load returns null without the "not found" line that an
    // uncached path would log.
    EXPECT_EQ(res->Load<TextAsset>(Key()), nullptr); // still cached, but gone

    // A new load replaces the cached asset.
    LoadFromBundle(bundle, "track.json");
    Frames(2);
    ASSERT_EQ(loaded.size(), 2u);
    ASSERT_TRUE(loaded[1]);
    EXPECT_EQ(res->Load<TextAsset>(Key()), loaded[1].get());
    EXPECT_THAT(log().lines(), IsEmpty());
}

TEST_F(ResourceManagerTest, ClearingTheCacheLetsEverythingGoAndClosesEveryBundle)
{
    // Held by Ref so that the test can see the asset destroyed, not merely dropped from the cache.
    const engine::Ref<TextAsset> table = res->Load<TextAsset>("Data/Table");
    LoadFromBundle(bundle, "track.json");
    Frames(2);
    const engine::Ref<engine::Object> track = loaded[0];

    res->ClearCache();
    EXPECT_FALSE(table);
    EXPECT_FALSE(track);
    ASSERT_NE(res->Load<TextAsset>("Data/Table"), nullptr);
    // The factory ran a second time, so the first table really left the cache.
    EXPECT_EQ(tablesMade, 2);
    LoadFromBundle(bundle, "track.json");
    Frame();
    EXPECT_EQ(loaded.size(), 1u); // the bundle is opened again
    Frame();
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(loaded[1]);
    EXPECT_THAT(log().lines(), IsEmpty());
}

} // namespace
} // namespace Zarvo
