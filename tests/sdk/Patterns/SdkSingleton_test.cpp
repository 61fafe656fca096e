/*
 * Checks the life of an SdkSingleton: the first instance registers itself, a later one destroys
 * its own object at the end of the frame, and the registration ends with the object or the run.
 * Service models a derived class, whose set-up depends on the outcome of the base Awake.
 */
#include "sdk/Patterns/SdkSingleton.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/preferences.h"
#include "sdk/Managers/DataSdkManager.h"
#include "tests/sdk/sdk_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lanesplit::testing::Spawn;

class Service : public SdkSingleton<Service> {
public:
    void Awake() override
    {
        // The base decides which instance is registered, so it has to run before the check. A
        // duplicate still gets through this Awake and must leave before its own set-up.
        SdkSingleton::Awake();
        if (!IsRegisteredInstance()) {
            return;
        }
        ++setUps;
    }
    int setUps = 0;
};

class SdkSingletonTest : public lanesplit::testing::SdkTest {
protected:
    SdkSingletonTest()
    {
        // The scenes build nothing. They only have to be known by name so that a load has a
        // target.
        engine::SceneManager::AddToBuild("First", [](engine::Scene&) {});
        engine::SceneManager::AddToBuild("Second", [](engine::Scene&) {});
    }
};

TEST_F(SdkSingletonTest, TheFirstInstanceIsRegisteredAndASecondDestroysItsOwnObject)
{
    EXPECT_EQ(Service::Instance(), nullptr);
    auto* first = Spawn<Service>("First");
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(first->setUps, 1);

    // A Ref turns false once its object is destroyed, so it can be tested after the frame, when a
    // raw pointer would dangle.
    const engine::Ref<engine::GameObject> secondObject = engine::GameObject::Create("Second");
    auto* second = secondObject->AddComponent<Service>();
    EXPECT_EQ(second->setUps, 0); // its own set-up is skipped
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_TRUE(secondObject); // destroyed at the end of the frame
    Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(Service::Instance(), first);
}

TEST_F(SdkSingletonTest, TheServiceTreeSurvivesSceneLoads)
{
    engine::GameObject* root = engine::GameObject::Create("SDK");
    engine::GameObject* child = engine::GameObject::Create("Service");
    // The service sits on a child here, so the whole tree has to outlive the load, with the parent
    // link unbroken.
    child->transform()->SetParent(root->transform());
    const engine::Ref<Service> service = child->AddComponent<Service>();
    const engine::Ref<engine::GameObject> other = engine::GameObject::Create("SceneObject");
    engine::SceneManager::LoadScene("Second");
    Frame();
    EXPECT_FALSE(other);
    ASSERT_TRUE(service);
    EXPECT_EQ(Service::Instance(), service.get());
    EXPECT_EQ(service->transform()->parent(), root->transform());
    EXPECT_TRUE(log().lines(engine::LogType::Warning).empty());
}

TEST_F(SdkSingletonTest, InstanceIsEmptyOnceTheObjectIsGone)
{
    auto* first = Spawn<Service>("First");
    // Destroys without waiting for the end of the frame, so the registration has to be gone on the
    // very next line.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Service::Instance(), nullptr);
    Spawn<Service>("Again");
    Boot();
    EXPECT_EQ(Service::Instance(), nullptr);
}

// A second data service with other settings changes nothing: the first one's settings stay.
TEST_F(SdkSingletonTest, ASecondDataServiceLeavesTheFirstOnesSettings)
{
    SdkSettings first;
    first.OVERLAY_CANVAS_ORDER = 7;
    SdkSettings second;
    second.OVERLAY_CANVAS_ORDER = 8;
    // Only the second settings name this key, so its absence from the preferences shows that the
    // duplicate never acted on them.
    second.PREFS_GEN_KEYS = "seed";
    Spawn<DataSdkManager>("First", std::make_shared<const SdkSettings>(first));
    Spawn<DataSdkManager>("Second", std::make_shared<const SdkSettings>(second));
    Frame();
    EXPECT_EQ(DataSdkManager::IaaSettings::OverlayCanvasOrder(), 7);
    EXPECT_FALSE(engine::Preferences::HasKey("seed"));
}

} // namespace
