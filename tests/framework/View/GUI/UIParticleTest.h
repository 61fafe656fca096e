#pragma once
// A first scene for UI particle tests: a UI root with its overlay canvas and UI particles, the
// framework root with the pool and UI modules and an effects asset, an icon template (a small
// image, kept inactive) and the two ends of a burst.

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Main/ModuleType.h"
#include "framework/Core/UI/RootUI.h"
#include "framework/View/GUI/UIParticle.h"
#include "framework/View/GUI/UIParticleSO.h"
#include "tests/framework/support/FrameworkTest.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

#include <memory>
#include <string>

namespace Zarvo::testing {

// An effect that flies straight in exactly `seconds`, without a drop.
inline EffectSetting StraightEffect(const std::string& name, float seconds, int32_t count = 4)
{
    EffectSetting effect;
    effect.name = name;
    effect.numberOfEffects = count;
    effect.isDrop = false;
    effect.timeMove = {seconds, seconds};
    return effect;
}

class UIParticleScene {
public:
    // The scene with the asset's effects; call before the first frame.
    void Build(std::vector<EffectSetting> effects, engine::Vector2 screen = {1280.0f, 720.0f})
    {
        asset->_effectSettings = std::move(effects);
        engine::GameObject* object = engine::GameObject::Create("UIRoot");
        object->SetActive(false);
        canvas = object->AddComponent<engine::Canvas>();
        root = object->AddComponent<RootUI>();
        root->_canvas = canvas;
        root->isUpdateRatioScaler = false;
        particle = object->AddComponent<UIParticle>();
        root->_uiParticle = particle;
        engine::GameObject* camera = engine::GameObject::Create("UICamera");
        camera->transform()->SetParent(object->transform(), false);
        root->_uiCamera = camera->AddComponent<engine::Camera>();
        object->SetActive(true);

        icon = engine::GameObject::Create("Coin");
        icon->SetActive(false);
        icon->AddComponent<engine::RectTransform>()->SetSizeDelta({16.0f, 16.0f});
        auto* image = icon->AddComponent<engine::Image>();
        image->SetColor(engine::Color(1.0f, 0.8f, 0.1f, 1.0f));
        from = End("Reward", {screen.x * 0.25f, screen.y * 0.25f});
        to = End("Counter", {screen.x * 0.75f, screen.y * 0.75f});

        RootSetup setup;
        setup.modules = ModuleType::PoolManager | ModuleType::UIManager;
        setup.configInit->data.uiParticleSO = asset;
        MakeRoot(setup);
    }

    // A point of the canvas at screen pixels (bottom-left origin).
    engine::Transform* End(const std::string& name, engine::Vector2 at) const
    {
        engine::GameObject* end = engine::GameObject::Create(name);
        auto* rect = end->AddComponent<engine::RectTransform>();
        rect->SetParent(canvas->transform(), false);
        rect->SetAnchorMin(engine::Vector2::zero);
        rect->SetAnchorMax(engine::Vector2::zero);
        rect->SetAnchoredPosition(at);
        return rect;
    }

    std::shared_ptr<UIParticleSO> asset = std::make_shared<UIParticleSO>();
    engine::Canvas* canvas = nullptr;
    RootUI* root = nullptr;
    UIParticle* particle = nullptr;
    engine::GameObject* icon = nullptr;
    engine::Transform* from = nullptr;
    engine::Transform* to = nullptr;
};

} // namespace Zarvo::testing
