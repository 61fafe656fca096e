#pragma once
// The engine button with a hold: while a press is held its hold transform shrinks by scaleTo and
// onPress is raised every frame, from the frame of the press; onDown and onRelease mark the press
// and the release. The click event fires as for any button.
//
// Like the click, the hold events come only from a press the button takes: while it is not
// interactable (itself or by a canvas group above) a press raises nothing and does not shrink it.

#include "engine/core/action.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"
#include "engine/ui/button.h"

namespace engine {
class Transform;
}

namespace Plintra {

class CustomButton : public engine::Button {
public:
    CustomButton() = default;
    CustomButton(const CustomButton& other);
    ~CustomButton() override;

    // Records the rest scale of the hold transform.
    void Awake() override;
    // Back to the rest scale; the hold ends without a release event.
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The transform that shrinks: the own one unless another is set.
    engine::Transform* HoldTransform();
    void SetHoldTransform(engine::Transform* holdTransform);

    engine::Event<> onPress; // every frame while held
    engine::Event<> onDown;
    engine::Event<> onRelease;
    engine::Event<> onPlaySound; // on press, when enableAudio
    engine::RoutineHandle holdRoutine;
    engine::Ref<engine::Transform> _holdTransform;
    engine::Vector3 m_Scale; // rest scale of the hold transform
    float scaleTo = 0.9f;
    bool enableAudio = false;
    // Seconds of scaled time held so far.
    float timeToHold = 0.0f;

private:
    engine::Routine Hold();
    void EndHold();
    void SetHoldScale(engine::Vector3 scale);
};

} // namespace Plintra
