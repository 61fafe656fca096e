#pragma once
// Bursts of small icons (coins, gems) flown from one point to another on the interface. Each icon
// is a pooled copy of a template (pool group "UIEffect"), put under the group object of its effect
// on the UI canvas; it may first drop to a random point near the spawn point, then moves to the
// target as its effect says, and goes back to the pool when it arrives. The effect's callback comes
// once the mean drop and move times of the burst (delays included) have passed, less 0.1 s.
//
// The component sits on the UI root, which initialises it at start-up when the configuration
// names an effects asset. A new burst with the same effect, source and target cancels the
// callback of the one before (its icons fly on). All timing is on scaled game time.
//
//   Main::UI()->UIParticle()->Spawn(UIParticle::ETypeSpawn::UIToUI, "coins", coinIcon,
//       rewardButton, goldCounter, 8, engine::Action<>([this] { RefreshGold(); }));

#include "framework/View/GUI/EffectSetting.h"

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class Transform;
} // namespace engine

namespace Zarvo {

struct ParticleSetup;

class UIParticle : public engine::Behaviour {
public:
    // Where a burst's two ends are: on the interface (used as they are), or in the world
    // (converted to the UI camera's space); WorldToWorld3D uses both as they are and keeps the
    // icons' own scale.
    enum class ETypeSpawn : int32_t {
        UIToUI = 0,
        UIToWorld = 1,
        WorldToUI = 2,
        WorldToWorld = 3,
        WorldToWorld3D = 4,
    };

    // The icons of one burst, filled as they are launched.
    using SpawnedIcons = std::shared_ptr<std::vector<engine::Ref<engine::GameObject>>>;

    UIParticle() = default;
    UIParticle(const UIParticle&) = default;
    ~UIParticle() override;

    // Takes the cameras and the UI canvas, the effects of the configuration's asset, and makes one
    // group object per effect under the canvas.
    void Initialize();

    // Starts a burst of the effect `name`: `num` icons (the effect's count for 0 or less) from
    // `from` to `to`. Returns the list that receives the icons; nullptr, with an error line,
    // without a template or either end.
    SpawnedIcons Spawn(ETypeSpawn typeSpawn, std::string_view name, engine::GameObject* effectTemplate,
        engine::Transform* from, engine::Transform* to, int32_t num = -1, engine::Action<> onCompleted = {});
    SpawnedIcons Spawn(const ParticleSetup& particleSetup);

    // Destroys every icon of the pool group of that name / of "UIEffect".
    void DestroyEffect(std::string_view nameEffect);
    void DestroyAllEffects();

    // A world point in the UI camera's space (see the canvas's render mode); the origin, with a
    // warning, for a point behind the main camera.
    engine::Vector3 ConvertToUICameraSpace(const engine::Transform* pointTarget) const;
    // Makes the setting's waypoint list when it has none, and frames it with the setting's spawn
    // point in front and its target at the end (each unless the list holds it already).
    static void AddPaths(EffectSetting& effectSetting);

    engine::Camera* MainCamera() const { return _mainCamera.get(); }
    void SetMainCamera(engine::Camera* camera) { _mainCamera = camera; }
    engine::Camera* UICamera() const { return _uiCamera.get(); }
    void SetUICamera(engine::Camera* camera) { _uiCamera = camera; }

    const std::vector<EffectSetting>& EffectSettings() const { return _effectSettings; }
    const std::vector<engine::Ref<engine::GameObject>>& ParentEffects() const { return _parentEffects; }

private:
    engine::Routine SpawnRoutine(ETypeSpawn typeSpawn, std::string name, engine::Ref<engine::GameObject> icon,
        engine::Ref<engine::Transform> from, engine::Ref<engine::Transform> to, int32_t num,
        engine::Action<> onCompleted, SpawnedIcons icons);
    engine::Routine EffectRoutine(std::string name, engine::Ref<engine::GameObject> icon,
        engine::Vector3 start, engine::Vector3 end, int32_t num, engine::Action<> onCompleted, bool is3D,
        SpawnedIcons icons);
    void Drop(engine::GameObject* icon, const std::shared_ptr<const EffectSetting>& effect);
    void Move(engine::GameObject* icon, const std::shared_ptr<const EffectSetting>& effect);
    // Gives the icon back to the pool, its tweens killed.
    static void Release(engine::GameObject* icon);
    const engine::Canvas* UICanvas() const;

    std::map<std::string, engine::RoutineHandle, std::less<>> _activeRoutines;
    std::vector<engine::Ref<engine::GameObject>> _parentEffects;
    std::vector<EffectSetting> _effectSettings;
    engine::Ref<engine::Transform> _canvasTransform;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Camera> _uiCamera;
};

// A burst request.
struct ParticleSetup {
    UIParticle::ETypeSpawn typeSpawn = UIParticle::ETypeSpawn::UIToUI;
    std::string name;
    engine::Ref<engine::GameObject> templateObject;
    engine::Ref<engine::Transform> from;
    engine::Ref<engine::Transform> to;
    // The effect's count for -1 (or 0).
    int32_t num = -1;
    engine::Action<> onCompleted;
};

LANESPLIT_ENUM_NAMES(UIParticle::ETypeSpawn, UIToUI, UIToWorld, WorldToUI, WorldToWorld, WorldToWorld3D)

} // namespace Zarvo
