/*
 * Animates a bot's rider and keeps the bike's flat shadow on the road. CarDriver finds its bike
 * among its parents in Start, so the rider has to be attached by then; each frame it turns the
 * bike's speed and steering input into two animator values and plays the victory state after the
 * finish. CarShadowController works apart from it, from its parent's position alone.
 */
#include "game/modes/MultiPlayerMode/CarDriver.h"

#include "game/modes/MultiPlayerMode/CarController.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/rigidbody.h"

namespace {

// The size is passed as the upper bound, so this relies on Range leaving that bound out. An empty
// list gives nullptr, and the material then keeps its texture.
std::shared_ptr<engine::Texture> Pick(const std::vector<std::shared_ptr<engine::Texture>>& textures)
{
    if (textures.empty()) {
        return nullptr;
    }
    return textures[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(textures.size())))];
}

} // namespace

void CarDriver::setAnimator()
{
    _animador = GetComponentInChildren<engine::Animator>();
}

void CarDriver::Start()
{
    _carController = GetComponentInParent<CarController>();
    transform()->SetLocalPosition({0.0f, 0.156f, 0.113f});
    transform()->SetLocalScale({0.90277f, 0.90277f, 0.90277f});
    if (engine::Animator* animator = _animador.get()) {
        animator->SetFloat("dir", 0.0f);
        animator->SetFloat("vel", -1.0f);
    }
    if (engine::MeshRenderer* mesh = _skinnedMeshRenderer.get()) {
        const auto& materials = mesh->materials();
        // The order of the sets must match the mesh's material slots. A mesh with fewer than three
        // materials gets only the first sets.
        const std::vector<std::shared_ptr<engine::Texture>>* sets[]
            = {&_texturelove, &_texturehelmet, &_textureBody};
        for (size_t i = 0; i < 3 && i < materials.size(); ++i) {
            if (auto texture = Pick(*sets[i]); texture != nullptr && materials[i] != nullptr) {
                materials[i]->SetMainTexture(std::move(texture));
            }
        }
    }
}

void CarDriver::Update()
{
    if (!_animador) {
        setAnimator();
    }
    const CarController* bike = _carController.get();
    engine::Animator* animator = _animador.get();
    // Animate uses the bike and the animator without testing them, so it may run only after this
    // check.
    if (_choque || bike == nullptr || animator == nullptr || !bike->InGame()) {
        return;
    }
    Animate(engine::Time::deltaTime());
    if (bike->Finish()) {
        animator->Play(kVictoryState);
    }
}

void CarDriver::Animate(float dt)
{
    CarController* bike = _carController.get();
    const engine::Rigidbody* body = bike->rigidbody();
    const float speed = body != nullptr ? body->velocity().magnitude() : 0.0f;
    // At a standstill only "vel" falls back towards -1; the steering value stays where it was.
    // With dt 0.02, "vel" goes from -1 to -0.6 on the first moving frame.
    if (speed > 0.1f) {
        _vel = engine::Mathf::Lerp(_vel, 1.0f, 10.0f * dt);
        _dir = engine::Mathf::Lerp(_dir, bike->getInputer().horizontal, 3.0f * dt);
    } else {
        _vel = engine::Mathf::Lerp(_vel, -1.0f, 5.0f * dt);
    }
    engine::Animator* animator = _animador.get();
    if (animator->gameObject()->activeInHierarchy()) {
        animator->SetFloat("dir", _dir);
        animator->SetFloat("vel", _vel);
    }
}

void CarShadowController::Update()
{
    const engine::Transform* parent = transform()->parent();
    if (parent == nullptr) {
        return;
    }
    const engine::Vector3 p = parent->position();
    // The world height is fixed, so the shadow stays at 0.01 while the bike rises, and it takes
    // only the bike's heading, not its lean or pitch.
    transform()->SetPosition({p.x, 0.01f, p.z});
    transform()->SetRotation(engine::Quaternion::Euler(0.0f, parent->eulerAngles().y, 0.0f));
    engine::MeshRenderer* mesh = _mesh.get();
    if (mesh == nullptr) {
        return;
    }
    // From a height of 0.5 upwards the shadow is hidden; below that it is switched on again only
    // if it is off.
    if (p.y >= 0.5f) {
        SetActive(false);
    } else if (!mesh->gameObject()->activeSelf()) {
        SetActive(true);
    }
}

void CarShadowController::SetActive(bool value)
{
    if (engine::MeshRenderer* mesh = _mesh.get()) {
        mesh->gameObject()->SetActive(value);
    }
}
