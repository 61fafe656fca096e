/*
 * Runs number counts as routines, one for each FillFloatText call, with both overloads sharing
 * FillTextTo and passing null for the kind of text they do not use. A routine takes its speed from
 * its own fillTime but its end from the shared member timeFill, so starting a fill also changes
 * when the running ones stop.
 */
#include "uikit/Text/FillText.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/text/rich_text.h"
#include "engine/ui/text.h"

#include <cstdio>
#include <string>

namespace Plintra {

namespace {

// A whole number in plain decimal, however large.
std::string WholeNumberText(float value)
{
    // The largest float has 39 digits, so 64 bytes hold any finite value with its sign. Adding 0.0
    // turns a negative zero into zero: -0.3, once rounded, shows as "0" and not "-0".
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value) + 0.0);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

} // namespace

FillText::~FillText() = default;

void FillText::FillFloatText(engine::Text* textFill, float current, float target, float delay, float fillTime,
    engine::Action<> onCompleted)
{
    timeFill = fillTime;
    StartRoutine(FillTextTo(textFill, nullptr, current, target, delay, fillTime, std::move(onCompleted)));
}

void FillText::FillFloatText(engine::RichText* textFill, float current, float target, float delay,
    float fillTime, engine::Action<> onCompleted)
{
    timeFill = fillTime;
    StartRoutine(FillTextTo(nullptr, textFill, current, target, delay, fillTime, std::move(onCompleted)));
}

engine::Routine FillText::FillTextTo(engine::Ref<engine::Text> legacy, engine::Ref<engine::RichText> rich,
    float current, float target, float delay, float fillTime, engine::Action<> onCompleted)
{
    const auto write = [&legacy, &rich](float value) {
        std::string text = WholeNumberText(engine::Mathf::Round(value));
        // The text is looked up on each write because frames pass between them. With neither text
        // there, the count still runs on to onCompleted.
        if (engine::Text* label = legacy.get()) {
            label->SetText(std::move(text));
        } else if (engine::RichText* richLabel = rich.get()) {
            richLabel->SetText(std::move(text));
        }
    };
    co_await engine::WaitForSeconds{delay};
    onStartFill.Invoke();
    float elapsed = 0.0f;
    float fraction = 0.0f;
    for (;;) {
        fraction = fillTime > 0.0f ? engine::Mathf::Clamp01(elapsed / fillTime) : 1.0f;
        write(current + (target - current) * fraction);
        // Tested after the write, so the text is set at least once. If a fill of 2 seconds is
        // running and one of 0.5 starts, the first stops at about a quarter of its way and jumps
        // to its target below; a longer later fill keeps it writing its target until that time is
        // reached.
        if (!(elapsed < timeFill)) {
            break;
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // A later fill with a shorter time ends this one early: it still ends on its target.
    if (fraction < 1.0f) {
        write(target);
    }
    onCompleted.Invoke();
}

} // namespace Plintra
