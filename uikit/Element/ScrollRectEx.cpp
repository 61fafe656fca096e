#include "uikit/Element/ScrollRectEx.h"

#include <cmath>

namespace Plintra {

ScrollRectEx::ScrollRectEx(const ScrollRectEx& other)
    : ScrollRect(other)
{
}

ScrollRectEx::~ScrollRectEx() = default;

void ScrollRectEx::OnInitializePotentialDrag(engine::PointerEventData& eventData)
{
    DoForParents<engine::IInitializePotentialDragHandler>(
        [&eventData](engine::IInitializePotentialDragHandler& parent) {
            parent.OnInitializePotentialDrag(eventData);
        });
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollRectEx::OnBeginDrag(engine::PointerEventData& eventData)
{
    const float dx = std::fabs(eventData.delta.x);
    const float dy = std::fabs(eventData.delta.y);
    routeToParent = (!horizontal() && dx > dy) || (!vertical() && dx < dy);
    if (routeToParent) {
        DoForParents<engine::IBeginDragHandler>(
            [&eventData](engine::IBeginDragHandler& parent) { parent.OnBeginDrag(eventData); });
    } else {
        ScrollRect::OnBeginDrag(eventData);
    }
}

void ScrollRectEx::OnDrag(engine::PointerEventData& eventData)
{
    if (routeToParent) {
        DoForParents<engine::IDragHandler>(
            [&eventData](engine::IDragHandler& parent) { parent.OnDrag(eventData); });
    } else {
        ScrollRect::OnDrag(eventData);
    }
}

void ScrollRectEx::OnEndDrag(engine::PointerEventData& eventData)
{
    if (routeToParent) {
        DoForParents<engine::IEndDragHandler>(
            [&eventData](engine::IEndDragHandler& parent) { parent.OnEndDrag(eventData); });
    } else {
        ScrollRect::OnEndDrag(eventData);
    }
    routeToParent = false;
}

} // namespace Plintra
