/*
 * Turns polled touch and mouse state into enter, exit, down, up, click and drag calls on UI
 * objects. Process picks touches or the mouse, and Acquire finds the PointerEventData that carries
 * a pointer's state from frame to frame. Each pointer is then raycast if needed and passed through
 * ProcessPress, HandlePointerExitAndEnter and ProcessDrag, in that order. The later steps rely on
 * fields the earlier ones set, such as pointerDrag and pressPosition.
 */
#include "engine/ui/input_module.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"

#include <algorithm>

namespace engine {

namespace {

// Presses of the same object closer than this (real seconds) count as one more click.
constexpr float kMultiClickTime = 0.3f;

// Compares squared lengths, which avoids a square root. With threshold 10, a move of (6, 8) gives
// 36 + 64 = 100 and starts the drag.
bool ShouldStartDrag(Vector2 pressPosition, Vector2 position, float threshold, bool useThreshold)
{
    return !useThreshold || (pressPosition - position).sqrMagnitude() >= threshold * threshold;
}

} // namespace

// raycastResults_ is not copied: it is scratch space, filled and emptied within one Raycast call.
BaseInputModule::BaseInputModule(const BaseInputModule& other)
    : Behaviour(other)
{
}

BaseInputModule::~BaseInputModule() = default;

// The base class tracks no pointers, so it has nothing to report.
bool BaseInputModule::IsPointerOverGameObject(int32_t /*pointerId*/) const
{
    return false;
}

// Looked up at each call, not cached, and may be null; callers check for that.
EventSystem* BaseInputModule::eventSystem() const
{
    return GetComponent<EventSystem>();
}

// Relies on the caller's order and skips hits whose object reference is empty.
RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results)
{
    for (const RaycastResult& result : results) {
        if (result.gameObject) {
            return result;
        }
    }
    return {};
}

// Walks all of b's ancestors for each ancestor of a, nearest first, so the first match is the
// deepest shared one. Equal arguments return that object; a null argument or separate hierarchies
// give nullptr.
GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b)
{
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    for (Transform* first = a->transform(); first != nullptr; first = first->parent()) {
        for (Transform* second = b->transform(); second != nullptr; second = second->parent()) {
            if (first == second) {
                return first->gameObject();
            }
        }
    }
    return nullptr;
}

// Objects above the common root get no events: moving from Panel/A to Panel/B exits A and enters
// B, while Panel hears nothing. Moving from a child to its parent only exits the child.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* newEnter)
{
    // Also taken when pointerEnter is empty while hovered still has entries; those get their
    // exits, and the whole chain of newEnter is entered afterwards.
    if (newEnter == nullptr || !eventData.pointerEnter) {
        // Leaving everything: exits go to what is still there, in the order it was entered.
        for (size_t i = 0; i < eventData.hovered.size(); ++i) {
            // The copied reference and the index loop stay valid if a handler changes the hovered
            // list.
            const Ref<GameObject> left = eventData.hovered[i];
            ExecuteEvents::Execute<IPointerExitHandler>(
                left.get(), eventData, &IPointerExitHandler::OnPointerExit);
        }
        eventData.hovered.clear();
        if (newEnter == nullptr) {
            eventData.pointerEnter = nullptr;
            return;
        }
    }
    if (eventData.pointerEnter.get() == newEnter) {
        return;
    }
    // Must be computed before pointerEnter is overwritten below.
    GameObject* common = FindCommonRoot(eventData.pointerEnter.get(), newEnter);
    if (GameObject* previous = eventData.pointerEnter.get()) {
        for (Transform* at = previous->transform(); at != nullptr; at = at->parent()) {
            GameObject* object = at->gameObject();
            if (object == common) {
                break;
            }
            ExecuteEvents::Execute<IPointerExitHandler>(
                object, eventData, &IPointerExitHandler::OnPointerExit);
            // Drops the object just exited, together with entries whose reference has become
            // empty.
            std::erase_if(
                eventData.hovered, [object](const Ref<GameObject>& h) { return h.get() == object || !h; });
        }
    }
    // Set before the enter events, so handlers already see the new object in eventData.
    eventData.pointerEnter = newEnter;
    for (Transform* at = newEnter->transform(); at != nullptr; at = at->parent()) {
        GameObject* object = at->gameObject();
        if (object == common) {
            break;
        }
        ExecuteEvents::Execute<IPointerEnterHandler>(
            object, eventData, &IPointerEnterHandler::OnPointerEnter);
        eventData.hovered.emplace_back(object);
    }
}

