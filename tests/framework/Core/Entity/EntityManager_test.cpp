/*
 * These tests cover the list of entities kept by a manager: creating them by name or taking in a
 * given one under an ID, finding them by ID, name or component, and taking them out again. Remove
 * only strikes an entity off the list, while Destroy also destroys its game object. That happens
 * when the frame ends, so the tests run a frame before they look for the object by name.
 */
#include "framework/Core/Entity/EntityManager.h"

#include "engine/core/game_object.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

namespace Zarvo {
namespace {

using ::testing::IsEmpty;

class Health : public EComponent { };
// Derived from Health so that a search for the base class can be seen to match it.
class Shield : public Health { };

class EntityManagerTest : public testing::FrameworkTest {
protected:
    EntityManagerTest()
        : entities(*engine::GameObject::Create("EntityManager")->AddComponent<EntityManager>())
    {
    }

    EntityManager& entities;
};

TEST_F(EntityManagerTest, CreatingByNameAndById)
{
    Entity* rider = entities.Create("Rider");
    // The name is already listed, so the same entity comes back and no second one is made.
    EXPECT_EQ(entities.Create<Health>("Rider"), rider);
    EXPECT_EQ(rider->ID(), 0);
    EXPECT_EQ(rider->gameObject()->name(), "Rider");

    Entity* car = engine::GameObject::Create("Car")->AddComponent<Entity>();
    EXPECT_EQ(entities.Create(car, 5), car);
    EXPECT_EQ(car->ID(), 5);
    // An entity with that ID is listed: the given one stays unlisted.
    Entity* truck = engine::GameObject::Create("Truck")->AddComponent<Entity>();
    EXPECT_EQ(entities.Create(truck, 5), car);
    EXPECT_EQ(truck->ID(), 0);
    // A null entity is refused, and its ID stays free.
    EXPECT_EQ(entities.Create(nullptr, 6), nullptr);

    EXPECT_TRUE(entities.Has(5));
    EXPECT_FALSE(entities.Has(6));
    EXPECT_EQ(entities.Get(5), car);
    EXPECT_EQ(entities.GetByID(5), car);
    // Only the rider and the car count; the truck was turned away because its ID was taken.
    EXPECT_EQ(entities.GetAll().size(), 2u);
}

TEST_F(EntityManagerTest, FindingByComponent)
{
    Entity* rider = entities.Create("Rider");
    Entity* car = entities.Create("Car");
    Shield* shield = car->Add<Shield>();
    EXPECT_EQ(entities.Get<Health>(), car); // a derived class counts here
    EXPECT_EQ(entities.Get<Shield>("Car"), shield);
    // The name picks the entity first, and the rider has no Shield, although the car does.
    EXPECT_EQ(entities.Get<Shield>("Rider"), nullptr);
    EXPECT_EQ(entities.Get<Entity>(), rider);
}

TEST_F(EntityManagerTest, RemovingAndDestroying)
{
    Entity* rider = entities.Create("Rider");
    Entity* car = entities.Create("Car");
    // The car is already listed from its creation by name. This gives it the ID 7 without listing
    // it twice, so one entity is left after the rider is removed.
    entities.Create(car, 7);
    entities.Remove(rider);
    EXPECT_EQ(entities.GetAll().size(), 1u);
    Frame();
    EXPECT_NE(engine::GameObject::Find("Rider"), nullptr); // removing keeps the object

    // Unlisted entities are not destroyed.
    entities.Destroy(rider);
    entities.Destroy(99);
    entities.Destroy(7);
    EXPECT_THAT(entities.GetAll(), IsEmpty());
    Frame();
    EXPECT_NE(engine::GameObject::Find("Rider"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Car"), nullptr);
}

TEST_F(EntityManagerTest, AnEntityDestroyedBehindTheModulesBackIsFoundByNoSearch)
{
    Entity* rider = entities.Create("Rider");
    entities.Create(rider, 3);
    rider->Add<Health>();
    engine::Object::DestroyImmediate(rider->gameObject());

    // The dead entity still takes up its place in the list, but the searches below pass over it.
    EXPECT_EQ(entities.GetAll().size(), 1u);
    EXPECT_FALSE(entities.Has(3));
    EXPECT_EQ(entities.Get<Health>(), nullptr);
    EXPECT_EQ(entities.Get<Health>("Rider"), nullptr);
    // Without that skipping, the name would lead to the dead entity instead of a new one.
    Entity* again = entities.Create("Rider");
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject()->name(), "Rider");
}

} // namespace
} // namespace Zarvo
