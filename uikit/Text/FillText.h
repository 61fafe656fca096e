#pragma once
// Counts a number up (or down) in a text over a fill time on scaled time: after a delay it invokes
// onStartFill, then writes current + (target - current) * elapsed / fill time every frame, rounded
// to the nearest whole number (halves to the even neighbour), until the elapsed time reaches the
// component's timeFill, which the latest fill started has set. Every fill ends on its target, and a
// fill time of 0 or less shows the target at once.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class RichText;
class Text;
} // namespace engine

namespace Plintra {

class FillText : public engine::Behaviour {
public:
    FillText() = default;
    FillText(const FillText&) = default;
    ~FillText() override;

    // Starts a fill of `textFill` (a legacy UI text or a rich-text component) and returns at once.
    // Each call runs on its own; `onCompleted` follows its last write.
    void FillFloatText(engine::Text* textFill, float current, float target, float delay, float timeFill,
        engine::Action<> onCompleted = {});
    void FillFloatText(engine::RichText* textFill, float current, float target, float delay, float timeFill,
        engine::Action<> onCompleted = {});

    // Seconds: the fill time of the latest fill started; every running fill ends when its elapsed
    // time reaches it.
    float timeFill = 1.0f;
    // Invoked when a fill starts counting, after its delay.
    engine::Event<> onStartFill;

private:
    engine::Routine FillTextTo(engine::Ref<engine::Text> legacy, engine::Ref<engine::RichText> rich,
        float current, float target, float delay, float fillTime, engine::Action<> onCompleted);
};

} // namespace Plintra
