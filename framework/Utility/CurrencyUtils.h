#pragma once
// Amounts as short texts with a magnitude suffix ("999", "1.5K", "2M"), and a number in a text
// component counted from one value to another over some seconds of game time.
//
//     label->StartRoutine(CurrencyUtils::FillCurrencyText(coins, 0, 1500, "0.#", 0.0f, 0.8f));

#include "engine/core/action.h"
#include "engine/core/exception.h"
#include "engine/core/mathf.h"
#include "engine/core/routine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {
class Text;
class UIRichText;
} // namespace engine

namespace Zarvo {

class CurrencyUtils {
public:
    // Below 1000 (negatives included) the plain number; else thousands "K", millions "M" or
    // billions "B", the quotient with at most one decimal ("1.5K", "2M", 999999 gives "1000K").
    static std::string FormatCurrency(int32_t number);
    // From 100,000 on: "K", "M" or "B" after the quotient in its default text; below it the float's
    // default text (50000 is not shortened, 150000 gives "150K").
    static std::string FormatCurrency(float number);
    // From 1000 on, the value as a double divided by 1000, 10^6, 10^9, 10^12, 10^15 or 10^18 and
    // written with `format`, then "K", "M", "B", "T", "Q" or "E"; below 1000 the double's default
    // text, without `format` ("1.50K", "12.5").
    template <typename T>
    requires std::is_arithmetic_v<T>
    static std::string FormatCurrency(T number, std::string_view format = "0.00")
    {
        return FormatShortened(static_cast<double>(number), format);
    }

    // a + t (b - a), t clamped to 0..1, computed in floats: 32-bit integers rounded half to even,
    // 64-bit integers cut toward zero. t = 1 gives b exactly. Any other type throws
    // engine::ArgumentException "Unsupported type for LerpValue".
    template <typename T>
    static T LerpValue(T a, T b, float t)
    {
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, int64_t>) {
            t = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
            if (t == 1.0f) {
                return b;
            }
            const float from = static_cast<float>(a);
            const float value = from + t * (static_cast<float>(b) - from);
            if constexpr (std::is_same_v<T, float>) {
                return value;
            } else {
                // Floats are coarser than the integers: keep the result between the two ends.
                const double whole
                    = std::is_same_v<T, int32_t> ? engine::Mathf::Round(value) : std::trunc(value);
                const T low = std::min(a, b);
                const T high = std::max(a, b);
                if (whole <= static_cast<double>(low)) {
                    return low;
                }
                return whole >= static_cast<double>(high) ? high : static_cast<T>(whole);
            }
        } else {
            static_cast<void>(a);
            static_cast<void>(b);
            static_cast<void>(t);
            throw engine::ArgumentException("Unsupported type for LerpValue");
        }
    }

    // A routine that, after `delay` seconds, shows in the text the value counted from `current`
    // to `target` over `time` seconds of game time (FormatCurrency<T> with `format`), once a frame,
    // ending on `target` exactly, then runs `onCompleted`. A `time` of 0 or less shows `target` at
    // once. A text that is gone is no longer written; the count still ends as usual.
    template <typename T>
    static engine::Routine FillCurrencyText(engine::UIRichText* text, T current, T target,
        std::string format = "0.00", float delay = 0.0f, float time = 1.0f, engine::Action<> onCompleted = {})
    {
        return FillTextTo(TextWriter(text, ValueText<T>(current, target, std::move(format), time)), delay,
            time, std::move(onCompleted));
    }
    template <typename T>
    static engine::Routine FillCurrencyText(engine::Text* text, T current, T target,
        std::string format = "0.00", float delay = 0.0f, float time = 1.0f, engine::Action<> onCompleted = {})
    {
        return FillTextTo(TextWriter(text, ValueText<T>(current, target, std::move(format), time)), delay,
            time, std::move(onCompleted));
    }

    // Waits `delay` seconds of game time, then calls `updateText` with the elapsed time once a
    // frame, from 0 until a call made once it has reached `time`; then runs `onCompleted`.
    static engine::Routine FillTextTo(
        std::function<void(float)> updateText, float delay, float time, engine::Action<> onCompleted);

private:
    using ValueAt = std::function<std::string(float)>;

    static std::string FormatShortened(double value, std::string_view format);
    // The update step of a count: the text at each elapsed time written into the component while
    // it exists.
    static std::function<void(float)> TextWriter(engine::UIRichText* text, ValueAt valueAt);
    static std::function<void(float)> TextWriter(engine::Text* text, ValueAt valueAt);

    // The text of the count at an elapsed time.
    template <typename T>
    static ValueAt ValueText(T current, T target, std::string format, float time)
    {
        return [current, target, format = std::move(format), time](float elapsed) {
            return FormatCurrency<T>(
                LerpValue<T>(current, target, time > 0.0f ? elapsed / time : 1.0f), format);
        };
    }
};

} // namespace Zarvo
