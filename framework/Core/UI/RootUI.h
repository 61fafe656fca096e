#pragma once
// The UI root of the first scene: the object with the root canvas, its scaler, the UI camera, the
// UI particle layer and the view container under which every view lives. The UI module finds it
// and initialises it at start-up; from then on every view operation goes through it.
//
// It keeps the view templates of the start-up configuration, the cache of the views made from them
// (lookups take the first that matches), the history of opened views and a queue of views that
// open one at a time, greatest priority first. Alerts are made fresh for each request and kept in
// none of these. Two kinds of class match are used: an exact one (Open, OpenAlert) and an is-a one
// that also takes derived classes (Get, OpenAddStack, HideIgnore, the cache test of Spawn).

#include "framework/Core/UI/AlertSetup.h"
#include "framework/Core/UI/AlertView.h"
#include "framework/Core/UI/View.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/boxed.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class Transform;
} // namespace engine

namespace Zarvo {

class ListViewSO;
class UIParticle;

class RootUI : public engine::Behaviour {
public:
    using Values = View::Values;

    // An open waiting for its turn.
    struct QueuedView {
        engine::Ref<View> view;
        Values data;
        bool hidePrevView = false;
        // Runs with the opened view; empty for untyped requests.
        engine::Action<View*> onOpened;
        // Set by the root: tells apart two entries of one view.
        uint64_t ticket = 0;
    };

    // Start-up: keeps the root across scene loads, makes the templates and preloaded views of the
    // configuration's view list, then sets up the UI particles and the canvas scaling.
    void Initialize();
    // The canvas and scaler values for the orientation: 1080 x 1920 matching the width in
    // portrait, 1920 x 1080 matching the height otherwise.
    void SetupCanvas();

    // Opens the cached view of exactly the class of `view` (made from its template when there is
    // none) and pushes it on the history; a showing one is only reopened without checkShowing.
    // With hidePrevView the top of the history is hidden first. Returns the view opened or found.
    View* Open(View* view, const Values& data = {}, bool hidePrevView = false, bool checkShowing = true);
    template <typename T>
    T* Open(const Values& data = {}, bool hidePrevView = false, bool checkShowing = true)
    {
        return static_cast<T*>(
            OpenOfClass(typeid(T), TypeName::Short(typeid(T)), data, hidePrevView, checkShowing, true));
    }
    template <typename T>
    T* TryOpen(const Values& data = {}, bool hidePrevView = false)
    {
        return Open<T>(data, hidePrevView, false);
    }
    // Queues an open of the view; the whole queue is then ordered by depth, deepest first.
    void OpenAddStack(View* view, const Values& data = {}, bool hidePrevView = false);
    // Queues an open of the cached view that is a T, made from a template when there is none.
    template <typename T>
    void OpenAddStack(const Values& data = {}, bool hidePrev = false, engine::Action<T*> onOpened = {})
    {
        View* view = Find(_listCacheView, Match::IsA<T>());
        if (view == nullptr) {
            View* found = Find(_listViewInit, Match::IsA<T>());
            view = found != nullptr ? SpawnViewCacheOf(found) : nullptr;
        }
        if (view == nullptr) {
            const std::string name = TypeName::Short(typeid(T));
            Logg::LogError(
                "[OpenAddStack<" + name + ">] Not found view template for type: " + name, enableLog);
            return;
        }
        engine::Action<View*> callback;
        if (onOpened) {
            callback = engine::Action<View*>(
                [onOpened](View* opened) { onOpened.Invoke(dynamic_cast<T*>(opened)); });
        }
        Enqueue(view, data, hidePrev, std::move(callback), false);
    }
    // Makes a fresh alert of exactly class T from its template and opens it with the setup.
    template <typename T>
    T* OpenAlert(const AlertSetup& setup)
    {
        return dynamic_cast<T*>(OpenAlertOfClass(typeid(T), TypeName::Short(typeid(T)), setup));
    }
    // Goes back one step in the history: pops the top (hiding it when asked) and opens the view
    // below without pushing it again.
    View* OpenPrevious(const Values& data = {}, bool isHidePrevPopup = false);

