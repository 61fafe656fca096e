/*
 * Starts tweens on a camera's field of view and on a material's colours and floats. Each shortcut
 * pairs its target with a constant table of a getter and a setter, and Value stores the end value
 * and property name in a new record. The lambdas capture nothing, so whatever they need comes from
 * the record they are given.
 */
#include "engine/tween/render_shortcuts.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/tween/tween_record.h"

namespace engine::tween {

using detail::Plugin;
using detail::PropertyAccess;
using detail::SubjectOf;
using detail::TweenRecord;
using detail::TweenValue;

namespace {

constexpr PropertyAccess kFieldOfView{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Camera>(r)->fieldOfView()); },
    [](TweenRecord& r, const TweenValue& v) { SubjectOf<Camera>(r)->SetFieldOfView(detail::FloatOf(v)); },
    nullptr,
};
// The property name is read from the record at each call, so one table serves every colour
// property.
constexpr PropertyAccess kMaterialColor{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Material>(r)->GetColor(r.propertyName)); },
    [](TweenRecord& r, const TweenValue& v) {
        SubjectOf<Material>(r)->SetColor(r.propertyName, detail::ColorOf(v));
    },
    nullptr,
};
constexpr PropertyAccess kMaterialFloat{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Material>(r)->GetFloat(r.propertyName)); },
    [](TweenRecord& r, const TweenValue& v) {
        SubjectOf<Material>(r)->SetFloat(r.propertyName, detail::FloatOf(v));
    },
    nullptr,
};

// The target arrives as a plain Object, so the caller must pass a table whose SubjectOf type
// matches it.
Tween Value(Object* target, const PropertyAccess& access, const TweenValue& end, float duration,
    std::string property = {})
{
    TweenRecord* r = detail::NewShortcut(target, access, Plugin::Value, duration);
    // Without a record the caller gets a default-made Tween.
    if (r == nullptr) {
        return {};
    }
    r->end = end;
    // The material accessors look the property up by this name; the field of view leaves it empty
    // and does not read it.
    r->propertyName = std::move(property);
    return detail::HandleOf(r);
}

} // namespace

Tween DOFieldOfView(Camera* target, float endValue, float duration)
{
    return Value(target, kFieldOfView, detail::ValueOf(endValue), duration);
}

Tween DOColor(Material* target, Color endValue, float duration)
{
    return Value(target, kMaterialColor, detail::ValueOf(endValue), duration, "_Color");
}

Tween DOColor(Material* target, Color endValue, std::string property, float duration)
{
    return Value(target, kMaterialColor, detail::ValueOf(endValue), duration, std::move(property));
}

Tween DOFloat(Material* target, float endValue, std::string property, float duration)
{
    return Value(target, kMaterialFloat, detail::ValueOf(endValue), duration, std::move(property));
}

} // namespace engine::tween
