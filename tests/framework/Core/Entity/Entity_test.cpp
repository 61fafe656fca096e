/*
 * These tests cover a single entity: the components it lists, its visibility and its place in the
 * transform tree. The entity looks its components up by exact class, whereas the game object
 * beneath it also accepts derived classes, and the tests check both views. A removed component
 * leaves the entity's list at once but the game object only when the frame ends.
 */
#include "framework/Core/Entity/Entity.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/framework/support/LogLines.h"

#include <gmock/gmock.h>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using testing::ErrorLogLine;
using testing::ZarvoLines;

class Health : public EComponent { };
class Shield : public Health { };

class EntityTest : public testing::FrameworkTest {
protected:
    Entity* entity = engine::GameObject::Create("Rider")->AddComponent<Entity>();
};

TEST_F(EntityTest, AnEntityOwnsOneComponentOfEachExactClass)
{
    Health* health = entity->Add<Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->gameObject(), entity->gameObject());
    // The second Add returns null and logs an error; the first component stays in place.
    EXPECT_EQ(entity->Add<Health>(), nullptr);
    EXPECT_THAT(ZarvoLines(log()), ElementsAre(ErrorLogLine("Component Zarvo.Health already exists")));

    // Exact classes only: a Shield is no Health here, and the Health is no Shield.
    EXPECT_EQ(entity->Get<Shield>(), nullptr);
    Shield* shield = entity->Add<Shield>();
    EXPECT_EQ(entity->Get<Health>(), health);
    EXPECT_EQ(entity->Get<Shield>(), shield);

    entity->Remove<Health>();
    EXPECT_EQ(entity->Get<Health>(), nullptr);
    EXPECT_EQ(entity->components.size(), 1u);
    Frame(); // destroyed at the end of the frame
    EXPECT_EQ(entity->gameObject()->GetComponent<Shield>(), shield);
    // The one found is the Shield, which the game object counts as a Health. The removed Health is
    // gone after the frame.
    EXPECT_EQ(entity->gameObject()->GetComponents<Health>().size(), 1u);
    entity->Remove<Health>(); // none left: nothing
}

TEST_F(EntityTest, ShowHideAndParent)
{
    // A new entity counts as inactive until Show is called.
    EXPECT_FALSE(entity->IsActive());
    entity->Hide();
    EXPECT_FALSE(entity->gameObject()->activeSelf());
    entity->Show();
    EXPECT_TRUE(entity->IsActive());
    EXPECT_TRUE(entity->gameObject()->activeSelf());

    engine::GameObject* garage = engine::GameObject::Create("Garage");
    garage->transform()->SetPosition(engine::Vector3(5, 0, 0));
    entity->transform()->SetPosition(engine::Vector3(1, 2, 3));
    // The world position is kept: with the garage at x = 5, keeping the local position instead
    // would move the entity to (6, 2, 3).
    entity->SetParent(garage->transform());
    EXPECT_EQ(entity->transform()->parent(), garage->transform());
    EXPECT_EQ(entity->transform()->position(), engine::Vector3(1, 2, 3));
    entity->SetParentNull();
    EXPECT_EQ(entity->transform()->parent(), nullptr);
    EXPECT_EQ(entity->transform()->position(), engine::Vector3(1, 2, 3));
}

} // namespace
} // namespace Zarvo