    // The first view that is a T: among the cache, or with isInitOnScene false among the templates
    // marked as initialised.
    template <typename T>
    T* Get(bool isInitOnScene = true)
    {
        return dynamic_cast<T*>(GetWhere(Match::IsA<T>(), TypeName::Short(typeid(T)), isInitOnScene));
    }
    View* Get(View* view, bool isInitOnScene);
    // That very view in the cache, with a line.
    View* Get(View* view);
    // The cache, or (isInitOnScene false) the templates marked as initialised; nothing when there
    // is none of those.
    std::optional<std::vector<engine::Ref<View>>> GetAll(bool isInitOnScene);

    // Hides one showing cached view.
    void Hide(View* view);
    // Hides every showing cached view; the history stays as it is.
    void HideAll();
    // Hides every showing cached view that is not a T.
    template <typename T>
    void HideIgnore()
    {
        HideCachedViews(Match::IsA<T>(), false, {}, "[View] view is null in HideIgnore");
    }
    // Hides every showing cached view that is a T and not among `viewsToKeep`.
    template <typename T>
    void HideIgnore(const std::vector<T*>& viewsToKeep)
    {
        HideCachedViews(Match::IsA<T>(), true,
            std::vector<const View*>(viewsToKeep.begin(), viewsToKeep.end()),
            "[View] view  is null in HideIgnore");
    }
    // Pops the view when it is on top of the history, then hides it.
    void Remove(View* view);
    // Pops and hides the top; with hidePrevView, then goes back once more (OpenPrevious).
    void Remove(bool hidePrevView);
    // Pops and hides the whole history.
    void RemoveAll();
    // Takes a cached view out of the cache, runs `action` and destroys the view's object; a view
    // that is not in the cache is left alone. The history keeps it.
    template <typename T>
    void Delete(T* view, engine::Action<> action = {})
    {
        DeleteView(view, std::move(action));
    }

    // Opens the cached T, or makes one from the template, which is returned unopened.
    template <typename T>
    T* Spawn(T* viewTemplate, const Values& data = {}, bool hidePrevView = false)
    {
        if (IsExist(Match::IsA<T>())) {
            return Open<T>(data, hidePrevView, true);
        }
        return static_cast<T*>(SpawnViewCacheOf(viewTemplate));
    }
    // The same with the template of the prefab at a resource path; a new view is always cached.
    template <typename T>
    T* Spawn(std::string_view path, const Values& data = {}, bool cache = true, bool hidePrevView = false)
    {
        static_cast<void>(cache);
        if (IsExist(Match::IsA<T>())) {
            return Open<T>(data, hidePrevView, true);
        }
        return dynamic_cast<T*>(SpawnFromResource(
            path, [](const engine::GameObject& prefab) -> View* { return prefab.GetComponent<T>(); }));
    }
    // Makes an inactive, initialised instance of the template under the view container and caches
    // it.
    template <typename T>
    T* SpawnViewCache(T* viewTemplate)
    {
        return static_cast<T*>(SpawnViewCacheOf(viewTemplate));
    }
    // The same for an alert, which is not cached.
    template <typename T>
    T* SpawnAlert(T* viewTemplate)
    {
        return static_cast<T*>(SpawnAlertOf(viewTemplate));
    }

    // The views among the container's children, in sibling order.
    static std::vector<View*> GetSortedChildPages(const engine::Transform* container);
    // The first index whose view is deeper than `depth`, searching the views as sorted by depth;
    // their count when none is.
    static int32_t FindInsertIndex(const std::vector<View*>& childViews, int32_t depth);

    // Writes the cache, the templates and the history (from the top) with their showing flags.
    void LogAllViews();

