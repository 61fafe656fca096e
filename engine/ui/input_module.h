#pragma once
// Input modules read the engine's input state and send pointer events through the event system on
// their object.
//
// StandaloneInputModule: every touch is a pointer of its own (its finger id), so several fingers
// press, drag and release independently; when no finger is down the mouse is the pointer, with one
// pointer per button (-1 left, -2 right, -3 middle) sharing the mouse position.
// Per pointer and frame: the press goes to the nearest down handler under it (taking the nearest
// click handler as the pressed object when there is no down handler) and a potential-drag event to
// the nearest drag handler; while it is held, enter and exit events follow what is under it, and
// once it has moved the event system's drag threshold the drag handler gets begin drag and then a
// drag each frame it moves (the pressed object, if another, gets its up and loses the click); at
// the release the pressed object gets its up, the click handler its click when the pointer is
// still over it, and the drag handler its end drag. A finger lifted leaves every object it entered.

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_event_data.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class EventSystem;
class GameObject;
class InputState;

class BaseInputModule : public Behaviour {
public:
    BaseInputModule() = default;
    BaseInputModule(const BaseInputModule&);
    ~BaseInputModule() override;

    virtual void Process() = 0;
    virtual bool IsPointerOverGameObject(int32_t pointerId) const;

    // The event system on the same object.
    EventSystem* eventSystem() const;

protected:
    // The first valid hit of a sorted list, or an empty result.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    // The nearest object that is `a` or an ancestor of it and also `b` or one of b's ancestors.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);
    // Sends exit events to what the pointer left and enter events to what it now is over, up to
    // their common ancestor.
    static void HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* newEnter);

    std::vector<RaycastResult> raycastResults_;
};

// Touches when there are any, else the mouse. A pointer is raycast only when something happens to
// it (a touch begins, moves or ends; the mouse moves or a button goes down or up): one held still
// keeps what it was over, so a frame without pointer events walks no UI.
class StandaloneInputModule : public BaseInputModule {
public:
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;

    StandaloneInputModule() = default;
    // A copy starts with no pointer down.
    StandaloneInputModule(const StandaloneInputModule& other);
    ~StandaloneInputModule() override;

    void Process() override;
    bool IsPointerOverGameObject(int32_t pointerId) const override;
    // The state of a pointer that is down (a touch) or known (a mouse button); nullptr otherwise.
    const PointerEventData* GetPointerData(int32_t pointerId) const;

private:
    struct Slot {
        PointerEventData data;
        bool inUse = false;
    };

    PointerEventData& Acquire(int32_t pointerId, bool& created);
    Slot* Find(int32_t pointerId);
    const Slot* Find(int32_t pointerId) const;
    void ProcessTouches(const InputState& input);
    void ProcessMouse(const InputState& input);
    void Raycast(PointerEventData& data);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
    void ProcessDrag(PointerEventData& data);

    // Stable addresses: a pointer's slot is reused by the next pointer with its id.
    std::deque<Slot> slots_;
};

} // namespace engine
