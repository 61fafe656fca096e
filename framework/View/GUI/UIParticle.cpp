/*
 * Launches bursts of pooled icons and times their callback. Spawn starts a routine that converts
 * the two ends, makes a private copy of the named setting, launches the icons in one pass, then
 * waits and invokes the callback. The flights themselves run on tweens: the end of a drop starts
 * the move, and the end of the move gives the icon back to the pool. Stopping the routine
 * therefore loses the callback but leaves launched icons flying. Initialize has to run before a
 * burst, because it fills the settings and group objects that the routine looks up by name.
 */
#include "framework/View/GUI/UIParticle.h"

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Patterns/Pool/KeyGroupPool.h"
#include "framework/Core/Patterns/Pool/PoolManager.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/View/GUI/UIParticleSO.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Zarvo {

namespace {

constexpr int32_t kPathResolution = 10;
// The callback comes this long before the mean end of a burst.
constexpr float kCompletionLead = 0.1f;

// Null when the scene has no Main or Main has no configInit; Initialize turns that into an empty
// effect list.
const UIParticleSO* EffectsAsset()
{
    const Main* root = engine::Object::FindObjectOfType<Main>();
    return root != nullptr && root->configInit ? root->configInit->data.uiParticleSO.get() : nullptr;
}

void SetTiming(const engine::tween::Tween& tween, TypeAnimation type, engine::tween::Ease ease,
    const engine::AnimationCurve& curve)
{
    if (type == TypeAnimation::Curve) {
        tween.SetEase(curve);
    } else if (type == TypeAnimation::Ease) {
        tween.SetEase(ease);
    } else {
        tween.SetEase(engine::tween::Ease::Linear);
    }
}

// The wave from `from` to `to`: `count` points (at least 2), lifted by a sine of one period whose
// amplitude is drawn for each point.
std::vector<engine::Vector3> WavePoints(
    engine::Vector3 from, engine::Vector3 to, int32_t count, const MinMaxFloat& height)
{
    // Two points at least keep count - 1 above zero for the division below.
    count = std::max(count, 2);
    std::vector<engine::Vector3> points;
    points.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        engine::Vector3 point = from + engine::Mathf::Clamp01(t) * (to - from);
        // The sine is zero at both ends, so the wave starts and finishes on its end points. With 5
        // points t is 0, 0.25, 0.5, 0.75 and 1, and the sine 0, 1, 0, -1 and 0: the second point
        // rises by its full drawn height, the fourth sinks by its own.
        point.y += std::sin(2.0f * std::numbers::pi_v<float> * t) * height.RandomValue();
        points.push_back(point);
    }
    return points;
}

} // namespace

UIParticle::~UIParticle() = default;

// The UI module's canvas comes first, and a search from this object's transform is the fallback.
// Conversions call this anew each time, so they see the canvas's present render mode.
const engine::Canvas* UIParticle::UICanvas() const
{
    if (const UIManager* ui = Main::UI()) {
        return ui->Canvas();
    }
    return engine::FindCanvasFrom(transform());
}

void UIParticle::Initialize()
{
    _mainCamera = engine::Camera::main();
    const engine::Canvas* canvas = UICanvas();
    // The camera that draws the canvas: none for an overlay canvas, whose points are screen points.
    _uiCamera = canvas != nullptr ? canvas->worldCamera() : nullptr;
    _canvasTransform = canvas != nullptr ? canvas->transform() : nullptr;

    const UIParticleSO* asset = EffectsAsset();
    _effectSettings = asset != nullptr ? asset->EffectSettings() : std::vector<EffectSetting>{};
    if (_effectSettings.empty()) {
        return;
    }
    _parentEffects.clear();
    for (EffectSetting& setting : _effectSettings) {
        // The group carries the effect's name because EffectRoutine finds it by comparing names.
        engine::GameObject* group = engine::GameObject::Create(setting.name);
        group->transform()->SetParent(_canvasTransform.get(), false);
        group->transform()->SetLocalScale(engine::Vector3::one);
        _parentEffects.emplace_back(group);
        // The list is framed by each burst's own ends (AddPaths on its copy); here it is only made.
        if (EffectSetting::IsPathMove(setting.typeMove) && !setting.paths) {
            setting.paths = std::make_shared<std::vector<engine::Vector3>>();
        }
    }
}

