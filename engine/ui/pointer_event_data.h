#pragma once
// What the event system hands to event handlers: the hit of a raycast, and the state of one
// pointer (a finger or a mouse button) from its press to its release.

#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <vector>

namespace engine {

class BaseRaycaster;
class Camera;
class GameObject;

// One UI object under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    // The raycaster that found it.
    Ref<BaseRaycaster> module;
    // Along the camera's ray through the point, which starts on its near plane, in world units;
    // 0 on an overlay canvas.
    float distance = 0.0f;
    // The order in which the raycaster found it.
    int32_t index = 0;
    // Draw order within its canvas: higher is drawn later, on top.
    int32_t depth = 0;
    int32_t sortingOrder = 0;
    Vector3 worldPosition{};
    Vector3 worldNormal{};
    Vector2 screenPosition{};

    bool isValid() const { return gameObject && module; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;
    virtual ~BaseEventData();

    // A handler that has dealt with the event marks it used.
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton : int32_t {
        Left = 0,
        Right = 1,
        Middle = 2,
    };

    PointerEventData() = default;
    PointerEventData(const PointerEventData&) = default;
    PointerEventData& operator=(const PointerEventData&) = default;
    ~PointerEventData() override;

    // The finger id of a touch; -1, -2 and -3 for the left, right and middle mouse buttons.
    int32_t pointerId = -1;
    // Screen pixels from the bottom-left.
    Vector2 position{};
    // Since the previous frame.
    Vector2 delta{};
    Vector2 pressPosition{};
    InputButton button = InputButton::Left;

    // The object under the pointer, and every object from it up that was sent an enter event.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    // The object that took the press (the nearest down or click handler), the previous one, and
    // the object actually under the pointer at the press.
    Ref<GameObject> pointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;
    // The nearest click handler at the press.
    Ref<GameObject> pointerClick;
    // The nearest drag handler at the press.
    Ref<GameObject> pointerDrag;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // Still a click: released over the object that took the press without dragging it away.
    bool eligibleForClick = false;
    // Presses of the same object within 0.3 s of real time count up.
    int32_t clickCount = 0;
    float clickTime = 0.0f;
    bool dragging = false;
    // A drag starts only once the pointer moved the event system's threshold from the press.
    bool useDragThreshold = true;

    // The cameras of the raycasters that found the pressed and the entered objects.
    Camera* pressEventCamera() const;
    Camera* enterEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }

    // Makes `target` the pressed object, remembering the previous one as lastPress.
    void SetPointerPress(GameObject* target);
};

} // namespace engine
