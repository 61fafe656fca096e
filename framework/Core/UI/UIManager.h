#pragma once
// The framework's UI module (Main::UI()). It owns no views: at start-up it finds the scene's UI
// root and initialises it, and from then on forwards every view operation of game code to that
// root, filling in the defaults. It also sets the root canvas up: render mode and sorting, the
// scaler's mode, reference resolution and width-or-height match (chosen from the screen's shape
// at start-up), and the raycaster's back-face option.
//
// Without a root every operation that needs one writes the RootUI() error and does nothing,
// returning nullptr (IsShowing false).

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/UI/AlertSetup.h"
#include "framework/Core/UI/RootUI.h"
#include "framework/Core/UI/View.h"

#include "engine/core/action.h"
#include "engine/core/vector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Camera;
}

namespace Zarvo {

class UIParticle;

class UIManager : public GameFrameworkComponent {
public:
    using Values = View::Values;

    // The reference resolution the scaler takes when none is given.
    static constexpr engine::Vector2 kDefaultReferenceResolution{1920.0f, 1080.0f};
    // Screens whose longer side is less than this many times the shorter one are tablets.
    static constexpr float kTabletShape = 1.65f;
    // Above this width-to-height ratio the scaler matches with factor 1.
    static constexpr float kWideRatio = 0.65f;

    UIManager() = default;
    UIManager(const UIManager&) = default;
    ~UIManager() override;

    // Finds the first UI root of the loaded scenes, keeps it and initialises it. A root added
    // later is not found.
    void OnInit() override;

    // The kept root; without one, an error line and nullptr.
    Zarvo::RootUI* RootUI() const;
    engine::Canvas* Canvas() const;
    engine::Camera* UICamera() const;
    Zarvo::UIParticle* UIParticle() const;

    // Opens the view of exactly class T (see RootUI::Open) and returns it.
    template <typename T>
    T* Open(const Values& data = {}, bool hidePrevView = false)
    {
        Zarvo::RootUI* root = RootUI();
        return root != nullptr ? root->Open<T>(data, hidePrevView, true) : nullptr;
    }
    // Opens the view of exactly the class of `view`; unlike Open<T> it gives nothing back.
    void Open(View* view, const Values& data = {}, bool hidePrevView = false);
    // Opens T even when it is showing, pushing it on the history again.
    template <typename T>
    T* TryOpen(const Values& data = {}, bool isHidePrevPopup = false)
    {
        Zarvo::RootUI* root = RootUI();
        return root != nullptr ? root->TryOpen<T>(data, isHidePrevPopup) : nullptr;
    }
    // Queues an open of the view that is a T; `onOpened` runs with it when its turn comes.
    template <typename T>
    void OpenAddStack(const Values& data = {}, bool hidePrevView = false, engine::Action<T*> onOpened = {})
    {
        if (Zarvo::RootUI* root = RootUI()) {
            root->OpenAddStack<T>(data, hidePrevView, std::move(onOpened));
        }
    }
    void OpenAddStack(View* view, const Values& data = {}, bool hidePrevView = false);
    // Goes back one step in the history.
    View* OpenPrevious(bool hidePrevView = false);
    // A fresh alert of exactly class T, opened with the setup.
    template <typename T>
    T* OpenAlert(const AlertSetup& setup)
    {
        Zarvo::RootUI* root = RootUI();
        return root != nullptr ? root->OpenAlert<T>(setup) : nullptr;
    }
    // Opens the cached T, or makes one from the template at the resource path.
    template <typename T>
    T* Spawn(std::string_view path, const Values& data = {}, bool cache = true, bool hidePrevView = false)
    {
        Zarvo::RootUI* root = RootUI();
        return root != nullptr ? root->Spawn<T>(path, data, cache, hidePrevView) : nullptr;
    }
    // Opens the cached T, or makes one from `view`, a template.
    template <typename T>
    T* SpawnCache(T* view, const Values& data = {}, bool hidePrevView = false)
    {
        Zarvo::RootUI* root = RootUI();
        return root != nullptr ? root->Spawn<T>(view, data, hidePrevView) : nullptr;
    }

    void Hide(View* view);
    void HideAll();
    // Hides every showing view that is not a T.
    template <typename T>
    void HideAllIgnoreView()
    {
        if (Zarvo::RootUI* root = RootUI()) {
            root->HideIgnore<T>();
        }
    }
    // Hides every showing view that is a T and not among `viewsToKeep`.
    template <typename T>
    void HideAllIgnoreView(const std::vector<T*>& viewsToKeep)
    {
        if (Zarvo::RootUI* root = RootUI()) {
            root->HideIgnore<T>(viewsToKeep);
        }
    }
    // Takes a cached view out of the cache and destroys it.
    template <typename T>
    void Delete(T* popup)
    {
        if (Zarvo::RootUI* root = RootUI()) {
            root->Delete<T>(popup);
        }
    }
    // The first view that is a T.
    template <typename T>
    T* Get(bool isInitOnScene = true)
    {
        Zarvo::RootUI* root = RootUI();
        return root != nullptr ? root->Get<T>(isInitOnScene) : nullptr;
    }
    std::optional<std::vector<engine::Ref<View>>> GetAll(bool isInitOnScene);
    // The showing flag of the view as the root lists it; false when it is not found.
    bool IsShowing(View* view);

    // On the root canvas, in this order: render mode, sorting order, sorting layer, pixel-perfect
    // flag, world camera.
    void SetCanvas(int32_t sortOrder = 0, std::string sortingLayerName = "Default",
        engine::RenderMode renderMode = engine::RenderMode::ScreenSpaceOverlay, bool pixelPerfect = false,
        engine::Camera* camera = nullptr);
    // The scaler's mode, constant scale factor and reference pixels per unit.
    void SetCanvasScaler(
        engine::CanvasScaler::ScaleMode scaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize,
        float scaleFactor = 1.0f, float referencePixelsPerUnit = 100.0f);
    // The scaler's mode, reference resolution (1920 x 1080 when none), match mode, match factor
    // and reference pixels per unit.
    void SetCanvasScaler(engine::CanvasScaler::ScaleMode scaleMode,
        std::optional<engine::Vector2> referenceResolution,
        engine::CanvasScaler::ScreenMatchMode screenMatchMode
        = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
        float matchWidthOrHeight = 0.0f, float referencePixelsPerUnit = 100.0f);
    // The same with the match factor chosen from the screen: 1 when width / height is above 0.65,
    // else 0, whatever `autoMatchForRatio` says.
    void SetCanvasScaler(engine::CanvasScaler::ScaleMode scaleMode,
        std::optional<engine::Vector2> referenceResolution,
        engine::CanvasScaler::ScreenMatchMode screenMatchMode, bool autoMatchForRatio,
        float referencePixelsPerUnit = 100.0f);
    // Sets the root scaler's match factor from the screen's shape and writes a "Ratio:" line: 0 on
    // tablets (sides less than 1.65 apart), else 1 when width / height is above 0.65, else 0. Run
    // by the root at its start-up.
    void SetupCanvasScaleForRatio();
    // True when the screen's longer side is less than 1.65 times its shorter one.
    static bool IsIpad();
    // Switch the root raycaster's option to ignore back-facing graphics on and off.
    void ShowRayCast();
    void HideRayCast();

private:
    void SetIgnoreReversedGraphics(bool value);

    engine::Ref<Zarvo::RootUI> _rootUI;
};

} // namespace Zarvo