void UIParticle::AddPaths(EffectSetting& effectSetting)
{
    // A new list is built rather than the old one edited: Clone copies only the shared pointer, so
    // inserting in place would leave this burst's ends in the stored setting and in every later
    // burst.
    auto framed = effectSetting.paths ? std::make_shared<std::vector<engine::Vector3>>(*effectSetting.paths)
                                      : std::make_shared<std::vector<engine::Vector3>>();
    auto holds = [&framed](const engine::Vector3& point) {
        return std::find(framed->begin(), framed->end(), point) != framed->end();
    };
    // With stored waypoints A and B and two new ends S and T the result is S, A, B, T. These added
    // ends count towards the sizes that Move checks.
    if (!holds(effectSetting.pointSpawn)) {
        framed->insert(framed->begin(), effectSetting.pointSpawn);
    }
    // When spawn and target are the same point, the insertion above already makes this test find
    // it, so it is not added twice.
    if (!holds(effectSetting.pointTarget)) {
        framed->push_back(effectSetting.pointTarget);
    }
    effectSetting.paths = std::move(framed);
}

UIParticle::SpawnedIcons UIParticle::Spawn(const ParticleSetup& particleSetup)
{
    return Spawn(particleSetup.typeSpawn, particleSetup.name, particleSetup.templateObject.get(),
        particleSetup.from.get(), particleSetup.to.get(), particleSetup.num, particleSetup.onCompleted);
}

UIParticle::SpawnedIcons UIParticle::Spawn(ETypeSpawn typeSpawn, std::string_view name,
    engine::GameObject* effectTemplate, engine::Transform* from, engine::Transform* to, int32_t num,
    engine::Action<> onCompleted)
{
    if (effectTemplate == nullptr) {
        Logg::LogError("Effect template is null, please assign a template to spawn effect.");
        return nullptr;
    }
    if (from == nullptr || to == nullptr) {
        Logg::LogError("Effect " + std::string(name) + " needs both ends to spawn: from and to.");
        return nullptr;
    }
    // Effect "coins" from object 12 to object 34 gives "coins_12_34". The spawn type, template and
    // count are not in the key, so a burst that differs only in those still replaces the running
    // one.
    std::string key = std::string(name) + "_" + std::to_string(from->GetInstanceID()) + "_"
        + std::to_string(to->GetInstanceID());
    if (const auto running = _activeRoutines.find(key); running != _activeRoutines.end()) {
        StopRoutine(running->second);
        _activeRoutines.erase(running);
    }
    // Shared between the caller and the routine. It stays empty when the routine finds no such
    // effect, no active group or no pool.
    auto icons = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    const engine::RoutineHandle handle = StartRoutine(SpawnRoutine(
        typeSpawn, std::string(name), effectTemplate, from, to, num, std::move(onCompleted), icons));
    _activeRoutines.insert_or_assign(std::move(key), handle);
    return icons;
}

// The parameters are owned by the coroutine, which can outlive the call to Spawn: the name is a
// string rather than a view, and the objects are held as Refs.
engine::Routine UIParticle::SpawnRoutine(ETypeSpawn typeSpawn, std::string name,
    engine::Ref<engine::GameObject> icon, engine::Ref<engine::Transform> from,
    engine::Ref<engine::Transform> to, int32_t num, engine::Action<> onCompleted, SpawnedIcons icons)
{
    if (!from || !to) {
        co_return;
    }
    // Both positions are read once, so the icons fly to where the target was at launch even if it
    // moves afterwards.
    engine::Vector3 start = from->position();
    engine::Vector3 end = to->position();
    switch (typeSpawn) {
    case ETypeSpawn::UIToWorld:
        end = ConvertToUICameraSpace(to.get());
        break;
    case ETypeSpawn::WorldToUI:
        start = ConvertToUICameraSpace(from.get());
        break;
    case ETypeSpawn::WorldToWorld:
        start = ConvertToUICameraSpace(from.get());
        end = ConvertToUICameraSpace(to.get());
        break;
    case ETypeSpawn::UIToUI:
    case ETypeSpawn::WorldToWorld3D:
        break;
    }
    // Awaited inside the routine whose handle Spawn keeps, so that stopping that one handle also
    // ends the wait before the callback.
    co_await EffectRoutine(std::move(name), std::move(icon), start, end, num, std::move(onCompleted),
        typeSpawn == ETypeSpawn::WorldToWorld3D, std::move(icons));
}

