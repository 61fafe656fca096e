/*
 * Exercises four singleton bases whose Instance() finds or makes the one object of the class given
 * as template argument. The global and scene bases search for a component and build a game object
 * when they find none; the data base makes a plain object, and the asset base asks the resources
 * first. Loading scenes through the fixture tells the first two apart: the global instance
 * survives a load, while the scene instance is replaced by the new scene's own.
 */
#include "framework/Core/Patterns/SingletonAsset.h"
#include "framework/Core/Patterns/SingletonData.h"
#include "framework/Core/Patterns/SingletonGlobal.h"
#include "framework/Core/Patterns/SingletonScene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/resources.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GlobalProbe : public SingletonGlobal<GlobalProbe> { };
class SceneProbe : public SingletonScene<SceneProbe> { };

// Reads Instance while it wakes.
class WakeReader : public SingletonGlobal<WakeReader> {
public:
    // Runs inside the outer Instance() call that is still creating this object, so the nested read
    // must return the same object and not start a second creation.
    void Awake() override { seenWhileWaking = Instance(); }
    WakeReader* seenWhileWaking = nullptr;
};

class Counter : public SingletonData<Counter> {
public:
    Counter() { ++constructed; }
    int constructed = 0;
};

class TuningAsset : public SingletonAsset<TuningAsset> {
public:
    TuningAsset() = default;
};

class ShippedAsset : public SingletonAsset<ShippedAsset> {
public:
    ShippedAsset() = default;
    int value = 0;
};

// The object's name is what lets the tests tell several instances of one class apart.
template <typename T>
T* Place(const char* name)
{
    return engine::GameObject::Create(name)->AddComponent<T>();
}

class SingletonTest : public testing::FrameworkTest {
protected:
    SingletonTest()
    {
        // The callback fills the scene when it is loaded. The two probes have different names, so
        // a name shows which scene an instance came from.
        engine::SceneManager::AddToBuild("Menu", [](engine::Scene&) { Place<SceneProbe>("MenuProbe"); });
        engine::SceneManager::AddToBuild("Race", [](engine::Scene&) { Place<SceneProbe>("RaceProbe"); });
    }

    void Load(const char* scene)
    {
        engine::SceneManager::LoadScene(scene);
        Frame();
    }
};

TEST_F(SingletonTest, ExtraGlobalInstancesAreDestroyedWithOneWarningAndTheFirstIsKeptAcrossLoads)
{
    GlobalProbe* first = Place<GlobalProbe>("First");
    Place<GlobalProbe>("Second");
    Place<GlobalProbe>("Third");

    EXPECT_EQ(GlobalProbe::Instance(), first);
    // Three components give one warning, which covers both extras. It comes in the framework's
    // format, with colour tags and a prefix.
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FFEB04FF>[Zarvo] [SingletonGlobal<GlobalProbe>] Multiple instances "
                    "found. Destroying extras.</color>"));
    // A frame runs before the extras are looked up, so that their destruction has been carried
    // out.
    Frame();
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Third"), nullptr);

    Load("Race");
    EXPECT_EQ(engine::GameObject::Find("First"), first->gameObject());
    EXPECT_EQ(GlobalProbe::Instance(), first);
}

TEST_F(SingletonTest, WithoutAComponentTheInstanceIsCreatedOnAnObjectNamedAfterTheClass)
{
    // No probe was placed, so this call makes both the object and its component; the next call
    // must return the same one.
    GlobalProbe* created = GlobalProbe::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name(), "GlobalProbe");
    EXPECT_EQ(GlobalProbe::Instance(), created);
    EXPECT_EQ(engine::Object::FindObjectsOfType<GlobalProbe>().size(), 1u);
    EXPECT_THAT(log().lines(), IsEmpty());

    SceneProbe* scene = SceneProbe::Instance();
    EXPECT_EQ(scene->gameObject()->name(), "SceneProbe");
}

TEST_F(SingletonTest, AfterASceneLoadTheSceneInstanceIsTheNewScenesAndTheGlobalOneIsKept)
{
    Load("Menu");
    // First read while Menu is loaded, so the instance is created there and has to outlast that
    // scene.
    GlobalProbe* global = GlobalProbe::Instance();
    ASSERT_EQ(SceneProbe::Instance()->gameObject()->name(), "MenuProbe");

    Load("Race");
    EXPECT_EQ(SceneProbe::Instance()->gameObject()->name(), "RaceProbe");
    EXPECT_EQ(GlobalProbe::Instance(), global);
}

TEST_F(SingletonTest, ADestroyedInstanceIsLookedUpAgainAndAnInactiveOneIsNotFound)
{
    GlobalProbe* hidden = Place<GlobalProbe>("Hidden");
    // The lookup passes over inactive objects, so Instance() creates a second component beside the
    // hidden one.
    hidden->gameObject()->SetActive(false);
    GlobalProbe* created = GlobalProbe::Instance();
    EXPECT_NE(created, hidden);
    EXPECT_EQ(created->gameObject()->name(), "GlobalProbe");

    // Copied before the destruction, after which created must not be read. Comparing ids also
    // holds if the new component happens to land at the old address.
    const int32_t createdId = created->GetInstanceID();
    engine::Object::DestroyImmediate(created->gameObject());
    GlobalProbe* again = GlobalProbe::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), createdId);
}

TEST_F(SingletonTest, WakeCodeReadingInstanceGetsTheInstanceBeingCreated)
{
    WakeReader* instance = WakeReader::Instance();
    EXPECT_EQ(instance->seenWhileWaking, instance);
    EXPECT_EQ(engine::Object::FindObjectsOfType<WakeReader>().size(), 1u);
    EXPECT_THAT(log().lines(), IsEmpty());
}

TEST_F(SingletonTest, TheSceneBaseWarnsStraightToTheEngineLogEvenWithTheFrameworksLoggingOff)
{
    SceneProbe* first = Place<SceneProbe>("One");
    Place<SceneProbe>("Two");
    Logg::SetLogEnabled(false);

    EXPECT_EQ(SceneProbe::Instance(), first);
    const auto entries = log().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Warning);
    // Bare text without colour tags or prefix, as this warning does not pass through the
    // framework's logger.
    EXPECT_EQ(
        entries[0].message, "[SingletonScene<SceneProbe>] Multiple instances found. Destroying extras.");
}

TEST_F(SingletonTest, ADataSingletonIsMadeOnce)
{
    Counter* counter = Counter::Instance();
    EXPECT_EQ(Counter::Instance(), counter);
    EXPECT_EQ(counter->constructed, 1);
}

TEST_F(SingletonTest, AnAssetSingletonIsLoadedFromTheResourcesOrMadeInMemoryOnce)
{
    auto shipped = std::make_shared<ShippedAsset>();
    shipped->value = 4;
    // The class name is the key Instance() looks under. The value 4 differs from the default 0, so
    // reading 4 proves that the registered asset was returned.
    engine::Resources::RegisterAsset("ShippedAsset", shipped);
    EXPECT_EQ(ShippedAsset::Instance()->value, 4);

    // Nothing is registered under this name, so the asset is made in memory with one log line; the
    // second call returns the same object and logs nothing.
    TuningAsset* made = TuningAsset::Instance();
    EXPECT_EQ(TuningAsset::Instance(), made);
    EXPECT_THAT(log().lines(), ElementsAre("Creating Resources/TuningAsset.asset"));
}

} // namespace
} // namespace Zarvo
