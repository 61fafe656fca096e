/*
 * Builds a tween from a getter and a setter over a rectangle's anchored position, both working
 * through a reference that is checked at each call.
 */
#include "uikit/Animation/Provider/TweenModuleUI.h"

#include "engine/core/mathf.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"

namespace Plintra {

engine::tween::Tween TweenModuleUI::DOAnchorPos(
    engine::RectTransform* target, engine::Vector3 endValue, float duration, bool snapping)
{
    if (target == nullptr) {
        return {};
    }
    const engine::Ref<engine::RectTransform> rect = target;
    auto get = [rect] {
        const engine::RectTransform* at = rect.get();
        if (at == nullptr) {
            // A rectangle destroyed during the tween reads as zero here, and the setter below
            // skips its write.
            return engine::Vector3::zero;
        }
        const engine::Vector2 position = at->anchoredPosition();
        return engine::Vector3{position.x, position.y, 0.0f};
    };
    auto set = [rect, snapping](engine::Vector3 value) {
        engine::RectTransform* at = rect.get();
        if (at == nullptr) {
            return;
        }
        if (snapping) {
            // With snapping, (10.6, 3.2) is written as (11, 3); only this copy of the value is
            // rounded.
            value = {engine::Mathf::Round(value.x), engine::Mathf::Round(value.y), 0.0f};
        }
        at->SetAnchoredPosition({value.x, value.y});
    };
    return engine::tween::To(get, set, endValue, duration).SetTarget(target);
}

} // namespace Plintra