StandaloneInputModule::StandaloneInputModule(const StandaloneInputModule& other)
    : BaseInputModule(other)
{
}

StandaloneInputModule::~StandaloneInputModule() = default;

// A released slot keeps its old pointerId, so inUse has to be tested as well.
StandaloneInputModule::Slot* StandaloneInputModule::Find(int32_t pointerId)
{
    for (Slot& slot : slots_) {
        if (slot.inUse && slot.data.pointerId == pointerId) {
            return &slot;
        }
    }
    return nullptr;
}

const StandaloneInputModule::Slot* StandaloneInputModule::Find(int32_t pointerId) const
{
    // The cast is sound because the other overload modifies nothing.
    return const_cast<StandaloneInputModule*>(this)->Find(pointerId);
}

// Reuses a free slot before growing the deque. Growth at the end leaves existing references valid,
// which ProcessMouse needs while it holds the left pointer and acquires the others. created tells
// the caller that data.position holds no earlier position.
PointerEventData& StandaloneInputModule::Acquire(int32_t pointerId, bool& created)
{
    created = false;
    if (Slot* slot = Find(pointerId)) {
        return slot->data;
    }
    created = true;
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.inUse; });
    Slot& slot = free != slots_.end() ? *free : slots_.emplace_back();
    slot.data = PointerEventData{};
    slot.data.pointerId = pointerId;
    slot.inUse = true;
    return slot.data;
}

// The result points into slots_, and its contents are overwritten once a released slot is taken by
// another pointer.
const PointerEventData* StandaloneInputModule::GetPointerData(int32_t pointerId) const
{
    const Slot* slot = Find(pointerId);
    return slot != nullptr ? &slot->data : nullptr;
}

bool StandaloneInputModule::IsPointerOverGameObject(int32_t pointerId) const
{
    const Slot* slot = Find(pointerId);
    return slot != nullptr && slot->data.pointerEnter;
}

void StandaloneInputModule::Process()
{
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr || eventSystem() == nullptr) {
        return;
    }
    // Touches take precedence: the mouse is not processed at all in a frame that has one.
    const InputState& input = runtime->input();
    if (input.touchCount() > 0) {
        ProcessTouches(input);
    } else {
        ProcessMouse(input);
    }
}

void StandaloneInputModule::Raycast(PointerEventData& data)
{
    if (const EventSystem* system = eventSystem()) {
        system->RaycastAll(data, raycastResults_);
    } else {
        raycastResults_.clear();
    }
    // The chosen hit is copied out before the shared list is cleared, so no object references
    // linger in it between raycasts.
    data.pointerCurrentRaycast = FindFirstRaycast(raycastResults_);
    raycastResults_.clear();
}

void StandaloneInputModule::ProcessTouches(const InputState& input)
{
    for (const Touch& touch : input.touches()) {
        bool created = false;
        PointerEventData& data = Acquire(touch.fingerId, created);
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        data.Reset();
        // Computed before position is overwritten: from (100, 50) to (103, 46) the delta is (3,
        // -4). A new pointer has no earlier position, so it gets zero.
        data.delta = pressed || created ? Vector2::zero : touch.position - data.position;
        data.position = touch.position;
        data.button = PointerEventData::InputButton::Left;
        if (touch.phase == TouchPhase::Canceled) {
            // With nothing under it, a cancelled touch finds no click target in ProcessPress: the
            // pressed object gets its up but no click.
            data.pointerCurrentRaycast.Clear();
        } else if (touch.phase != TouchPhase::Stationary || created) {
            // A finger held still keeps what it was over: only a touch that begins, moves or ends
            // is raycast.
            Raycast(data);
        }
        ProcessPress(data, pressed, released, true);
        // ProcessPress has already sent the exits and ended the drag; going on would enter the
        // objects again. Freeing the slot makes the next touch with this finger id start from
        // fresh data.
        if (released) {
            if (Slot* slot = Find(touch.fingerId)) {
                slot->inUse = false;
            }
            continue;
        }
        HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
        ProcessDrag(data);
    }
}

