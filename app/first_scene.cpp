/*
 * Builds the game's first scene in code and puts it on the build list. Registration prepares the
 * framework's classes and content at once but only hands over the builder function, which creates
 * the UI root and then the framework root. Both roots are put together while inactive and switched
 * on last, when their fields are filled.
 */
#include "app/first_scene.h"

#include "app/content/framework_content.h"

#include "framework/Core/Main/FrameworkClasses.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Main/ModuleType.h"
#include "framework/Core/UI/RootUI.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_module.h"

#include <string>

namespace lanesplit {

namespace {

void BuildUIRoot()
{
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();

    engine::GameObject* object = engine::GameObject::Create("UIRoot");
    // RootUI is added before the canvas, scaler, camera and container it points to, so the object
    // stays off until the last of them is assigned.
    object->SetActive(false);
    auto* root = object->AddComponent<Zarvo::RootUI>();
    root->_canvas = object->AddComponent<engine::Canvas>();
    root->_canvasScaler = object->AddComponent<engine::CanvasScaler>();
    object->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* camera = engine::GameObject::Create("UICamera");
    camera->transform()->SetParent(object->transform(), false);
    root->_uiCamera = camera->AddComponent<engine::Camera>();
    engine::GameObject* views = engine::GameObject::Create("Views");
    auto* container = views->AddComponent<engine::RectTransform>();
    container->SetParent(object->transform(), false);
    // Anchors at opposite corners with a zero size delta make the container as large as its
    // parent, and it follows when the parent is resized.
    container->SetAnchorMin({0.0f, 0.0f});
    container->SetAnchorMax({1.0f, 1.0f});
    container->SetSizeDelta({0.0f, 0.0f});
    root->_viewContainer = container;
    object->SetActive(true);
}

void BuildFramework()
{
    engine::GameObject* object = engine::GameObject::Create("Main");
    object->SetActive(false);
    auto* main = object->AddComponent<Zarvo::Main>();
    // Every bit: each module the framework has.
    main->mainModules.SetModules(static_cast<Zarvo::ModuleType>(-1));
    main->isLogInit = true;
    // Must come before activation, so that Main has its configuration when it starts. The call
    // also registers the view list as a resource.
    main->configInit = MakeStartupConfig();
    object->SetActive(true);
}

void BuildFirstScene(engine::Scene&)
{
    // The UI root first: the view module finds it when the framework starts.
    BuildUIRoot();
    BuildFramework();
}

} // namespace

int RegisterFirstScene()
{
    // Needs a current Runtime, which is dereferenced here without a check, so create the Runtime
    // first.
    Zarvo::RegisterFrameworkClasses(engine::Runtime::current()->classes());
    RegisterFrameworkContent();
    return engine::SceneManager::AddToBuild(std::string(kFirstSceneName), BuildFirstScene);
}

} // namespace lanesplit
