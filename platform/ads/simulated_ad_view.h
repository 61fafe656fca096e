#pragma once
// The desktop look of a banner or medium-rectangle view: a labelled rectangle at its place on the
// views' canvas, which lies above every game canvas and just below the full-screen overlay. The
// view's object is active while the view is shown; a click on it is a click on the advert.
//
// The tree: SimulatedAdViews (Canvas, GraphicRaycaster) holds one object per view, named after its
// unit id, with an Image, a Button and this component, and a child "Label" with the label's Text.

#include "engine/core/component.h"
#include "engine/core/vector.h"
#include "platform/ads/ad_types.h"
#include "platform/common/overlay_parts.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace platform::ads {

// Where a view goes: at a position code, or (medium rectangles) at x, y density-independent points
// from the screen's top-left corner.
struct AdViewPlacement {
    AdViewPosition position = AdViewPosition::BottomCenter;
    bool atOffsets = false;
    engine::Vector2 offsets;
};

class SimulatedAdView : public engine::Component {
public:
    static constexpr int32_t sortingOrder = OverlayOrder::adViews;
    // Sizes in density-independent points.
    inline static const engine::Vector2 bannerSize{320.0f, 50.0f};
    inline static const engine::Vector2 mrecSize{300.0f, 250.0f};

    // A new, hidden view under `canvas`.
    static SimulatedAdView* Create(engine::Transform* canvas, AdFormat format, const std::string& unitId);
    // Makes the canvas every view lies on, kept across scene loads.
    static engine::Transform* CreateCanvas();

    // The rectangle of a view in canvas units (pixels): its size in points times `density`, at its
    // position. An adaptive banner spans the screen's width at `adaptiveHeight` points.
    static RectLayout Layout(AdFormat format, const AdViewPlacement& placement, bool adaptive,
        float adaptiveHeight, float density);

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    // "Simulated banner - unit b_main", "Simulated medium rectangle - unit m_main".
    const std::string& label() const { return label_; }
    // Whether an advert has filled the view; an unfilled view shows its label only.
    bool filled() const { return filled_; }
    void SetFilled(bool filled) { filled_ = filled; }
    bool shown() const;
    engine::Button* button() const { return button_.get(); }
    engine::RectTransform* rectTransform() const;

private:
    AdFormat format_ = AdFormat::Banner;
    std::string unitId_;
    std::string label_;
    bool filled_ = false;
    engine::Ref<engine::Button> button_;
};

} // namespace platform::ads
