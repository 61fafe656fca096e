/*
 * Reads a boxed variant back as a null test, a number, an object pointer or text, and compares two
 * boxes. Each reader branches on the alternative held, and the null test also feeds equality, so
 * an empty box and a dead object reference count as the same nothing.
 */
#include "engine/core/boxed.h"

#include "engine/core/text.h"

namespace engine {

bool Boxed::IsNull() const
{
    if (std::holds_alternative<std::monostate>(value_)) {
        return true;
    }
    const auto* object = std::get_if<Ref<Object>>(&value_);
    return object != nullptr && !*object;
}

// An int64_t beyond 2^53 may lose its low digits in the conversion. Text is not parsed, so a box
// holding "5" gives the fallback.
double Boxed::ToDouble(double fallback) const
{
    return std::visit(
        [fallback](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (
                std::is_same_v<T,
                    bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return static_cast<double>(v);
            } else {
                return fallback;
            }
        },
        value_);
}

Object* Boxed::AsObject() const
{
    const auto* object = std::get_if<Ref<Object>>(&value_);
    return object != nullptr ? object->get() : nullptr;
}

std::string Boxed::ToString() const
{
    // The name must be tried first, because the variant holds just the integer; an enumeration
    // value without a name falls through to the int64_t branch.
    if (!enumName_.empty()) {
        return std::string(enumName_);
    }
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return std::string(BoolToString(v));
            } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, float>) {
                return FloatToString(v);
            } else if constexpr (std::is_same_v<T, double>) {
                return DoubleToString(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, Ref<Object>>) {
                return v ? v->ToString() : std::string{};
            } else {
                return v.ToString();
            }
        },
        value_);
}

// Past the null case the alternatives must match as well as the values: an int32_t 1 differs from
// a float 1. The enumeration flag is not compared, so an enumeration value equals a plain int64_t
// of the same number.
bool operator==(const Boxed& a, const Boxed& b)
{
    if (a.IsNull() && b.IsNull()) {
        return true;
    }
    return a.value_ == b.value_;
}

} // namespace engine
