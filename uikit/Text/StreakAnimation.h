#pragma once
// A multiplier line ("× 5 + 3") that pops when its value changes: the element's scale shrinks from
// _startScale to _endScale over _duration seconds of real time (so it pops while the game is
// paused), and a newer pop silences an older one at once.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>

namespace engine {
class RectTransform;
class UIRichText;
} // namespace engine

namespace Plintra {

class StreakAnimation : public engine::Behaviour {
public:
    StreakAnimation() = default;
    StreakAnimation(const StreakAnimation&) = default;
    ~StreakAnimation() override;

    // Nothing when `newValue` is the value shown. Otherwise the text becomes "× " + initialValue, then
    // " + " + newValue unless it is 0, and a pop starts.
    void SetValue(int initialValue, int newValue);

    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::UIRichText> _text;
    float _startScale = 1.5f;
    float _endScale = 0.6f;
    float _duration = 0.4f; // seconds of real time
    int _currentValue = 0;
    // Generation of pops; wraps from 255 to 0.
    uint8_t _key = 0;

private:
    engine::Routine Pop();
    void SetScale(float scale) const;
};

} // namespace Plintra
