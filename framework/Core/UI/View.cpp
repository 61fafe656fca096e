/*
 * Showing and hiding a view each happen in two steps: Open and Hide change the state and start the
 * transition, and FinishOpen and FinishHide run the one-shot callbacks when it ends, or at once
 * without a transition. The steps are tied together by transitionId_, which each open, hide and
 * immediate close raises so that a callback from an earlier transition is ignored. Initialize must
 * run first, because Open refuses to work without the root. Drawing order is handled apart from
 * this, by moving the view among the container's children.
 */
#include "framework/Core/UI/View.h"

#include "framework/Core/UI/MonoReferenceHolder.h"
#include "framework/Core/UI/RootUI.h"
#include "framework/Core/UI/UITransition.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Extentions/ComponentExtensions.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/game_object.h"
#include "engine/core/text.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace Zarvo {

namespace {

// The class name of a boxed item, as the data line shows it.
std::string ItemClassName(const engine::Boxed& item)
{
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                return "Boolean";
            } else if constexpr (std::is_same_v<T, int32_t>) {
                return "Int32";
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return "Int64";
            } else if constexpr (std::is_same_v<T, float>) {
                return "Single";
            } else if constexpr (std::is_same_v<T, double>) {
                return "Double";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return "String";
            } else if constexpr (std::is_same_v<T, engine::Vector2>) {
                return "Vector2";
            } else if constexpr (std::is_same_v<T, engine::Vector3>) {
                return "Vector3";
            } else if constexpr (std::is_same_v<T, engine::Vector4>) {
                return "Vector4";
            } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
                return "Quaternion";
            } else if constexpr (std::is_same_v<T, engine::Color>) {
                return "Color";
            } else if constexpr (std::is_same_v<T, engine::Ref<engine::Object>>) {
                return value ? TypeName::ShortOf(*value.get()) : std::string();
            } else {
                return {};
            }
        },
        item.value());
}

// Runs a one-shot callback list: it is emptied first, so that what the callbacks set up goes with
// the next run.
void RunOnce(engine::Event<>& callbacks)
{
    // A moved-from list need not be empty, hence the Clear. Invoking a local also means that a
    // callback adding to the member list does not change the list being run.
    const engine::Event<> pending = std::move(callbacks);
    callbacks.Clear();
    pending.Invoke();
}

} // namespace

View::~View() = default;

void View::Initialize(RootUI* rootUI)
{
    if (isInitOnScene) {
        return;
    }
    isInitOnScene = true;
    _rootUI = rootUI;
    _uiTransition = GetComponent<Zarvo::UITransition>();
    if (Zarvo::UITransition* transition = _uiTransition.get()) {
        transition->Initialize();
    }
    if (!_rootUI) {
        Logg::LogError("[View] RootUI is still null after initialization.");
    }
    _depth = depth;
    PlaceForDepth(depth);
}

void View::Open(const Values& values)
{
    if (!_rootUI) {
        Logg::LogError(
            "[View] View Manager is null. Ensure that the View has been initialized before calling Open.");
        return;
    }
    const bool wasShowing = _isShowing;
    if (wasShowing) {
        Logg::LogWarning("[View] View is already showing");
    }
    // Comes before the showing check, so opening a view already on screen refreshes its values but
    // plays no transition and leaves OnOpened waiting.
    SetData(values);
    if (wasShowing) {
        return;
    }
    if (hidePending_) {
        // Passing true keeps the root from deleting the view under isRemoveOnHide, since this call
        // goes on to show it.
        FinishHide(true);
        if (_isShowing) {
            return; // OnClosed opened the view already
        }
    }
    // If the hide took id 4, this open takes 5, and a closing clip that ends later compares 4 with
    // 5 and does nothing.
    const uint32_t id = ++transitionId_;
    // Set before the transition starts, because a transition of type None calls back inside
    // OpenTrans, and an OnOpened callback may then call Hide, which does nothing unless the view
    // is showing.
    _isShowing = true;
    gameObject()->SetActive(true);
    // _depth keeps the value from Initialize, so a view set up at 0 and later given depth 5 is
    // placed again at each opening.
    if (depth != _depth) {
        PlaceForDepth(depth);
    }
    if (Zarvo::UITransition* transition = _uiTransition.get()) {
        transition->OpenTrans(engine::Action<>([view = engine::Ref<View>(this), id] {
            if (View* opened = view.get(); opened != nullptr && opened->transitionId_ == id) {
                opened->FinishOpen();
            }
        }));
    } else {
        FinishOpen();
    }
}

void View::FinishOpen()
{
    RunOnce(OnOpened);
}

void View::SetData(const Values& values)
{
    if (values.empty()) {
        Logg::Log("[SetData] No data passed to " + TypeName::ShortOf(*this));
        return;
    }
    data = values;
}