engine::Routine UIParticle::EffectRoutine(std::string name, engine::Ref<engine::GameObject> icon,
    engine::Vector3 start, engine::Vector3 end, int32_t num, engine::Action<> onCompleted, bool is3D,
    SpawnedIcons icons)
{
    const auto setting = std::find_if(_effectSettings.begin(), _effectSettings.end(),
        [&name](const EffectSetting& candidate) { return candidate.name == name; });
    if (setting == _effectSettings.end()) {
        co_return;
    }
    // On the heap and shared, because the tween callbacks in Drop still need the setting when this
    // routine has ended or been stopped. Being a copy, it can take this burst's ends, count and
    // callback without touching the stored setting.
    auto effect = std::make_shared<EffectSetting>(setting->Clone());
    effect->pointSpawn = start;
    effect->pointTarget = end;
    if (num > 0) {
        effect->numberOfEffects = num;
    }
    effect->OnCompleted = std::move(onCompleted);
    if (EffectSetting::IsPathMove(effect->typeMove)) {
        AddPaths(*effect);
    }
    const auto group = std::find_if(_parentEffects.begin(), _parentEffects.end(),
        [&name](const engine::Ref<engine::GameObject>& candidate) {
            return candidate && candidate->name() == name;
        });
    // An inactive group launches nothing and the callback is not invoked, as with an unknown
    // effect name.
    if (group == _parentEffects.end() || !(*group)->activeInHierarchy()) {
        co_return;
    }
    PoolManager* pool = Main::Pool();
    if (pool == nullptr) {
        Logg::LogError("No pool module to pool the icons of effect: " + name);
        co_return;
    }
    const std::shared_ptr<const EffectSetting> burst = effect;
    // There is no wait between icons; they spread out through the delays and durations that Drop
    // and Move draw for each one.
    for (int32_t i = 0; i < burst->numberOfEffects; ++i) {
        engine::GameObject* copy
            = pool->Spawn(KeyGroupPool::KEY_UI_EFFECT, icon.get(), _canvasTransform.get(), 1);
        if (copy == nullptr) {
            continue;
        }
        engine::Transform* at = copy->transform();
        if (at->parent() != (*group)->transform()) {
            at->SetParent((*group)->transform());
        }
        at->SetPosition(burst->pointSpawn);
        // Set before Drop or Move, whose own start scale has to win when the effect scales.
        if (!is3D) {
            at->SetLocalScale(engine::Vector3::one);
        }
        icons->emplace_back(copy);
        if (burst->isDrop) {
            Drop(copy, burst);
        } else {
            Move(copy, burst);
        }
    }
    // Mean times of 0.4 and 0.8 s with mean delays of 0.2 s each give 1.6 - 0.1 = 1.5 s. These are
    // means, so an icon that drew longer times can still be flying when the callback comes.
    co_await engine::WaitForSeconds{burst->timeDrop.TimeAverage() + burst->delayDrop.TimeAverage()
        + burst->timeMove.TimeAverage() + burst->delayMove.TimeAverage() - kCompletionLead};
    if (burst->OnCompleted) {
        burst->OnCompleted.Invoke();
    }
}

