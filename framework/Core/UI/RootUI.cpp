/*
 * Spawns, opens, hides and destroys the views under one container. Initialize has to run before
 * views are opened by class, since it fills the template list they are spawned from. A view passes
 * from its template through SpawnCopy into the cache, and joins the history when it is opened.
 * Requests that must wait go into the queue, which one ProcessQueue routine works off over many
 * frames. Entries in these lists can turn empty when a view is destroyed, so they are tested
 * before use. Views are handed the root and may change the lists while being called, so HideAll
 * and HideCachedViews loop over copies.
 */
#include "framework/Core/UI/RootUI.h"

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/UI/ListViewSO.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/View/GUI/UIParticle.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/text.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

namespace Zarvo {

namespace {

// Prefers the scene object's name and falls back on the view's own when it has no object.
std::string NameOf(const View& view)
{
    return view.gameObject() != nullptr ? view.gameObject()->name() : view.name();
}

} // namespace

// Keeping only the address of the type_info is enough, as such objects live until the program
// ends. typeid on the view reference gives its run-time class, so a derived view does not match
// its base.
RootUI::Match RootUI::Match::Exactly(const std::type_info& type)
{
    return {&type, [](const void* subject, const View& view) {
                return typeid(view) == *static_cast<const std::type_info*>(subject);
            }};
}

// Compares addresses, so a copy never matches its template, and a null `view` matches nothing.
RootUI::Match RootUI::Match::That(const View* view)
{
    return {view, [](const void* subject, const View& candidate) { return &candidate == subject; }};
}

// Empty entries are passed over, so a match is never run on a destroyed view. With several matches
// the earliest in the list wins.
View* RootUI::Find(const std::vector<engine::Ref<View>>& views, Match match)
{
    for (const auto& entry : views) {
        if (View* view = entry.get(); view != nullptr && match(*view)) {
            return view;
        }
    }
    return nullptr;
}

bool RootUI::IsExist(Match match) const
{
    return Find(_listCacheView, match) != nullptr;
}

bool RootUI::IsCached(const View* view) const
{
    return view != nullptr && Find(_listCacheView, Match::That(view)) != nullptr;
}

void RootUI::Initialize()
{
    if (dontDestroyOnLoad) {
        engine::SceneManager::DontDestroyOnLoad(gameObject());
    }
    // Without a Main or its configuration, the templates and particles are skipped, but the canvas
    // scaling below is still attempted.
    const Main* main = engine::Object::FindObjectOfType<Main>();
    const ConfigInit* config = main != nullptr ? main->configInit.get() : nullptr;
    if (config != nullptr && config->data.listViewS0) {
        Preload(config->data.listViewS0.get());
    }
    if (config != nullptr && config->data.uiParticleSO) {
        InitParticle();
    }
    if (isUpdateRatioScaler) {
        UpdateRatioScaler();
    }
}

void RootUI::InitParticle()
{
    if (UIParticle* particle = _uiParticle.get()) {
        particle->Initialize();
    }
}

void RootUI::UpdateRatioScaler()
{
    if (UIManager* ui = Main::UI()) {
        ui->SetupCanvasScaleForRatio();
    }
}

void RootUI::Preload(const ListViewSO* list)
{
    if (list == nullptr) {
        Logg::LogError("[View] is null", enableLog);
        return;
    }
    // The template list is completed before the first spawn, so a view whose Initialize asks the
    // root for another class can find templates that come later in the asset.
    _listViewInit.clear();
    for (const DataViewUI& entry : list->Views()) {
        _listViewInit.push_back(entry.view);
    }
    // Indexing with a fresh size check keeps the loop valid even if a spawned view's Initialize
    // changes the template list.
    for (size_t i = 0; i < _listViewInit.size(); ++i) {
        if (View* viewTemplate = _listViewInit[i].get();
            viewTemplate != nullptr && viewTemplate->isPreloadSpawn) {
            SpawnViewCacheOf(viewTemplate);
        }
    }
}

View* RootUI::SpawnCopy(View* viewTemplate, std::string_view line)
{
    if (viewTemplate == nullptr) {
        return nullptr;
    }
    View* view = engine::Object::Instantiate(viewTemplate, _viewContainer.get());
    if (view == nullptr) {
        return nullptr;
    }
    // The copy is switched off before Initialize runs and stays unopened; showing it is left to a
    // later Open. Position and scale are set afterwards, so values that Initialize gives them are
    // overwritten.
    view->gameObject()->SetActive(false);
    view->Initialize(this);
    view->transform()->SetLocalPosition(engine::Vector3::zero);
    view->transform()->SetLocalScale(engine::Vector3::one);
    Logg::Log(std::string(line) + NameOf(*view), enableLog);
    return view;
}

// Does not look for an existing view of the class. Two calls with one template cache two copies,
// and class lookups then return the first, so callers wanting one instance test the cache
// beforehand.
View* RootUI::SpawnViewCacheOf(View* viewTemplate)
{
    View* view = SpawnCopy(viewTemplate, "[View] Spawn view: ");
    if (view != nullptr && !IsCached(view)) {
        _listCacheView.emplace_back(view);
    }
    return view;
}

View* RootUI::SpawnAlertOf(View* viewTemplate)
{
    return SpawnCopy(viewTemplate, "[View] Spawn Alert view: ");
}

View* RootUI::SpawnFromResource(std::string_view path, View* (*templateOf)(const engine::GameObject&))
{
    const auto* prefab = engine::Resources::Load<engine::GameObject>(path);
    View* viewTemplate = prefab != nullptr ? templateOf(*prefab) : nullptr;
    // A prefab that fails to load and one without the wanted component end in the same error,
    // which is written whatever enableLog says.
    if (viewTemplate == nullptr) {
        Logg::LogError("[View] Can't find popup with path: " + std::string(path), true);
        return nullptr;
    }
    return SpawnViewCacheOf(viewTemplate);
}

View* RootUI::Open(View* view, const Values& data, bool hidePrevView, bool checkShowing)
{
    if (view == nullptr) {
        Logg::LogError("[View] Can't find view template for type: ", enableLog);
        return nullptr;
    }
    // The argument only supplies its run-time class. The view opened is the first cached one of
    // that class, which may be another instance than the one passed in.
    return OpenOfClass(typeid(*view), TypeName::ShortOf(*view), data, hidePrevView, checkShowing, false);
}

View* RootUI::OpenOfClass(const std::type_info& type, const std::string& className, const Values& data,
    bool hidePrevView, bool checkShowing, bool typed)
{
    View* view = Find(_listCacheView, Match::Exactly(type));
    // Runs before the template lookup, so the top is hidden even when the open then fails. It
    // keeps its place in the history, where OpenPrevious can return to it.
    if (hidePrevView && !_viewHistory.empty()) {
        if (View* top = _viewHistory.back().get()) {
            top->Hide();
        }
    }
    if (view == nullptr) {
        View* viewTemplate = Find(_listViewInit, Match::Exactly(type));
        if (viewTemplate == nullptr) {
            Logg::LogError("[View] Can't find view template for type: " + className, enableLog);
            return nullptr;
        }
        view = SpawnViewCacheOf(viewTemplate);
        if (view == nullptr) {
            return nullptr;
        }
    }
    // A showing view with checkShowing on is neither reopened nor pushed. In the other cases it is
    // pushed again even if already in the history, so one view can occupy several entries.
    if (!view->IsShowing() || !checkShowing) {
        view->Open(data);
        _viewHistory.emplace_back(view);
        Logg::Log("[View] Opened view: " + NameOf(*view), enableLog);
    } else {
        Logg::Log(
            (typed ? "[View] Opened view: " : "[View] Opened view IsShowing: ") + NameOf(*view), enableLog);
    }
    return view;
}

void RootUI::OpenAddStack(View* view, const Values& data, bool hidePrevView)
{
    Enqueue(view, data, hidePrevView, {}, true);
}

void RootUI::Enqueue(
    View* view, const Values& data, bool hidePrevView, engine::Action<View*> onOpened, bool reorder)
{
    // The increment comes first, so tickets start at 1 and 0 remains the mark of an entry that was
    // not queued.
    _queuedViews.push_back(QueuedView{view, data, hidePrevView, std::move(onOpened), ++nextTicket_});
    if (reorder) {
        // Deepest first; entries of equal depth keep their order.
        std::stable_sort(
            _queuedViews.begin(), _queuedViews.end(), [](const QueuedView& a, const QueuedView& b) {
                const int32_t depthA = a.view ? a.view->depth : std::numeric_limits<int32_t>::min();
                const int32_t depthB = b.view ? b.view->depth : std::numeric_limits<int32_t>::min();
                return depthA > depthB;
            });
    }
    // A running routine picks up the new entry by itself; starting a second one would let two
    // queued views open at the same time.
    if (!_isProcessingQueue) {
        StartRoutine(ProcessQueue());
    }
}

// Each pass drops dead entries, picks one view, opens it and waits until it is hidden or
// destroyed. The entry stays in the queue during that wait.
engine::Routine RootUI::ProcessQueue()
{
    _isProcessingQueue = true;
    for (;;) {
        // An entry whose view is gone can never open: it leaves the queue.
        const size_t before = _queuedViews.size();
        std::erase_if(_queuedViews, [](const QueuedView& entry) { return !entry.view; });
        if (_queuedViews.size() != before) {
            Logg::LogWarning("[View] Queued view was destroyed and left the queue", enableLog);
        }
        if (_queuedViews.empty()) {
            // No suspension lies between the empty test and this reset, so a request queued later
            // finds the flag down and starts a new routine.
            _isProcessingQueue = false;
            co_return;
        }
        const QueuedView* chosen = nullptr;
        for (const QueuedView& entry : _queuedViews) {
            const View* view = entry.view.get();
            // The strict comparison leaves ties to the entry nearer the front: priorities 1, 3, 3
            // choose the second. Depth order therefore decides only between equal priorities.
            // Views that are already showing are passed over.
            if (!view->IsShowing() && (chosen == nullptr || view->Priority() > chosen->view->Priority())) {
                chosen = &entry;
            }
        }
        // Each remaining view is already showing, so the choice is made again next frame.
        if (chosen == nullptr) {
            co_await engine::NextFrame{};
            continue;
        }
        // A copy is needed because Open, the callback or a later frame can add to or sort the
        // queue, which would leave `chosen` pointing at a moved or freed entry.
        const QueuedView entry = *chosen;
        View* opened = Open(entry.view.get(), entry.data, entry.hidePrevView, true);
        // The callback also runs after a failed open and then receives null.
        if (entry.onOpened) {
            entry.onOpened.Invoke(opened);
        }
        // Watches the queued view itself. If it did not open, the loop ends at once and the entry
        // is dropped.
        while (entry.view && entry.view->IsShowing()) {
            co_await engine::NextFrame{};
        }
        // Found by ticket, as positions may have shifted during the wait and the same view may be
        // queued twice.
        std::erase_if(
            _queuedViews, [&entry](const QueuedView& queued) { return queued.ticket == entry.ticket; });
    }
}

View* RootUI::OpenAlertOfClass(
    const std::type_info& type, const std::string& className, const AlertSetup& setup)
{
    View* viewTemplate = Find(_listViewInit, Match::Exactly(type));
    if (viewTemplate == nullptr) {
        Logg::LogError("[View] Can't find view template for type: " + className, enableLog);
        return nullptr;
    }
    View* alert = SpawnAlertOf(viewTemplate);
    if (alert == nullptr) {
        return nullptr;
    }
    // The setup is copied into shared storage, so the alert does not depend on the caller's object
    // staying alive. The alert enters neither cache nor history, which leaves the returned pointer
    // as the caller's handle on it.
    alert->Open({engine::Boxed(std::make_shared<AlertSetup>(setup))});
    Logg::Log("[View] Opened view: " + NameOf(*alert), enableLog);
    return alert;
}

View* RootUI::OpenPrevious(const Values& data, bool isHidePrevPopup)
{
    // Going back takes two entries: with A, B the call pops B, opens A and leaves A alone in the
    // history. With fewer, the history is left untouched.
    if (_viewHistory.size() < 2) {
        Logg::LogWarning("[View] No previous view to open", enableLog);
        return nullptr;
    }
    // Copied because pop_back destroys the element. Popping first means that code run by the hide
    // already sees the shortened history.
    const engine::Ref<View> current = _viewHistory.back();
    _viewHistory.pop_back();
    if (View* view = current.get(); isHidePrevPopup && view != nullptr) {
        HideReporting(*view, "[View] Error hiding current view: ");
    }
    // Tested for emptiness again, since the hide above may have changed the history.
    View* previous = _viewHistory.empty() ? nullptr : _viewHistory.back().get();
    if (previous == nullptr) {
        Logg::LogWarning("[View] Previous view is null or destroyed", enableLog);
        return nullptr;
    }
    previous->Open(data);
    Logg::Log("[View] Opened previous view: " + NameOf(*previous), enableLog);
    return previous;
}

std::optional<std::vector<engine::Ref<View>>> RootUI::GetAll(bool isInitOnScene)
{
    if (isInitOnScene) {
        // Returned as it is, so it may be empty or contain dead entries; only the template branch
        // gives nullopt.
        return _listCacheView;
    }
    std::vector<engine::Ref<View>> marked;
    for (const auto& entry : _listViewInit) {
        if (const View* view = entry.get(); view != nullptr && view->isInitOnScene) {
            marked.push_back(entry);
        }
    }
    if (marked.empty()) {
        Logg::LogError("[View] Can't find any view", enableLog);
        return std::nullopt;
    }
    Logg::LogFormat(
        "[View] Found {0} views", enableLog, {engine::Boxed(static_cast<int32_t>(marked.size()))});
    return marked;
}

View* RootUI::GetWhere(Match match, const std::string& name, bool isInitOnScene)
{
    View* view = nullptr;
    if (isInitOnScene) {
        view = Find(_listCacheView, match); // the cache itself, without a copy
    } else if (const auto all = GetAll(false)) {
        view = Find(*all, match);
    }
    if (view == nullptr) {
        Logg::LogError("[View] Can't find view: " + name, enableLog);
        return nullptr;
    }
    // Templates were already filtered by this flag in GetAll, so the line can appear only for a
    // cached view. The view is returned all the same.
    if (!view->isInitOnScene) {
        Logg::LogError("[View] " + name + " is not init on scene", enableLog);
    }
    return view;
}

View* RootUI::Get(View* view, bool isInitOnScene)
{
    const std::string name = view != nullptr ? NameOf(*view) : std::string();
    return GetWhere(Match::That(view), name, isInitOnScene);
}

View* RootUI::Get(View* view)
{
    if (!IsCached(view)) {
        Logg::LogError(
            "[View] Can't find view: " + (view != nullptr ? NameOf(*view) : std::string()), enableLog);
        return nullptr;
    }
    Logg::LogFormat("[View] Found view: {0} is showing {1}", enableLog,
        {engine::Boxed(NameOf(*view)), engine::Boxed(view->IsShowing())});
    return view;
}

bool RootUI::HideReporting(View& view, std::string_view errorPrefix)
{
    // Catching here lets the loops that hide several views carry on after one fails. Exceptions
    // not derived from std::exception still pass through.
    try {
        view.Hide();
        return true;
    } catch (const std::exception& error) {
        Logg::LogError(std::string(errorPrefix) + error.what(), enableLog);
        return false;
    }
}

void RootUI::Hide(View* view)
{
    // Alerts are never cached by the root, so one passed here is refused with this error.
    if (!IsCached(view)) {
        Logg::LogError("[View] Can't hide: invalid view", enableLog);
        return;
    }
    if (!view->IsShowing()) {
        Logg::Log("[View] Can't hide: " + NameOf(*view) + " is not showing", enableLog);
        return;
    }
    HideReporting(*view, "[View] Hide failed: " + NameOf(*view) + " - ");
}

void RootUI::HideAll()
{
    std::vector<engine::Ref<View>> showing;
    for (const auto& entry : _listCacheView) {
        // Empty entries are collected too, so that the second loop can report them and clear them
        // from the cache.
        if (!entry || entry->IsShowing()) {
            showing.push_back(entry);
        }
    }
    for (const auto& entry : showing) {
        View* view = entry.get();
        if (view == nullptr) {
            Logg::LogError("[View] view is null in HideAll", enableLog);
            // Clears every empty entry at once; further ones in the copy only add their error
            // line.
            std::erase_if(_listCacheView, [](const engine::Ref<View>& cached) { return !cached; });
            continue;
        }
        HideReporting(*view, "[View] Error hiding view: ");
    }
}

void RootUI::HideCachedViews(
    Match kind, bool ofKind, const std::vector<const View*>& keep, std::string_view goneLine)
{
    const std::vector<engine::Ref<View>> snapshot = _listCacheView;
    for (const auto& entry : snapshot) {
        View* view = entry.get();
        if (view == nullptr) {
            Logg::Log(goneLine, enableLog);
            continue;
        }
        // HideIgnore without a list passes ofKind false, which skips the T views and hides the
        // others. With a list it passes true, so T views missing from `keep` are hidden. IsShowing
        // is read at each view's turn, so one already hidden by an earlier step is skipped.
        if (kind(*view) != ofKind || std::find(keep.begin(), keep.end(), view) != keep.end()
            || !view->IsShowing()) {
            continue;
        }
        HideReporting(*view, "[View] Error hiding view " + NameOf(*view) + ": ");
    }
}

void RootUI::Remove(View* view)
{
    if (view == nullptr || _viewHistory.empty()) {
        return;
    }
    // Only the top can be removed, which keeps the order of the views beneath it intact.
    if (_viewHistory.back().get() != view) {
        Logg::LogWarning("[View] Can't remove " + NameOf(*view) + ": not on top of history", enableLog);
        return;
    }
    _viewHistory.pop_back();
    Hide(view);
}

void RootUI::Remove(bool hidePrevView)
{
    if (_viewHistory.empty()) {
        return;
    }
    const engine::Ref<View> top = _viewHistory.back();
    _viewHistory.pop_back();
    if (View* view = top.get()) {
        view->Hide();
    }
    if (hidePrevView) {
        // With A, B, C and hidePrevView set, C is popped and hidden, then OpenPrevious pops B
        // without hiding it and opens A. With only A, B it finds one entry left and just warns.
        OpenPrevious({}, false);
    }
}

void RootUI::RemoveAll()
{
    while (!_viewHistory.empty()) {
        const engine::Ref<View> top = _viewHistory.back();
        // Popping before hiding shortens the history on each pass even when the hide fails.
        _viewHistory.pop_back();
        View* view = top.get();
        if (view == nullptr) {
            Logg::LogWarning("[View] curView null view", enableLog);
            continue;
        }
        HideReporting(*view, "[View] Error hiding popped view: ");
    }
}

void RootUI::DeleteView(View* view, engine::Action<> action)
{
    if (!IsCached(view)) {
        return;
    }
    Logg::Log("[View] Delete view: " + NameOf(*view), enableLog);
    // Leaves the cache before the action runs, so a lookup made by the action cannot return the
    // view about to be destroyed.
    std::erase_if(_listCacheView, [view](const engine::Ref<View>& cached) { return cached.get() == view; });
    action.Invoke();
    engine::Object::Destroy(view->gameObject());
}

// Nothing is sorted here: the result is in depth order only if the siblings are. Children without
// a View are left out, so an index in the result can differ from the sibling index.
std::vector<View*> RootUI::GetSortedChildPages(const engine::Transform* container)
{
    std::vector<View*> views;
    if (container == nullptr) {
        return views;
    }
    for (int32_t i = 0; i < container->childCount(); ++i) {
        if (View* view = container->GetChild(i)->gameObject()->GetComponent<View>()) {
            views.push_back(view);
        }
    }
    return views;
}

// Needs non-null views in ascending depth. For depths 1, 3, 3, 7 and depth 3, the probes at 1 and
// 2 move lo up to 3, where 7 is deeper, giving 3: a new view goes after its equals. An empty list
// gives 0.
int32_t RootUI::FindInsertIndex(const std::vector<View*>& childViews, int32_t depth)
{
    const int32_t count = static_cast<int32_t>(childViews.size());
    int32_t lo = 0;
    int32_t hi = count - 1;
    int32_t candidate = count;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        if (childViews[static_cast<size_t>(mid)]->depth > depth) {
            candidate = mid;
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return candidate;
}

// Writes regardless of enableLog. Empty entries appear with a blank name and as not showing.
void RootUI::LogAllViews()
{
    const auto writeList = [](const std::vector<engine::Ref<View>>& views, bool fromTop) {
        Logg::LogFormat("[View] Total views: {0}", true, {engine::Boxed(static_cast<int32_t>(views.size()))});
        for (size_t i = 0; i < views.size(); ++i) {
            const View* view = views[fromTop ? views.size() - 1 - i : i].get();
            Logg::LogFormat("[View] View: {0} - IsShowing: {1}", true,
                {engine::Boxed(view != nullptr ? NameOf(*view) : std::string()),
                    engine::Boxed(view != nullptr && view->IsShowing())});
        }
    };
    writeList(_listCacheView, false);
    writeList(_listViewInit, false);
    writeList(_viewHistory, true);
}

// Initialize does not call this, and SetIsPortrait only stores the flag, so a changed orientation
// takes effect at the next call. A missing canvas does not keep the scaler from being set.
void RootUI::SetupCanvas()
{
    if (engine::Canvas* canvas = _canvas.get()) {
        canvas->SetReferencePixelsPerUnit(100.0f);
    }
    engine::CanvasScaler* scaler = _canvasScaler.get();
    if (scaler == nullptr) {
        return;
    }
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    if (isPortrait) {
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        scaler->SetMatchWidthOrHeight(0.0f);
    } else {
        scaler->SetReferenceResolution({1920.0f, 1080.0f});
        scaler->SetMatchWidthOrHeight(1.0f);
    }
}

} // namespace Zarvo
