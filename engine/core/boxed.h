#pragma once
// A value of any of the plain types the game passes around untyped (arguments of messages, rows of
// logs, parameters of routines), with its text form.

#include "engine/core/color.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Boxed {
public:
    using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Vector2,
        Vector3, Vector4, Quaternion, Color, Ref<Object>>;

    Boxed() = default;
    Boxed(std::nullptr_t) { }
    Boxed(bool value)
        : value_(value)
    {
    }
    Boxed(int32_t value)
        : value_(value)
    {
    }
    Boxed(int64_t value)
        : value_(value)
    {
    }
    Boxed(float value)
        : value_(value)
    {
    }
    Boxed(double value)
        : value_(value)
    {
    }
    Boxed(const char* value)
        : value_(std::string(value != nullptr ? value : ""))
    {
    }
    Boxed(std::string value)
        : value_(std::move(value))
    {
    }
    Boxed(std::string_view value)
        : value_(std::string(value))
    {
    }
    Boxed(const Vector2& value)
        : value_(value)
    {
    }
    Boxed(const Vector3& value)
        : value_(value)
    {
    }
    Boxed(const Vector4& value)
        : value_(value)
    {
    }
    Boxed(const Quaternion& value)
        : value_(value)
    {
    }
    Boxed(const Color& value)
        : value_(value)
    {
    }
    Boxed(Object* value)
        : value_(Ref<Object>(value))
    {
    }
    // An object the box keeps alive (a record handed over in a data array, say): it reads as the
    // object does through a Ref, and lives as long as the last copy of the box.
    template <typename T>
    requires std::derived_from<T, Object> Boxed(std::shared_ptr<T> value)
        : value_(Ref<Object>(value.get()))
        , owned_(std::move(value))
    {
    }
    // Enumerations box as their underlying integer (an int64_t) and say so (IsEnum); one with a name
    // table (engine/core/enum_names.h) keeps its value's name, which is its text form.
    template <typename E>
    requires std::is_enum_v<E> Boxed(E value)
        : value_(static_cast<int64_t>(value))
        , isEnum_(true)
    {
        if constexpr (NamedEnum<E>) {
            enumName_ = EnumNameOrEmpty(value);
        }
    }

    bool IsNull() const;
    // Made from an enumeration value.
    bool IsEnum() const { return isEnum_; }
    template <typename T>
    bool Is() const
    {
        return std::holds_alternative<T>(value_);
    }
    // The value when it holds a T, else nullptr.
    template <typename T>
    const T* TryGet() const
    {
        return std::get_if<T>(&value_);
    }
    // The value when it holds a T, else `fallback`.
    template <typename T>
    T ValueOr(T fallback) const
    {
        const T* value = TryGet<T>();
        return value != nullptr ? *value : fallback;
    }
    // Any number as a double (bool as 0/1); `fallback` for the rest.
    double ToDouble(double fallback = 0.0) const;
    Object* AsObject() const;

    const Value& value() const { return value_; }

    // Text form: "True"/"False", numbers in their shortest form, an enumeration value its name (its
    // number when it has none), vectors "(1.00, 2.00, 3.00)", colours "RGBA(...)", objects
    // "Name (Type)"; nothing (and a destroyed object) is "".
    std::string ToString() const;

    friend bool operator==(const Boxed& a, const Boxed& b);

private:
    Value value_;
    std::shared_ptr<const Object> owned_;
    bool isEnum_ = false;
    std::string_view enumName_; // the name table's, which lives as long as the program
};

} // namespace engine