void StandaloneInputModule::ProcessMouse(const InputState& input)
{
    bool created = false;
    PointerEventData& left = Acquire(kMouseLeftId, created);
    const Vector3 mouse = input.mousePosition();
    const Vector2 position(mouse.x, mouse.y);
    left.Reset();
    left.delta = created ? Vector2::zero : position - left.position;
    left.position = position;
    left.button = PointerEventData::InputButton::Left;
    // The mouse is raycast when it moves or a button goes down or up; still, it keeps what it was
    // over.
    bool buttonEdge = false;
    // An edge on any of the three buttons forces a raycast, since the right and middle pointers
    // share the left one's result.
    for (int button = 0; button < 3; ++button) {
        buttonEdge = buttonEdge || input.GetMouseButtonDown(button) || input.GetMouseButtonUp(button);
    }
    if (created || left.delta.x != 0.0f || left.delta.y != 0.0f || buttonEdge) {
        Raycast(left);
    }

    // Left comes first because the other two copy its position and hit.
    constexpr struct {
        int32_t id;
        int button;
        PointerEventData::InputButton input;
    } kButtons[3] = {{kMouseLeftId, 0, PointerEventData::InputButton::Left},
        {kMouseRightId, 1, PointerEventData::InputButton::Right},
        {kMouseMiddleId, 2, PointerEventData::InputButton::Middle}};
    for (const auto& entry : kButtons) {
        PointerEventData& data = Acquire(entry.id, created);
        if (entry.id != kMouseLeftId) {
            data.Reset();
            data.delta = left.delta;
            data.position = left.position;
            data.button = entry.input;
            data.pointerCurrentRaycast = left.pointerCurrentRaycast;
        }
        ProcessPress(
            data, input.GetMouseButtonDown(entry.button), input.GetMouseButtonUp(entry.button), false);
        // Hover is followed each frame for the left pointer alone; the other two update theirs
        // inside ProcessPress, at a press or release.
        if (entry.id == kMouseLeftId) {
            HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
        }
        ProcessDrag(data);
    }
}

// Handles the press before the release, so a button that goes down and up within one frame still
// gives down, up and click.
void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch)
{
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero;
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Enter events go out before the down event, so the object is hovered by the time it is
        // pressed.
        if (data.pointerEnter.get() != over) {
            HandlePointerExitAndEnter(data, over);
        }
        GameObject* taken = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, data, &IPointerDownHandler::OnPointerDown);
        if (taken == nullptr) {
            taken = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        }
        const float now = Time::unscaledTime();
        // clickTime moves with every press, so the gap is measured from the previous one: presses
        // on one object at 1.00, 1.20 and 1.45 s count 1, 2, 3, and one at 1.80 s starts again at
        // 1.
        if (taken != nullptr && taken == data.lastPress.get() && now - data.clickTime < kMultiClickTime) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.SetPointerPress(taken);
        data.rawPointerPress = over;
        // Remembered separately from the pressed object, because the down handler and the click
        // handler may be different objects.
        data.pointerClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (data.pointerDrag) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                data.pointerDrag.get(), data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        }
    }
    if (!released) {
        return;
    }
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
    // Compares handlers, not the objects hit: pressing a button's label and releasing over its
    // icon still clicks if both lead to the same click handler.
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (data.eligibleForClick && data.pointerClick && data.pointerClick.get() == clickTarget) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            data.pointerClick.get(), data, &IPointerClickHandler::OnPointerClick);
    }
    data.eligibleForClick = false;
    data.SetPointerPress(nullptr);
    data.rawPointerPress = nullptr;
    data.pointerClick = nullptr;
    // A press that never passed the threshold had no begin drag, so it gets no end drag.
    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A lifted finger is over nothing, whereas the mouse goes on hovering after its release.
    if (touch) {
        HandlePointerExitAndEnter(data, nullptr);
    } else if (data.pointerEnter.get() != over) {
        HandlePointerExitAndEnter(data, over);
    }
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data)
{
    if (!data.pointerDrag || !data.IsPointerMoving()) {
        return;
    }
    const EventSystem* system = eventSystem();
    const auto threshold = static_cast<float>(system != nullptr ? system->pixelDragThreshold() : 10);
    // Tested only until the drag begins; moving back within the threshold afterwards does not stop
    // it.
    if (!data.dragging
        && ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(
            data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
        // Set after the call, so OnBeginDrag still sees dragging as false.
        data.dragging = true;
    }
    if (!data.dragging) {
        return;
    }
    // For example, dragging a list by one of its buttons releases the button and cancels its
    // click. An object that handles both press and drag keeps its press.
    if (data.pointerPress != data.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
}

} // namespace engine
