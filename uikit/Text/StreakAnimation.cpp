/*
 * SetValue rewrites the line and starts a Pop routine, which writes the scale once a frame until
 * its time is up. Pops may overlap, because no routine is stopped from outside; each takes a new
 * _key and ends itself when it finds that the key has moved on.
 */
#include "uikit/Text/StreakAnimation.h"

#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/ui/ui_rich_text.h"

#include <string>

namespace Plintra {

StreakAnimation::~StreakAnimation() = default;

void StreakAnimation::SetValue(int initialValue, int newValue)
{
    if (newValue == _currentValue) {
        return;
    }
    _currentValue = newValue;
    std::string line = "\xC3\x97 " + std::to_string(initialValue); // "×"
    if (newValue != 0) {
        line += " + " + std::to_string(newValue);
    }
    if (engine::UIRichText* text = _text.get()) {
        text->SetText(std::move(line));
    }
    StartRoutine(Pop());
}

engine::Routine StreakAnimation::Pop()
{
    const uint8_t key = ++_key;
    float t = 0.0f;
    for (;;) {
        // With the default 0.4 s, a 0.1 s frame adds 0.25 to t, so the scale goes from 1.5 to 1.5
        // - 0.9 * 0.25 = 1.275.
        t += engine::Time::unscaledDeltaTime() / _duration;
        const float progress = t < 1.0f ? (t > 0.0f ? t : 0.0f) : 1.0f;
        SetScale(_startScale + (_endScale - _startScale) * progress);
        co_await engine::NextFrame{};
        // Tested right after resuming, before another scale is written. Testing for inequality
        // keeps working across the wrap, where key 255 is followed by 0.
        if (key != _key) {
            co_return; // a newer pop writes now
        }
        // The negated test also ends the loop when t is not a number, as 0 / 0 would make it.
        if (!(t < 1.0f)) {
            SetScale(_endScale);
            co_return;
        }
    }
}

void StreakAnimation::SetScale(float scale) const
{
    if (engine::RectTransform* rect = _rt.get()) {
        rect->SetLocalScale({scale, scale, scale});
    }
}

} // namespace Plintra
