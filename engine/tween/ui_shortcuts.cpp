/*
 * Makes tweens that write to canvas groups, graphics and images. Each animated property has a
 * PropertyAccess whose functions reach it through the record's subject, so the component passed to
 * NewShortcut must be of the type those functions cast to. Value builds the tweens that run to a
 * fixed end, while the blendable colour stores a change instead.
 */
#include "engine/tween/ui_shortcuts.h"

#include "engine/core/mathf.h"
#include "engine/tween/tween_record.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine::tween {

using detail::Plugin;
using detail::PropertyAccess;
using detail::SubjectOf;
using detail::TweenRecord;
using detail::TweenValue;

namespace {

constexpr PropertyAccess kGroupAlpha{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<CanvasGroup>(r)->alpha()); },
    [](TweenRecord& r, const TweenValue& v) { SubjectOf<CanvasGroup>(r)->SetAlpha(detail::FloatOf(v)); },
    nullptr,
};
constexpr PropertyAccess kGraphicColor{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Graphic>(r)->color()); },
    [](TweenRecord& r, const TweenValue& v) { SubjectOf<Graphic>(r)->SetColor(detail::ColorOf(v)); },
    nullptr,
};
constexpr PropertyAccess kGraphicAlpha{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Graphic>(r)->color().a); },
    [](TweenRecord& r, const TweenValue& v) {
        // Reads the colour afresh at every write, so changes made to red, green or blue while the
        // fade runs are kept.
        Color color = SubjectOf<Graphic>(r)->color();
        color.a = detail::FloatOf(v);
        SubjectOf<Graphic>(r)->SetColor(color);
    },
    nullptr,
};
constexpr PropertyAccess kFillAmount{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Image>(r)->fillAmount()); },
    [](TweenRecord& r, const TweenValue& v) { SubjectOf<Image>(r)->SetFillAmount(detail::FloatOf(v)); },
    nullptr,
};

Tween Value(Object* target, const PropertyAccess& access, const TweenValue& end, float duration)
{
    TweenRecord* r = detail::NewShortcut(target, access, Plugin::Value, duration);
    if (r == nullptr) {
        return {};
    }
    // Only the end is known here; the start values are captured later, by Startup.
    r->end = end;
    return detail::HandleOf(r);
}

} // namespace

Tween DOFade(CanvasGroup* target, float endValue, float duration)
{
    return Value(target, kGroupAlpha, detail::ValueOf(endValue), duration);
}

Tween DOColor(Graphic* target, Color endValue, float duration)
{
    return Value(target, kGraphicColor, detail::ValueOf(endValue), duration);
}

Tween DOFade(Graphic* target, float endValue, float duration)
{
    return Value(target, kGraphicAlpha, detail::ValueOf(endValue), duration);
}

Tween DOBlendableColor(Graphic* target, Color endValue, float duration)
{
    TweenRecord* r = detail::NewShortcut(target, kGraphicColor, Plugin::BlendableColor, duration);
    if (r == nullptr) {
        return {};
    }
    // The target is not null here, as a null one gave no record. Red at 0.2 with an end of 0.8
    // stores a change of 0.6, fixed now even if the tween starts later.
    r->change = detail::ValueOf(endValue) - detail::ValueOf(target->color());
    return detail::HandleOf(r);
}

Tween DOFillAmount(Image* target, float endValue, float duration)
{
    // An end value of 1.5 becomes 1, so the easing runs towards a fill that can be reached.
    return Value(target, kFillAmount, detail::ValueOf(Mathf::Clamp01(endValue)), duration);
}

} // namespace engine::tween
