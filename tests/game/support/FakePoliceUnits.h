#pragma once
// Stand-ins for the police units a police race spawns: "PoliceMoto" and "PoliceCar" prefabs whose
// one component records how the race manager started it. Register() puts both prefabs in the
// current Runtime's resources.

#include "game/ride/Race/GameManagerPolice.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/io/resources.h"

namespace lanesplit::testing {

class FakePoliceMoto : public engine::Behaviour, public IPoliceMotoUnit {
public:
    void InitPolice(MotorMover* motorMover, bool targetRight) override
    {
        ++initCount;
        player = motorMover;
        targetRightPlayer = targetRight;
    }
    int initCount = 0;
    engine::Ref<MotorMover> player;
    bool targetRightPlayer = false;
};

class FakePoliceCar : public engine::Behaviour, public IPoliceCarUnit {
public:
    void InitPoliceCar(MotorMover* motorMover) override
    {
        ++initCount;
        player = motorMover;
    }
    int initCount = 0;
    engine::Ref<MotorMover> player;
};

inline void RegisterFakePoliceUnits()
{
    engine::Resources::RegisterPrefab("PoliceMoto", [] {
        engine::GameObject* object = engine::GameObject::Create("PoliceMoto");
        object->AddComponent<FakePoliceMoto>();
        return object;
    });
    engine::Resources::RegisterPrefab("PoliceCar", [] {
        engine::GameObject* object = engine::GameObject::Create("PoliceCar");
        object->AddComponent<FakePoliceCar>();
        return object;
    });
}

} // namespace lanesplit::testing
