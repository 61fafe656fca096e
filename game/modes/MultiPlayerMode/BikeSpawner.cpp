/*
 * Sets up the versus grid: moves the player's existing bike to its slot, creates bots from
 * templates and removes them again. Both kinds of racer get their place from
 * GetInitialDisplacement added to the same origin, so each needs its own order number. Bots are
 * tagged when spawned, and DestroyIABikes finds them by that tag.
 */
#include "game/modes/MultiPlayerMode/BikeSpawner.h"

#include "game/modes/MultiPlayerMode/BikeTemplateList.h"
#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/modes/MultiPlayerMode/Game.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

// Odd orders go to positive x and even ones to negative, each pair one column further out and each
// order one step further back. Orders 0, 1, 2 and 3 get x = 0, 1.25, -1.25 and 2.5.
engine::Vector3 BikeSpawner::GetInitialDisplacement(int32_t order) const
{
    const float side = order % 2 != 0 ? 1.25f : -1.25f;
    const auto column = static_cast<float>((order + order % 2) / 2);
    return {side * column, 0.0f, -_backDistance * static_cast<float>(order)};
}

// Creates nothing: it places the bike the race already has. Without one, _playerBike becomes null
// too.
MotorMover* BikeSpawner::SpawnPlayerBike(int32_t order)
{
    const GameManager* manager = GameManager::Current();
    MotorMover* bike = manager != nullptr ? manager->MotorMover() : nullptr;
    _playerBike = bike;
    if (bike == nullptr) {
        return nullptr;
    }
    const engine::Vector3 slot = kGridOrigin + GetInitialDisplacement(order);
    // The mover and the transform both receive the slot, so the two agree on where the bike
    // starts.
    bike->SetPos(slot.x, slot.y, slot.z);
    bike->transform()->SetPosition(slot);
    return bike;
}

eBike BikeSpawner::KindFor(eIALevel difficulty) const
{
    switch (difficulty) {
    case eIALevel::Easy:
        return _IABasic;
    case eIALevel::Normal:
        return _IAMedium;
    case eIALevel::Hard:
        return _IAHard;
    case eIALevel::Extreme:
        return _IAExtreme;
    }
    // Reached only by a value outside the four levels.
    return eBike::Scooter;
}

CarController* BikeSpawner::SpawnIABike(int32_t order, eIALevel difficulty)
{
    const eBike kind = KindFor(difficulty);
    BikeTemplateList* templates = BikeTemplateList::Instance();
    const engine::GameObject* source = templates->getBike(kind);
    // Checked before anything is created, so a kind without a template leaves no object behind.
    if (source == nullptr) {
        return nullptr;
    }
    const engine::Vector3 slot = kGridOrigin + GetInitialDisplacement(order);
    engine::GameObject* bike = engine::Object::Instantiate(source);
    bike->transform()->SetPosition(slot);
    bike->transform()->SetRotation(engine::Quaternion::identity);
    bike->SetTag(kBotTag);
    bike->SetName("Bike_IA_" + engine::EnumName(kind));
    // Holds only the latest bot; each spawn replaces the one before.
    _IABike = bike;
    CarController* controller = bike->GetComponent<CarController>();
    if (controller != nullptr) {
        controller->SetInGame(true);
        controller->SetGame(Game::Instance());
    }
    // The rider is optional, and driver 0 is used at every difficulty. It takes the bike's
    // position and rotation before it becomes its child.
    if (const engine::GameObject* rider = templates->getDriver(0)) {
        engine::GameObject* placed = engine::Object::Instantiate(rider);
        placed->transform()->SetPosition(bike->transform()->position());
        placed->transform()->SetRotation(bike->transform()->rotation());
        placed->transform()->SetParent(bike->transform(), true);
    }
    return controller;
}

// Works by tag rather than from _IABike, so it reaches all tagged bots and not just the last one
// spawned.
void BikeSpawner::DestroyIABikes()
{
    for (const char* tag : {kRiderTag, kBotTag}) {
        for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(tag)) {
            engine::Object::Destroy(object);
        }
    }
}
