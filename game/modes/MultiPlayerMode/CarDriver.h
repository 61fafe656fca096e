#pragma once
// The rider on a versus-race bot: random glove, helmet and body textures, a body animation that
// follows the bike's speed and steering, and the victory pose once the bike has finished. Main
// thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <memory>
#include <vector>

class CarController;
namespace engine {
class Animator;
class MeshRenderer;
class Texture;
} // namespace engine

class CarDriver : public engine::Behaviour {
public:
    static constexpr const char* kVictoryState = "Victory";

    CarDriver() = default;
    CarDriver(const CarDriver&) = default;
    ~CarDriver() override = default;

    void Start() override;
    void Update() override;

    // The first animator among the rider's children.
    void setAnimator();

    engine::Ref<engine::Animator> _animador;
    // Materials 0, 1 and 2: gloves, helmet, body.
    engine::Ref<engine::MeshRenderer> _skinnedMeshRenderer;
    std::vector<std::shared_ptr<engine::Texture>> _texturelove;
    std::vector<std::shared_ptr<engine::Texture>> _texturehelmet;
    std::vector<std::shared_ptr<engine::Texture>> _textureBody;
    engine::Ref<CarController> _carController;
    float _vel = -1.0f;
    float _dir = 0.0f;
    bool _choque = false;

private:
    void Animate(float dt);
};

// A flat shadow under a bot bike: it follows the bike on the ground, with its yaw only, and hides
// while the bike is in the air.
class CarShadowController : public engine::Behaviour {
public:
    CarShadowController() = default;
    CarShadowController(const CarShadowController&) = default;
    ~CarShadowController() override = default;

    void Update() override;
    void SetActive(bool value);

    engine::Ref<engine::MeshRenderer> _mesh;
};
