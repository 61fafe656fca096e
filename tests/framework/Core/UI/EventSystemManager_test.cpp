/*
 * Checks that the scene ends up with one EventSystem once the manager is added: surplus ones are
 * destroyed, a missing one is created and a single one is kept. Each test arranges the scene first
 * and adds the manager last, because the manager acts as it is added.
 */
#include "framework/Core/UI/EventSystemManager.h"

#include "tests/framework/support/FrameworkTest.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_module.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventSystemManagerTest : public testing::FrameworkTest {
protected:
    static engine::EventSystem* AddEventSystem(const std::string& name)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::StandaloneInputModule>();
        return object->AddComponent<engine::EventSystem>();
    }
    static void AddManager() { engine::GameObject::Create("UI")->AddComponent<EventSystemManager>(); }
    static std::vector<std::string> EventSystemObjects()
    {
        std::vector<std::string> names;
        for (const engine::EventSystem* system : engine::Object::FindObjectsOfType<engine::EventSystem>()) {
            names.push_back(system->gameObject()->name());
        }
        return names;
    }
};

TEST_F(EventSystemManagerTest, ExtraEventSystemsAreDestroyedWithAWarningAndTheFirstStays)
{
    engine::EventSystem* first = AddEventSystem("First");
    AddEventSystem("Second");
    AddEventSystem("Third");
    AddManager();
    // One warning covers both surplus systems. ElementsAre also fails on a further line, so a
    // warning per destroyed system would break this.
    EXPECT_THAT(log().lines(),
        ElementsAre(
            "<color=#FFEB04FF>[Zarvo] There are more than one EventSystem in the scene. Destroying all "
            "except the first one.</color>"));
    // Destroyed objects are gone only once the frame has ended, so a frame must pass before the
    // systems are counted.
    Frame();
    EXPECT_THAT(EventSystemObjects(), ElementsAre("First"));
    EXPECT_EQ(engine::EventSystem::current(), first);
}

TEST_F(EventSystemManagerTest, WithoutAnEventSystemOneIsMadeWithAnInputModule)
{
    AddManager();
    // Creating the system is silent and needs no frame: the new object can be found at once.
    EXPECT_THAT(log().lines(), IsEmpty());
    const engine::GameObject* made = engine::GameObject::Find("EventSystem");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<engine::StandaloneInputModule>(), nullptr);
    EXPECT_EQ(engine::EventSystem::current(), made->GetComponent<engine::EventSystem>());
}

TEST_F(EventSystemManagerTest, ASingleEventSystemIsLeftAlone)
{
    AddEventSystem("Only");
    AddManager();
    Frame();
    EXPECT_THAT(log().lines(), IsEmpty());
    EXPECT_THAT(EventSystemObjects(), ElementsAre("Only"));
}

} // namespace
} // namespace Zarvo
