#pragma once
// The base of every screen and popup. A view lives under the view container of the UI root, which
// makes it from its template, initialises it once and opens, hides and deletes it on request. It
// owns its showing state, its one-shot open and close callbacks, its place in the container's
// drawing order (its depth) and the hand-over to its optional transition.
//
// Screens derive from it and override Initialize (base first, then their bindings), Open (base
// first) and Hide (calling the base); they read the values passed to Open from Data().

#include "framework/Core/UI/IReferenceHolder.h"

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/boxed.h"
#include "engine/core/enum_names.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Zarvo {

class RootUI;
class UITransition;

// Describes a view; nothing in the view system branches on it.
enum class EViewType : int32_t {
    None = 0,
    Popup = 1,
    Overlay = 2,
    Screen = 3,
};
LANESPLIT_ENUM_NAMES(EViewType, None, Popup, Overlay, Screen)

class View : public engine::Behaviour {
public:
    using Values = std::vector<engine::Boxed>;

    View() = default;
    View(const View&) = default;
    ~View() override;

    // Once per instance, by the root right after it made the instance: keeps the root, sets up the
    // transition and places the view for its depth.
    virtual void Initialize(RootUI* rootUI);
    // Passes the values to SetData and, unless the view is showing, shows it: the object is
    // activated, the opening transition plays and OnOpened runs at its end. Opening a view whose
    // closing transition still runs finishes that hide first (OnClosed runs).
    virtual void Open(const Values& data = {});
    // Keeps a non-empty array in Data(); an empty one keeps the previous data, with a line.
    virtual void SetData(const Values& data);
    // Hides a showing view: the closing transition plays, then OnClosed runs, the object is
    // deactivated and, with isRemoveOnHide, the root deletes the view.
    virtual void Hide();
    // Asks the root to delete this view (nothing when it is not in the root's cache).
    virtual void Delete();
    // Hides without the closing transition, without OnClosed and without isRemoveOnHide.
    void CloseImmediately();
    // Sets viewType and places the view for `depth`, which is not stored.
    void SetDepth(EViewType viewType, int32_t depth);

    // The reference holder's object bound to `name` as a T; `isTry` silences the "Miss Ref" line.
    template <typename T>
    T* GetRef(std::string_view name, bool isTry = false)
    {
        return IReferenceHolder::GetRefFrom<T>(ReferenceHolderOrReport(), name, isTry);
    }
    void IterateRefs(const IReferenceHolder::Visitor& func);
    // Gets or adds a UITransition on the object and keeps it.
    void AddUITransition();
    // Gives the object a MonoReferenceHolder unless it has a holder.
    void AddBindRef();

    const Values& Data() const { return data; }
    // The property Data's setter (SetData is the view's virtual operation): stores the values and
    // writes them in a "[DebugData]" line.
    void AssignData(Values values);
    int32_t Priority() const { return _priority; }
    bool IsShowing() const { return _isShowing; }
    // The transition on the object; looked up again while it is missing.
    Zarvo::UITransition* UITransition();
    // Looked up on the object at the first read, then kept.
    IReferenceHolder* ReferenceHolder();
    Zarvo::RootUI* Root() const;
    // The depth recorded when the view was initialised.
    int32_t InitialDepth() const { return _depth; }

    EViewType viewType = EViewType::Popup;
    // The drawing layer among the container's views: deeper views are drawn above.
    int32_t depth = 0;
    // Among queued views the greatest priority opens first.
    int32_t _priority = 0;
    bool isAddToViewManager = true;
    // The root makes an instance of the template at start-up.
    bool isPreloadSpawn = true;
    bool isRemoveOnHide = false;
    bool isInitOnScene = false;
    // One-shot: each runs at the end of the next open (hide) and is then cleared.
    engine::Event<> OnOpened;
    engine::Event<> OnClosed;

protected:
    Values data;

private:
    // Places the view among the container's views for a depth (see RootUI::FindInsertIndex).
    void PlaceForDepth(int32_t forDepth);
    void FinishOpen();
    // The end of a hide: OnClosed, the object deactivated and the removal, unless the view is
    // being opened again.
    void FinishHide(bool reopening);
    IReferenceHolder* ReferenceHolderOrReport();

    int32_t _depth = 0;
    bool _isShowing = false;
    engine::Ref<Zarvo::UITransition> _uiTransition;
    engine::Ref<IReferenceHolder> referenceHolder;
    engine::Ref<Zarvo::RootUI> _rootUI;
    // Counts opens and hides, so that a transition's completion that is no longer current (a
    // closing clip still waiting when the view was opened again) is ignored.
    uint32_t transitionId_ = 0;
    // A hide whose closing transition has not finished yet.
    bool hidePending_ = false;
};

} // namespace Zarvo