    const std::vector<engine::Ref<View>>& ListViewInit() const { return _listViewInit; }
    const std::vector<engine::Ref<View>>& ListCacheView() const { return _listCacheView; }
    // Bottom first: back() is the top.
    const std::vector<engine::Ref<View>>& ListViewHistory() const { return _viewHistory; }
    const std::vector<QueuedView>& QueuedViews() const { return _queuedViews; }
    bool IsProcessingQueue() const { return _isProcessingQueue; }
    engine::Camera* UICamera() const { return _uiCamera.get(); }
    engine::Canvas* Canvas() const { return _canvas.get(); }
    engine::CanvasScaler* CanvasScaler() const { return _canvasScaler.get(); }
    UIParticle* Particle() const { return _uiParticle.get(); }
    engine::Transform* ViewContainer() const { return _viewContainer.get(); }
    bool IsPortrait() const { return isPortrait; }
    void SetIsPortrait(bool value) { isPortrait = value; }
    bool EnableLog() const { return enableLog; }
    void SetEnableLog(bool value) { enableLog = value; }

    // Set in the scene.
    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<UIParticle> _uiParticle;
    engine::Ref<engine::Transform> _viewContainer;
    bool isPortrait = true;
    bool dontDestroyOnLoad = true;
    bool isUpdateRatioScaler = true;
    // The per-call switch of the root's log lines.
    bool enableLog = true;

private:
    // Which views a lookup takes, without allocating.
    struct Match {
        const void* argument = nullptr;
        bool (*test)(const void* subject, const View& view) = nullptr;

        bool operator()(const View& view) const { return test(argument, view); }
        template <typename T>
        static Match IsA()
        {
            return {nullptr,
                [](const void*, const View& view) { return dynamic_cast<const T*>(&view) != nullptr; }};
        }
        static Match Exactly(const std::type_info& type);
        static Match That(const View* view);
    };

    static View* Find(const std::vector<engine::Ref<View>>& views, Match match);
    bool IsExist(Match match) const;
    bool IsCached(const View* view) const;
    void Preload(const ListViewSO* list);
    View* SpawnViewCacheOf(View* viewTemplate);
    View* SpawnAlertOf(View* viewTemplate);
    View* SpawnCopy(View* viewTemplate, std::string_view line);
    View* SpawnFromResource(std::string_view path, View* (*templateOf)(const engine::GameObject&));
    View* OpenOfClass(const std::type_info& type, const std::string& className, const Values& data,
        bool hidePrevView, bool checkShowing, bool typed);
    View* OpenAlertOfClass(const std::type_info& type, const std::string& className, const AlertSetup& setup);
    View* GetWhere(Match match, const std::string& name, bool isInitOnScene);
    // Hides the showing views of a snapshot of the cache that are (ofKind) or are not of the kind
    // and not kept; a view that is gone writes `goneLine` and is skipped.
    void HideCachedViews(
        Match kind, bool ofKind, const std::vector<const View*>& keep, std::string_view goneLine);
    // The view's own Hide; a failure is written as the prefix and its message. False after one.
    bool HideReporting(View& view, std::string_view errorPrefix);
    void DeleteView(View* view, engine::Action<> action);
    void Enqueue(
        View* view, const Values& data, bool hidePrevView, engine::Action<View*> onOpened, bool reorder);
    engine::Routine ProcessQueue();
    // Initialises the root's UI particles, when it has them.
    void InitParticle();
    // Has the UI module set the scaler's match factor for the screen's shape (nothing without it).
    void UpdateRatioScaler();

    std::vector<engine::Ref<View>> _listViewInit;
    std::vector<engine::Ref<View>> _listCacheView;
    std::vector<engine::Ref<View>> _viewHistory;
    std::vector<QueuedView> _queuedViews;
    bool _isProcessingQueue = false;
    uint64_t nextTicket_ = 0;
};

} // namespace Zarvo
