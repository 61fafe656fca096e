#include "app/showcase/showcase.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace lanesplit {

namespace {

// Spins slowly so that a scripted session can see time pass in the dumped state.
class Spinner : public engine::Behaviour {
public:
    void Update() override
    {
        transform()->Rotate(engine::Vector3(0.0f, 45.0f * engine::Time::deltaTime(), 0.0f));
    }
};

void BuildShowcase(engine::Scene&)
{
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition(engine::Vector3(0.0f, 2.0f, -6.0f));
    engine::GameObject* bike = engine::GameObject::Create("Bike");
    bike->AddComponent<Spinner>();
    engine::GameObject* road = engine::GameObject::Create("Road");
    road->transform()->SetLocalScale(engine::Vector3(6.0f, 0.1f, 40.0f));
}

} // namespace

void RegisterShowcase()
{
    engine::SceneManager::AddToBuild("Showcase", BuildShowcase);
}

} // namespace lanesplit
