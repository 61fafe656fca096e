#pragma once
// The desktop look of a full-screen advert: a modal overlay on a canvas above every other, labelled
// as a simulated advertisement, with the unit, the format and a progress bar. Interstitial and
// app-open adverts get their close button after a set time; a rewarded advert has its close button
// from the start and counts down to its reward, which it earns only when closed after the countdown.
//
// The tree (object names are script paths):
//   SimulatedAdOverlay      Canvas, GraphicRaycaster, this component
//     Backdrop              Image over the whole screen (takes every click: the overlay is modal),
//                           Button: a click on the advert
//       Title, Details, Countdown   Text: title(), details(), countdownText()
//       Progress            Image, the bar's track
//         Fill              Image, filled horizontally by progress()
//       Close               Image, Button; inactive until the close button appears
//         Label             Text "Close"

#include "engine/core/behaviour.h"
#include "engine/core/time.h"
#include "platform/ads/ad_types.h"
#include "platform/common/overlay_parts.h"

#include <cstdint>
#include <limits>
#include <string>

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
} // namespace engine

namespace platform::ads {

class SimulatedAdOverlay : public engine::Behaviour {
public:
    static constexpr int32_t sortingOrder = OverlayOrder::adOverlay;

    struct Options {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        engine::Ticks shownAt = 0; // unscaled time
        double closeButtonAfter = 5.0; // interstitial and app-open
        double countdown = 15.0; // rewarded
    };

    // Builds the tree at the root of the active scene, kept across scene loads.
    static SimulatedAdOverlay* Create(const Options& options);

    AdFormat format() const { return options_.format; }
    const std::string& unitId() const { return options_.unitId; }
    engine::Ticks shownAt() const { return options_.shownAt; }

    // "Simulated advertisement".
    const std::string& title() const { return title_; }
    // The format and the unit: "Rewarded ad - unit rw_main".
    const std::string& details() const { return details_; }
    // "Close in 3 s", "Reward in 12 s", "Reward earned: close the ad", or empty.
    const std::string& countdownText() const { return countdownText_; }
    // From 0 at the show to 1 when the close button appears or the countdown ends.
    float progress() const { return progress_; }
    bool closeButtonShown() const;
    // Rewarded adverts: the countdown has run out.
    bool rewardEarned() const { return rewardEarned_; }

    engine::Button* closeButton() const { return closeButton_.get(); }
    engine::Button* backdropButton() const { return backdropButton_.get(); }
    engine::Canvas* canvas() const { return canvas_.get(); }
    engine::Image* progressFill() const { return progressFill_.get(); }

    // Brings the labels, the bar and the close button up to `now` (unscaled time). Update does it
    // every frame, so the overlay runs on while the game's time scale is 0.
    void Refresh(engine::Ticks now);
    void Update() override;

private:
    Options options_;
    std::string title_ = "Simulated advertisement";
    std::string details_;
    std::string countdownText_;
    float progress_ = 0.0f;
    bool rewardEarned_ = false;
    // Whole seconds left as the countdown text shows them; -1 once done.
    int32_t shownSeconds_ = std::numeric_limits<int32_t>::min();
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::Button> closeButton_;
    engine::Ref<engine::Button> backdropButton_;
    engine::Ref<engine::Image> progressFill_;
    engine::Ref<engine::Text> countdownLabel_;
};

} // namespace platform::ads
