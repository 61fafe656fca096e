/*
 * Shortens amounts with a suffix and runs the timed count that writes them into a text component.
 * FillTextTo only keeps time: each frame it hands the elapsed seconds to a writer from WriterOf,
 * which asks for the text at that moment and sets it.
 */
#include "framework/Utility/CurrencyUtils.h"

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/io/format.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"

#include <array>

namespace Zarvo {

namespace {

struct Magnitude {
    double divisor;
    const char* suffix;
};

// Largest first.
constexpr std::array<Magnitude, 6> kMagnitudes{{
    {1e18, "E"},
    {1e15, "Q"},
    {1e12, "T"},
    {1e9, "B"},
    {1e6, "M"},
    {1e3, "K"},
}};

template <typename TextT>
std::function<void(float)> WriterOf(TextT* text, std::function<std::string(float)> valueAt)
{
    // Holds a Ref, not the raw pointer, and asks it again on each call, because the component may
    // go away between frames.
    return [label = engine::Ref<TextT>(text), valueAt = std::move(valueAt)](float elapsed) {
        std::string value = valueAt(elapsed);
        if (TextT* live = label.get()) {
            live->SetText(std::move(value));
        }
    };
}

} // namespace

std::string CurrencyUtils::FormatCurrency(int32_t number)
{
    if (number < 1000) {
        return std::to_string(number);
    }
    // Starts at index 3, the 1e9 entry, since an int32_t ends near 2.1e9 and cannot reach the
    // larger ones.
    for (size_t i = 3; i < kMagnitudes.size(); ++i) {
        const Magnitude& magnitude = kMagnitudes[i];
        if (static_cast<double>(number) >= magnitude.divisor) {
            const float quotient = static_cast<float>(number) / static_cast<float>(magnitude.divisor);
            return engine::FormatNumber(quotient, "0.#") + magnitude.suffix;
        }
    }
    return std::to_string(number);
}

std::string CurrencyUtils::FormatCurrency(float number)
{
    if (number >= 1e9f) {
        return engine::FloatToString(number / 1e9f) + "B";
    }
    if (number >= 1e6f) {
        return engine::FloatToString(number / 1e6f) + "M";
    }
    if (number >= 1e5f) {
        return engine::FloatToString(number / 1e3f) + "K";
    }
    return engine::FloatToString(number);
}

std::string CurrencyUtils::FormatShortened(double value, std::string_view format)
{
    // The first match wins, so the table must stay largest first. Negative values match nothing
    // and get the default text.
    for (const Magnitude& magnitude : kMagnitudes) {
        if (value >= magnitude.divisor) {
            return engine::FormatNumber(value / magnitude.divisor, format) + magnitude.suffix;
        }
    }
    return engine::DoubleToString(value);
}

std::function<void(float)> CurrencyUtils::TextWriter(engine::UIRichText* text, ValueAt valueAt)
{
    return WriterOf(text, std::move(valueAt));
}

std::function<void(float)> CurrencyUtils::TextWriter(engine::Text* text, ValueAt valueAt)
{
    return WriterOf(text, std::move(valueAt));
}

engine::Routine CurrencyUtils::FillTextTo(
    std::function<void(float)> updateText, float delay, float time, engine::Action<> onCompleted)
{
    co_await engine::WaitForSeconds{delay};
    float elapsed = 0.0f;
    for (;;) {
        updateText(elapsed);
        // Tested after the update so that the end is always shown: with `time` 0.8 and frames of
        // 0.3 the calls get 0, 0.3, 0.6 and 0.9, and LerpValue clamps the overshoot.
        if (elapsed >= time) {
            break;
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (onCompleted) {
        onCompleted.Invoke();
    }
}

} // namespace Zarvo
