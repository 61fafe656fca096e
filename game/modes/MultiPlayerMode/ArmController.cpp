/*
 * Dresses a rider's two arms and drives their poses through integer animator parameters. Init
 * picks the animation set and the look; after that the animation methods write the throttle and
 * brake values to the right arm and the clutch value to the left. They do nothing unless
 * CanAnimate holds. A gear change sets _inCambio, which keeps the other poses off the right arm
 * until the delayed routine clears it.
 */
#include "game/modes/MultiPlayerMode/ArmController.h"

#include "game/modes/MultiPlayerMode/Game.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"

namespace {

// The mesh is handed over even when the look has none, while a missing texture leaves the current
// one in place.
void Dress(engine::GameObject* arm, const ArmController::sArmsType& look)
{
    if (arm == nullptr) {
        return;
    }
    if (auto* filter = arm->GetComponent<engine::MeshFilter>()) {
        filter->SetMesh(look.mesh);
    }
    if (auto* renderer = arm->GetComponent<engine::MeshRenderer>();
        renderer != nullptr && look.texture != nullptr) {
        renderer->material()->SetMainTexture(look.texture);
    }
}

} // namespace

void ArmController::Init(int32_t kind)
{
    std::shared_ptr<engine::AnimatorOverrideController> chosen;
    // The loop runs to the end, so with several Tourer entries the last one decides.
    for (const engine::Ref<ArmAnimation>& ref : _overrideControllers) {
        const ArmAnimation* entry = ref.get();
        if (entry != nullptr && entry->BikeTypeAnimator() == eBike::Tourer) {
            chosen = entry->AnimatorFemale();
        }
    }
    // Without a chosen set, the animators assigned beforehand stay in use with their own
    // controllers. With one, both are looked up again on the arm objects, and a missing arm clears
    // its animator.
    if (chosen != nullptr) {
        engine::GameObject* left = _leftArm.get();
        engine::GameObject* right = _rightArm.get();
        _leftArmAnimator = left != nullptr ? left->GetComponent<engine::Animator>() : nullptr;
        _rightArmAnimator = right != nullptr ? right->GetComponent<engine::Animator>() : nullptr;
        for (engine::Animator* animator : {_leftArmAnimator.get(), _rightArmAnimator.get()}) {
            if (animator != nullptr) {
                animator->SetRuntimeAnimatorController(chosen);
            }
        }
    }
    // The pose methods write Acelerar and Frenar on the right arm only, so the left keeps these
    // two values. Embrague starts at 0, the value EaseClutch counts down to.
    if (engine::Animator* left = _leftArmAnimator.get()) {
        left->SetInteger("Frenar", 4);
        left->SetInteger("Acelerar", 5);
        left->SetInteger("Embrague", 0);
    }
    // The first look of this kind is applied and ends the search. A kind without a look changes
    // neither arms nor bands.
    for (const sArmsType& look : _listArms) {
        if (look.type != kind) {
            continue;
        }
        const std::vector<engine::Ref<engine::GameObject>>* bands
            = kind == 14 || kind == 23 ? &_pulserasEmo : (kind == 26 ? &_pulserasAlt : nullptr);
        if (bands != nullptr) {
            for (const engine::Ref<engine::GameObject>& band : *bands) {
                if (engine::GameObject* shown = band.get()) {
                    if (auto* renderer = shown->GetComponent<engine::MeshRenderer>();
                        renderer != nullptr && look.texture != nullptr) {
                        // The bands take the same texture as the arms.
                        renderer->material()->SetMainTexture(look.texture);
                    }
                    shown->SetActive(true);
                }
            }
        }
        Dress(_leftArm.get(), look);
        Dress(_rightArm.get(), look);
        break;
    }
}

// Only the right arm is tested, so hiding it also stops the clutch movement of the left.
bool ArmController::CanAnimate() const
{
    const engine::GameObject* right = _rightArm.get();
    const Game* game = Game::Instance();
    return right != nullptr && right->activeInHierarchy() && game != nullptr
        && game->getGameState() == eGameState::play;
}

// Braking passes 2 and 1, accelerating 1 and 2, and both the reset and the gear change 0 and 2.
void ArmController::SetRight(int32_t accelerate, int32_t brake)
{
    if (engine::Animator* right = _rightArmAnimator.get()) {
        right->SetInteger("Acelerar", accelerate);
        right->SetInteger("Frenar", brake);
    }
}

// Lowers the clutch by one step per call and stops at 0. After a gear change sets 3, three pose
// calls bring it back, so its pace follows how often the poses are called.
void ArmController::EaseClutch()
{
    if (engine::Animator* left = _leftArmAnimator.get()) {
        const int32_t clutch = left->GetInteger("Embrague");
        if (clutch > 0) {
            left->SetInteger("Embrague", clutch - 1);
        }
    }
}

void ArmController::animationBrake()
{
    if (!CanAnimate()) {
        return;
    }
    // During a gear change the right arm is left alone, but the clutch below still eases.
    if (!_inCambio) {
        SetRight(2, 1);
    }
    EaseClutch();
}

void ArmController::animationAccelerate()
{
    if (!CanAnimate()) {
        return;
    }
    if (!_inCambio) {
        SetRight(1, 2);
    }
    EaseClutch();
}

void ArmController::animationReset()
{
    if (!CanAnimate()) {
        return;
    }
    if (!_inCambio) {
        SetRight(0, 2);
    }
    EaseClutch();
}

void ArmController::animationCambio()
{
    if (!CanAnimate()) {
        return;
    }
    // Written directly, without the _inCambio test, since this pose is the one that blocks the
    // others.
    SetRight(0, 2);
    if (engine::Animator* left = _leftArmAnimator.get()) {
        left->SetInteger("Embrague", 3);
    }
    _inCambio = true;
    StartRoutine(FinishInCambioLater());
}

// Only lifts the block after one second; the right arm keeps its pose until the next animation
// call.
engine::Routine ArmController::FinishInCambioLater()
{
    co_await engine::WaitForSeconds{1.0f};
    finishInCambio();
}
