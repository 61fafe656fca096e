#pragma once
// The members of the plain value types as the stored formats (JSON, XML) name them, in order:
// vectors x, y (z, w), rotations x, y, z, w, colours r, g, b, a. Every reader and writer of
// those formats walks them through here, so a type's layout is written down once.

#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/io/record_walk.h"

#include <type_traits>

namespace engine::io {

// Calls visit(name, member) for each member of `value` (const for writing, mutable for reading).
template <typename T, typename Visit>
requires std::is_same_v<std::remove_const_t<T>, Vector2> || std::is_same_v<std::remove_const_t<T>, Vector2Int>
void VisitPlainMembers(T& value, Visit&& visit)
{
    visit("x", value.x);
    visit("y", value.y);
}

template <typename T, typename Visit>
requires std::is_same_v<std::remove_const_t<T>, Vector3> || std::is_same_v<std::remove_const_t<T>, Vector3Int>
void VisitPlainMembers(T& value, Visit&& visit)
{
    visit("x", value.x);
    visit("y", value.y);
    visit("z", value.z);
}

template <typename T, typename Visit>
requires std::is_same_v<std::remove_const_t<T>, Vector4> || std::is_same_v<std::remove_const_t<T>, Quaternion>
void VisitPlainMembers(T& value, Visit&& visit)
{
    visit("x", value.x);
    visit("y", value.y);
    visit("z", value.z);
    visit("w", value.w);
}

template <typename T, typename Visit>
requires std::is_same_v<std::remove_const_t<T>, Color> || std::is_same_v<std::remove_const_t<T>, Color32>
void VisitPlainMembers(T& value, Visit&& visit)
{
    visit("r", value.r);
    visit("g", value.g);
    visit("b", value.b);
    visit("a", value.a);
}

// A plain value stored as a record of its members, through a form of engine/io/record_walk.h.
template <typename Form, typename Writer, typename T>
void WritePlainIn(Writer& writer, const T& value)
{
    Form::BeginRecord(writer);
    VisitPlainMembers(
        value, [&](const char* name, const auto& member) { Form::WriteMember(writer, name, member); });
    Form::EndRecord(writer);
}

template <typename Form, typename Node, typename T>
void ReadPlainIn(const Node& node, T& value)
{
    Form::ExpectRecord(node);
    VisitPlainMembers(
        value, [&](const char* name, auto& member) { record_detail::ReadMember<Form>(node, name, member); });
}

} // namespace engine::io
