/*
 * Chooses one receiver for a whole drag: OnBeginDrag sets routeToParent, and OnDrag and OnEndDrag
 * follow it, so a drag never changes hands midway.
 */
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
    // Both sides are told, because the direction is not known until the drag begins.
    ToParents(eventData, &engine::IInitializePotentialDragHandler::OnInitializePotentialDrag);
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollRectEx::OnBeginDrag(engine::PointerEventData& eventData)
{
    const float dx = std::fabs(eventData.delta.x);
    const float dy = std::fabs(eventData.delta.y);
    // In a vertical-only view a delta of (8, 3) goes to the parents, while (3, 8) scrolls here.
    // Equal sizes fail both strict comparisons.
    routeToParent = (!horizontal() && dx > dy) || (!vertical() && dx < dy);
    if (routeToParent) {
        ToParents(eventData, &engine::IBeginDragHandler::OnBeginDrag);
    } else {
        ScrollRect::OnBeginDrag(eventData);
    }
}

void ScrollRectEx::OnDrag(engine::PointerEventData& eventData)
{
    if (routeToParent) {
        ToParents(eventData, &engine::IDragHandler::OnDrag);
    } else {
        ScrollRect::OnDrag(eventData);
    }
}

void ScrollRectEx::OnEndDrag(engine::PointerEventData& eventData)
{
    if (routeToParent) {
        ToParents(eventData, &engine::IEndDragHandler::OnEndDrag);
    } else {
        ScrollRect::OnEndDrag(eventData);
    }
    routeToParent = false;
}

} // namespace Plintra
