#pragma once
// A first scene for view-system tests: a UI root with its canvas, scaler, camera and view
// container, an event system, and a framework root whose start-up configuration lists the view
// templates registered by the test (prefabs at "Views/" + name, each with a View on its root).

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/UI/AlertView.h"
#include "framework/Core/UI/ListViewSO.h"
#include "framework/Core/UI/RootUI.h"
#include "framework/Core/UI/View.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/io/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_module.h"
#include "tests/framework/support/FrameworkTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zarvo::testing {

// Views of the tests; each notes what reached it.
class HomeView : public View {
public:
    void Initialize(RootUI* rootUI) override
    {
        View::Initialize(rootUI);
        ++initializeCalls;
    }
    void SetData(const Values& values) override
    {
        View::SetData(values);
        ++setDataCalls;
    }
    int initializeCalls = 0;
    int setDataCalls = 0;
};
class ShopView : public View { };
class DerivedHomeView : public HomeView { };
class NoticeAlert : public AlertView { };

// A child with a rectangle of `size` at `position` under `parent`.
inline engine::GameObject* AddRectChild(
    engine::GameObject& parent, const std::string& name, engine::Vector2 position, engine::Vector2 size)
{
    engine::GameObject* child = engine::GameObject::Create(name);
    auto* rect = child->AddComponent<engine::RectTransform>();
    rect->SetParent(parent.transform(), false);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return child;
}

class UITest : public FrameworkTest {
protected:
    // Registers the prefab "Views/" + name: a 600 x 800 rectangle named `name` carrying a T, which
    // `configure` may add to. Returns the template's T; listed templates go into the view list.
    template <typename T>
    T* AddTemplate(const std::string& name, std::function<void(engine::GameObject&, T&)> configure = {},
        bool listed = true)
    {
        engine::Resources::RegisterPrefab("Views/" + name, [name, configure] {
            engine::GameObject* object = engine::GameObject::Create(name);
            object->AddComponent<engine::RectTransform>()->SetSizeDelta({600.0f, 800.0f});
            T* view = object->AddComponent<T>();
            if (configure) {
                configure(*object, *view);
            }
            return object;
        });
        T* viewTemplate = engine::Resources::Load<engine::GameObject>("Views/" + name)->GetComponent<T>();
        if (listed) {
            list->_listView.push_back(DataViewUI{0, viewTemplate});
        }
        return viewTemplate;
    }

    static engine::GameObject* AddChild(
        engine::GameObject& parent, const std::string& name, engine::Vector2 position, engine::Vector2 size)
    {
        return AddRectChild(parent, name, position, size);
    }

    static void AddEventSystem()
    {
        engine::GameObject* system = engine::GameObject::Create("EventSystem");
        system->AddComponent<engine::EventSystem>();
        system->AddComponent<engine::StandaloneInputModule>();
    }

    // The UI root as the first scene sets it up, and the framework root with the view list and
    // the modules asked for. Without modules the test initialises the UI root as the UI module does
    // at start-up.
    RootUI* StartUI(ModuleType modules = ModuleType::None)
    {
        AddEventSystem();
        engine::GameObject* object = engine::GameObject::Create("UIRoot");
        object->SetActive(false);
        auto* canvas = object->AddComponent<engine::Canvas>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        object->AddComponent<engine::GraphicRaycaster>();
        root = object->AddComponent<RootUI>();
        engine::GameObject* camera = engine::GameObject::Create("UICamera");
        camera->transform()->SetParent(object->transform(), false);
        root->_uiCamera = camera->AddComponent<engine::Camera>();
        engine::GameObject* views = engine::GameObject::Create("Views");
        auto* rect = views->AddComponent<engine::RectTransform>();
        rect->SetParent(object->transform(), false);
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        root->_canvas = canvas;
        root->_canvasScaler = scaler;
        root->_viewContainer = rect;
        object->SetActive(true);

        RootSetup setup;
        setup.modules = modules;
        setup.configInit->data.listViewS0 = list;
        MakeRoot(setup);
        if (modules == ModuleType::None) {
            root->Initialize();
        }
        return root;
    }

    // Takes the first scene's objects away again and empties the view list, for a test that
    // starts the UI more than once.
    void StopUI()
    {
        for (const char* name : {"UIRoot", "EventSystem", "Main"}) {
            if (engine::GameObject* object = engine::GameObject::Find(name)) {
                engine::Object::DestroyImmediate(object);
            }
        }
        list->_listView.clear();
        root = nullptr;
    }

    engine::Transform* Container() const { return root->ViewContainer(); }

    // Loads another scene (with an event system of its own), as the game does after the first.
    void LoadOtherScene()
    {
        if (engine::SceneManager::GetBuildIndexByName("Other") < 0) {
            engine::SceneManager::AddToBuild("Other", [](engine::Scene&) { AddEventSystem(); });
        }
        engine::SceneManager::LoadScene("Other");
        Frame();
    }

    // A touch pressed and released over a screen point (pixels from the bottom-left corner of the
    // 1280 x 720 screen, whose middle is where an unmoved view's middle is).
    void Tap(engine::Vector2 at)
    {
        runtime().input().BeginTouch(0, at);
        Frame();
        runtime().input().EndTouch(0);
        Frame();
    }

    std::shared_ptr<ListViewSO> list = std::make_shared<ListViewSO>();
    RootUI* root = nullptr;
};

} // namespace Zarvo::testing