void UIParticle::Drop(engine::GameObject* icon, const std::shared_ptr<const EffectSetting>& effect)
{
    engine::Transform* at = icon->transform();
    const float duration = effect->timeDrop.RandomValue();
    // The random vector is at most 1 long, so the landing point lies within sphereRadius of the
    // spawn point, in depth as well as across.
    const engine::Vector3 landing
        = effect->pointSpawn + engine::Random::insideUnitSphere() * effect->sphereRadius;
    const engine::tween::Tween drop
        = engine::tween::DOMove(at, landing, duration)->SetDelay(effect->delayDrop.RandomValue());
    SetTiming(drop, effect->typeAnimationDrop, effect->easeDrop, effect->curveDrop);
    if (effect->isScaleDrop) {
        at->SetLocalScale(engine::Vector3::one * effect->scaleDropStart);
        engine::tween::DOScale(at, effect->scaleDropEnd, duration)
            ->SetDelay(effect->delayDrop.RandomValue())
            ->SetEase(effect->easeDrop);
    }
    // The component and the icon are held as Refs and checked when the drop ends, since either may
    // be gone by then; the captured setting is kept alive by its shared pointer.
    drop.OnComplete(
        [self = engine::Ref<UIParticle>(this), copy = engine::Ref<engine::GameObject>(icon), effect] {
            if (!copy) {
                return;
            }
            // The drop's scaling draws its own delay and can outlast the fall. Killing it here
            // keeps it from working against the scaling that Move may start.
            engine::tween::Tweens::Kill(copy->transform());
            if (self) {
                self->Move(copy.get(), effect);
            }
        });
}

void UIParticle::Move(engine::GameObject* icon, const std::shared_ptr<const EffectSetting>& effect)
{
    engine::Transform* at = icon->transform();
    const float duration = effect->timeMove.RandomValue();
    // Drawn once and used for both the scaling and the flight, so that the two start and end
    // together.
    const float delay = effect->delayMove.RandomValue();
    if (effect->isScaleMove) {
        // Takes effect at once, so the icon already shows its start scale while the delay runs.
        at->SetLocalScale(engine::Vector3::one * effect->scaleMoveStart);
        engine::tween::DOScale(at, effect->scaleMoveTarget, duration)
            ->SetDelay(delay)
            ->SetEase(effect->easeMove);
    }
    // A path that cannot be flown: the icon goes back at once and the callback comes for it.
    auto refuse = [&](std::string_view error) {
        Logg::LogError(error);
        Release(icon);
        if (effect->OnCompleted) {
            effect->OnCompleted.Invoke();
        }
    };
    const std::vector<engine::Vector3> noPoints;
    // A named empty list stands in for a missing one, which keeps the reference valid to the end
    // of the method.
    const std::vector<engine::Vector3>& paths = effect->paths ? *effect->paths : noPoints;
    engine::tween::Tween move;
    switch (effect->typeMove) {
    case TypeMove::Straight:
        move = engine::tween::DOMove(at, effect->pointTarget, duration);
        break;
    case TypeMove::Beziers:
        // The size includes the ends added by AddPaths: four stored waypoints and two new ends
        // make 6, which passes, while two stored waypoints make 4 and are refused.
        if (paths.size() % 3 != 0) {
            refuse("CubicBezier paths must contain waypoints in multiple of 3");
            return;
        }
        move = engine::tween::DOPath(
            at, paths, duration, engine::tween::PathType::CubicBezier, kPathResolution);
        break;
    case TypeMove::CatmullRom:
        // Two stored waypoints are enough when AddPaths has added both ends.
        if (paths.size() < 4) {
            refuse("CatmullRom paths must contain at least 4 waypoints");
            return;
        }
        move = engine::tween::DOPath(
            at, paths, duration, engine::tween::PathType::CatmullRom, kPathResolution);
        break;
    case TypeMove::Path:
        move = engine::tween::DOPath(at, paths, duration, engine::tween::PathType::Linear, kPathResolution);
        break;
    case TypeMove::DoJump:
        move = engine::tween::DOJump(
            at, effect->pointTarget, effect->jumpPower.RandomValue(), effect->jumpNumber, duration);
        break;
    case TypeMove::Around: {
        // The offsets count from the spawn point, not from halfway to the target: a spawn at (10,
        // 0, 0) with draws of 1, 2 and 0 puts the middle at (11, 2, 0). They are drawn for each
        // icon, so the arcs of one burst can differ.
        const engine::Vector3 middle = effect->pointSpawn
            + engine::Vector3(effect->midPointOffsetX.RandomValue(), effect->height.RandomValue(),
                effect->midPointOffsetZ.RandomValue());
        move = engine::tween::DOPath(at, {effect->pointSpawn, middle, effect->pointTarget}, duration,
            engine::tween::PathType::CatmullRom, kPathResolution);
        break;
    }
    case TypeMove::Sin:
        move = engine::tween::DOPath(at,
            WavePoints(effect->pointSpawn, effect->pointTarget, effect->pointsCount, effect->height),
            duration, engine::tween::PathType::CatmullRom, kPathResolution);
        break;
    default:
        return;
    }
    move.SetDelay(delay);
    SetTiming(move, effect->typeAnimationMove, effect->easeMove, effect->curveMove);
    // Release is static and the capture holds no component, so an icon finds its way back to the
    // pool even if the component has gone.
    move.OnComplete([copy = engine::Ref<engine::GameObject>(icon)] { Release(copy.get()); });
}