void View::AssignData(Values values)
{
    data = std::move(values);
    std::string line = "[DebugData] " + TypeName::ShortOf(*this) + " received data: [";
    for (size_t i = 0; i < data.size(); ++i) {
        if (i > 0) {
            line += ", ";
        }
        const engine::Boxed& item = data[i];
        // For the values 7 and null the line ends in [Int32(7), null]. Unlike SetData, this method
        // also stores an empty list.
        line += item.IsNull() ? std::string("null") : ItemClassName(item) + "(" + item.ToString() + ")";
    }
    line += "]";
    Logg::Log(line);
}

void View::Hide()
{
    if (!_isShowing) {
        return;
    }
    _isShowing = false;
    Logg::Log("[View] Hide " + gameObject()->name() + " is showing "
        + std::string(engine::BoolToString(_isShowing)));
    // The new id makes an opening still in progress stale: its OnOpened callbacks do not run now
    // and stay for a later open.
    const uint32_t id = ++transitionId_;
    // Must precede CloseTrans, which may call back before it returns; the callback ignores a hide
    // that is not pending.
    hidePending_ = true;
    if (Zarvo::UITransition* transition = _uiTransition.get()) {
        transition->CloseTrans(engine::Action<>([view = engine::Ref<View>(this), id] {
            if (View* hidden = view.get();
                hidden != nullptr && hidden->transitionId_ == id && hidden->hidePending_) {
                hidden->FinishHide(false);
            }
        }));
    } else {
        FinishHide(false);
    }
}

void View::FinishHide(bool reopening)
{
    // Cleared before OnClosed runs: a callback that calls Open would otherwise find the hide still
    // pending and finish it a second time.
    hidePending_ = false;
    RunOnce(OnClosed);
    if (_isShowing) {
        return; // OnClosed opened the view again
    }
    gameObject()->SetActive(false);
    if (isRemoveOnHide && !reopening) {
        if (RootUI* root = _rootUI.get()) {
            root->Delete<View>(this);
        }
    }
}

void View::CloseImmediately()
{
    _isShowing = false;
    // Makes a callback still outstanding stale. OnClosed is not emptied here, so its callbacks
    // wait for the end of a later hide.
    ++transitionId_;
    hidePending_ = false;
    if (Zarvo::UITransition* transition = _uiTransition.get()) {
        transition->AnyClose({});
    }
    gameObject()->SetActive(false);
}

void View::Delete()
{
    if (RootUI* root = _rootUI.get()) {
        root->Delete<View>(this);
    }
}

void View::SetDepth(EViewType type, int32_t forDepth)
{
    viewType = type;
    // The depth field is left alone, so a later Open that finds it different from _depth places
    // the view by that field again.
    PlaceForDepth(forDepth);
}

void View::PlaceForDepth(int32_t forDepth)
{
    const RootUI* root = _rootUI.get();
    engine::Transform* container = root != nullptr ? root->ViewContainer() : nullptr;
    if (container == nullptr || transform()->parent() != container) {
        return;
    }
    std::vector<View*> views = RootUI::GetSortedChildPages(container);
    // The view is placed among the others; where it stands now says nothing about its depth.
    std::erase(views, this);
    const int32_t index = RootUI::FindInsertIndex(views, forDepth);
    if (index >= static_cast<int32_t>(views.size())) {
        return; // no view is deeper: the view keeps its place
    }
    // Just before the first deeper view, counting every child of the container.
    int32_t sibling = views[static_cast<size_t>(index)]->transform()->GetSiblingIndex();
    // Taking the view out from in front shifts the deeper one down by one. With children A, B, C,
    // D, moving A before D at index 3 needs index 2, which gives B, C, A, D. A view standing
    // behind D uses index 3 unchanged.
    if (transform()->GetSiblingIndex() < sibling) {
        --sibling;
    }
    transform()->SetSiblingIndex(sibling);
}

void View::IterateRefs(const IReferenceHolder::Visitor& func)
{
    if (IReferenceHolder* holder = ReferenceHolderOrReport()) {
        holder->Foreach(func);
    }
}

void View::AddUITransition()
{
    _uiTransition = ComponentExtensions::GetOrAdd<Zarvo::UITransition>(gameObject());
}

void View::AddBindRef()
{
    MonoReferenceHolder::AddBindRef(gameObject());
}

Zarvo::UITransition* View::UITransition()
{
    if (!_uiTransition) {
        _uiTransition = GetComponent<Zarvo::UITransition>();
    }
    return _uiTransition.get();
}

IReferenceHolder* View::ReferenceHolder()
{
    if (!referenceHolder) {
        referenceHolder = IReferenceHolder::FindOn(gameObject());
    }
    return referenceHolder.get();
}

IReferenceHolder* View::ReferenceHolderOrReport()
{
    // GetRef and IterateRefs come through here, while ReferenceHolder itself returns null
    // silently. A failed lookup is not remembered, so the next call searches the object again and
    // finds a holder added in between.
    IReferenceHolder* holder = ReferenceHolder();
    if (holder == nullptr) {
        IReferenceHolder::ReportMissing(this);
    }
    return holder;
}

Zarvo::RootUI* View::Root() const
{
    return _rootUI.get();
}

} // namespace Zarvo
