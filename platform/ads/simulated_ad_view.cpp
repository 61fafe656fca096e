/*
 * Builds the rectangles that stand for banner and medium-rectangle views and works out where they
 * go. CreateCanvas makes the shared parent, and Create adds a hidden view under it at a
 * provisional place. Layout only computes a rectangle and touches no object, so its result still
 * has to be applied to the view. Visibility has no field of its own: it is the object's active
 * flag.
 */
#include "platform/ads/simulated_ad_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace platform::ads {
namespace {

using engine::Vector2;

constexpr engine::Color kViewColor{0.2f, 0.35f, 0.6f, 1.0f};
constexpr engine::Color kLabelColor{0.95f, 0.95f, 0.95f, 1.0f};

// Anchor (and pivot) of each position code, from the bottom-left corner.
Vector2 Anchor(AdViewPosition position)
{
    switch (position) {
    case AdViewPosition::TopLeft:
        return {0.0f, 1.0f};
    case AdViewPosition::TopCenter:
        return {0.5f, 1.0f};
    case AdViewPosition::TopRight:
        return {1.0f, 1.0f};
    case AdViewPosition::Centered:
        return {0.5f, 0.5f};
    case AdViewPosition::CenterLeft:
        return {0.0f, 0.5f};
    case AdViewPosition::CenterRight:
        return {1.0f, 0.5f};
    case AdViewPosition::BottomLeft:
        return {0.0f, 0.0f};
    case AdViewPosition::BottomRight:
        return {1.0f, 0.0f};
    // Bottom centre also catches an unlisted code, and is the default of AdViewPlacement.
    case AdViewPosition::BottomCenter:
    default:
        return {0.5f, 0.0f};
    }
}

} // namespace

engine::Transform* SimulatedAdView::CreateCanvas()
{
    return CreateOverlayCanvas("SimulatedAdViews", sortingOrder, true)->transform();
}

SimulatedAdView* SimulatedAdView::Create(
    engine::Transform* canvas, AdFormat format, const std::string& unitId)
{
    // The real placement and density are not known here, so the view starts at the bottom centre
    // at density 1 until another layout is applied.
    engine::RectTransform* rect = MakeRect(unitId, canvas, Layout(format, {}, false, 0.0f, 1.0f));
    engine::GameObject* object = rect->gameObject();
    // Deactivated before the image is added, so nothing appears until the view is shown.
    object->SetActive(false);
    object->AddComponent<engine::Image>()->SetColor(kViewColor);
    auto* view = object->AddComponent<SimulatedAdView>();
    view->format_ = format;
    view->unitId_ = unitId;
    view->label_ = std::string(format == AdFormat::MRec ? "Simulated medium rectangle" : "Simulated banner")
        + " - unit " + unitId;
    view->button_ = object->AddComponent<engine::Button>();
    AddLabel(MakeRect("Label", rect, RectLayout::Stretched()), view->label_, 14, kLabelColor);
    return view;
}

RectLayout SimulatedAdView::Layout(
    AdFormat format, const AdViewPlacement& placement, bool adaptive, float adaptiveHeight, float density)
{
    const Vector2 points = format == AdFormat::MRec ? mrecSize : bannerSize;
    const Vector2 size = points * density;
    // Offsets take precedence over the adaptive setting. They count down from the top while canvas
    // y grows upwards, hence the minus: 10, 20 at density 2 gives (20, -40).
    if (placement.atOffsets) {
        const Vector2 topLeft{0.0f, 1.0f};
        return {
            topLeft, topLeft, topLeft, {placement.offsets.x * density, -placement.offsets.y * density}, size};
    }
    // Using the anchor as the pivot too keeps the view inside the screen, flush with the chosen
    // edge or corner.
    const Vector2 anchor = Anchor(placement.position);
    if (adaptive && format == AdFormat::Banner) {
        // With the anchors on both sides, a width delta of 0 means exactly the parent's width.
        // Only the height is scaled: 90 points at density 1.5 give 135 pixels.
        return {{0.0f, anchor.y}, {1.0f, anchor.y}, anchor, Vector2::zero, {0.0f, adaptiveHeight * density}};
    }
    return {anchor, anchor, anchor, Vector2::zero, size};
}

bool SimulatedAdView::shown() const
{
    return gameObject() != nullptr && gameObject()->activeSelf();
}

// Gives nullptr when the object's transform is not a RectTransform.
engine::RectTransform* SimulatedAdView::rectTransform() const
{
    return dynamic_cast<engine::RectTransform*>(transform());
}

} // namespace platform::ads