void UIParticle::Release(engine::GameObject* icon)
{
    if (icon == nullptr) {
        return;
    }
    // Tweens are killed before the icon is pooled, so that none goes on moving or scaling the copy
    // once it is used again.
    engine::tween::Tweens::Kill(icon->transform());
    if (PoolManager* pool = Main::Pool()) {
        pool->Despawn(icon);
    }
}

void UIParticle::DestroyEffect(std::string_view nameEffect)
{
    PoolManager* pool = Main::Pool();
    if (pool != nullptr && pool->HasGroup(nameEffect)) {
        pool->DestroyAllInGroup(nameEffect);
    }
}

void UIParticle::DestroyAllEffects()
{
    if (PoolManager* pool = Main::Pool()) {
        // Icons of all effects are spawned under this one key, so a single call reaches every
        // burst.
        pool->DestroyAllInGroup(KeyGroupPool::KEY_UI_EFFECT);
    }
}

engine::Vector3 UIParticle::ConvertToUICameraSpace(const engine::Transform* pointTarget) const
{
    if (pointTarget == nullptr) {
        return engine::Vector3::zero;
    }
    const engine::Canvas* canvas = UICanvas();
    const engine::Camera* mainCamera = _mainCamera.get();
    const engine::Camera* uiCamera = _uiCamera.get();
    const engine::Vector3 world = pointTarget->position();
    // Having no canvas counts as overlay, where interface positions are screen points.
    const bool overlay = canvas == nullptr || canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
    if (!overlay) {
        if (mainCamera == nullptr || uiCamera == nullptr) {
            Logg::LogWarning("No main or UI camera to convert the position of " + pointTarget->name());
            return engine::Vector3::zero;
        }
        // The point goes from the world to the screen through the main camera, then from the
        // screen to the UI camera's world. A negative depth means it lies behind the main camera
        // and has no usable screen position.
        const engine::Vector3 screen = mainCamera->WorldToScreenPoint(world);
        if (screen.z < 0.0f) {
            Logg::LogWarning("Object is behind the main camera, unable to convert position.");
            return engine::Vector3::zero;
        }
        const engine::Vector3 point = uiCamera->ScreenToWorldPoint(screen);
        // Depth is dropped, which puts converted ends on the plane z = 0.
        return {point.x, point.y, 0.0f};
    }
    // In overlay mode a RectTransform's position is taken as a screen point already, so only other
    // transforms are projected through the main camera.
    const auto* rect = dynamic_cast<const engine::RectTransform*>(pointTarget);
    if (rect == nullptr) {
        if (mainCamera == nullptr) {
            Logg::LogWarning("No main camera to convert the position of " + pointTarget->name());
            return engine::Vector3::zero;
        }
        return mainCamera->WorldToScreenPoint(world);
    }
    engine::Vector3 point;
    // The x and y are mapped onto the rectangle's own plane; if that fails, the result is the
    // origin.
    if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
            *rect, engine::Vector2(world.x, world.y), uiCamera, point)) {
        return point;
    }
    return engine::Vector3::zero;
}

} // namespace Zarvo
