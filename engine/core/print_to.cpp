// The texts test frameworks print vectors, rotations and colours as (declared beside each type).

#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/text.h"
#include "engine/core/vector.h"

#include <initializer_list>
#include <ostream>

namespace engine {

namespace {

// Writes the head directly before the bracket, so an empty head leaves a plain "(a, b)".
void PrintComponents(std::ostream* out, const char* head, std::initializer_list<float> components)
{
    *out << head << '(';
    // Empty for the first component only, which keeps the list free of a leading or trailing
    // comma.
    const char* separator = "";
    for (const float component : components) {
        *out << separator << FloatToString(component);
        separator = ", ";
    }
    *out << ')';
}

} // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to stay in the
// namespace of the types they print.
void PrintTo(const Vector2& value, std::ostream* out)
{
    PrintComponents(out, "", {value.x, value.y});
}

void PrintTo(const Vector3& value, std::ostream* out)
{
    PrintComponents(out, "", {value.x, value.y, value.z});
}

void PrintTo(const Vector4& value, std::ostream* out)
{
    PrintComponents(out, "", {value.x, value.y, value.z, value.w});
}

void PrintTo(const Vector2Int& value, std::ostream* out)
{
    *out << value.ToString();
}

void PrintTo(const Vector3Int& value, std::ostream* out)
{
    *out << value.ToString();
}

// Prints the raw components with w last, not angles, so the text has the same form as a Vector4.
void PrintTo(const Quaternion& value, std::ostream* out)
{
    PrintComponents(out, "", {value.x, value.y, value.z, value.w});
}

// The head tells a colour from a Vector4 holding the same four numbers.
void PrintTo(const Color& value, std::ostream* out)
{
    PrintComponents(out, "RGBA", {value.r, value.g, value.b, value.a});
}

void PrintTo(const Color32& value, std::ostream* out)
{
    *out << value.ToString();
}

} // namespace engine
