/*
 * Builds the object tree of a full-screen advert and drives it from the clock. Create makes the
 * canvas and its parts, gives the component references to those it needs later, and calls Refresh
 * once so that the first state is set before a frame runs; Update then repeats Refresh. Refresh
 * derives everything from the time since shownAt and keeps no running total, so skipped frames do
 * not distort the countdown. Clicks are not handled here: the two buttons are only exposed through
 * accessors.
 */
#include "platform/ads/simulated_ad_overlay.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/common/overlay_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::ads {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kBackdrop{0.07f, 0.08f, 0.1f, 0.97f};
constexpr Color kTrack{0.25f, 0.27f, 0.3f, 1.0f};
constexpr Color kFill{0.3f, 0.75f, 0.45f, 1.0f};
constexpr Color kClose{0.85f, 0.85f, 0.88f, 1.0f};
constexpr Color kText{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color kDimText{0.7f, 0.72f, 0.75f, 1.0f};
constexpr Color kCloseText{0.1f, 0.1f, 0.12f, 1.0f};

std::string FormatName(AdFormat format)
{
    switch (format) {
    case AdFormat::Rewarded:
        return "Rewarded ad";
    case AdFormat::AppOpen:
        return "App-open ad";
    // Any format other than rewarded and app-open gets the interstitial name.
    default:
        return "Interstitial ad";
    }
}

std::string SecondsText(const char* head, int32_t seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s %d s", head, static_cast<int>(seconds));
    return text;
}

} // namespace

SimulatedAdOverlay* SimulatedAdOverlay::Create(const Options& options)
{
    engine::Canvas* canvas = CreateOverlayCanvas("SimulatedAdOverlay", sortingOrder, true);
    engine::GameObject* root = canvas->gameObject();

    engine::RectTransform* backdrop = MakeRect("Backdrop", root->transform(), RectLayout::Stretched());
    auto* backdropImage = backdrop->gameObject()->AddComponent<engine::Image>();
    backdropImage->SetColor(kBackdrop);
    auto* backdropButton = backdrop->gameObject()->AddComponent<engine::Button>();
    backdropButton->SetTransition(engine::Selectable::Transition::None);

    const Vector2 top{0.5f, 1.0f};
    AddLabel(MakeRect("Title", backdrop, {top, top, top, {0.0f, -48.0f}, {800.0f, 64.0f}}),
        "Simulated advertisement", 40, kText);
    engine::Text* details = AddLabel(
        MakeRect("Details", backdrop, RectLayout::Centered({0.0f, 48.0f}, {800.0f, 40.0f})), "", 24, kText);
    engine::RectTransform* track = MakeRect("Progress", backdrop, RectLayout::Centered({}, {600.0f, 16.0f}));
    track->gameObject()->AddComponent<engine::Image>()->SetColor(kTrack);
    engine::RectTransform* fill = MakeRect("Fill", track, RectLayout::Stretched());
    auto* fillImage = fill->gameObject()->AddComponent<engine::Image>();
    fillImage->SetColor(kFill);
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fillImage->SetFillOrigin(static_cast<int32_t>(engine::Image::OriginHorizontal::Left));
    fillImage->SetFillAmount(0.0f);
    engine::Text* countdown
        = AddLabel(MakeRect("Countdown", backdrop, RectLayout::Centered({0.0f, -48.0f}, {600.0f, 40.0f})), "",
            24, kDimText);
    const Vector2 topRight{1.0f, 1.0f};
    // Anchors and pivot share the top-right corner, so the negative offsets move the button 24
    // units inwards from both edges.
    engine::Button* closeButton = AddButton(
        MakeRect("Close", backdrop, {topRight, topRight, topRight, {-24.0f, -24.0f}, {64.0f, 64.0f}}), kClose,
        "Close", 16, kCloseText);

    auto* overlay = root->AddComponent<SimulatedAdOverlay>();
    overlay->options_ = options;
    overlay->details_ = FormatName(options.format) + " - unit " + options.unitId;
    details->SetText(overlay->details_);
    overlay->countdownLabel_ = countdown;
    overlay->canvas_ = canvas;
    overlay->closeButton_ = closeButton;
    overlay->backdropButton_ = backdropButton;
    overlay->progressFill_ = fillImage;
    // Has to follow the assignments above, because Refresh skips parts it has no reference to. At
    // zero elapsed time it hides an interstitial's close button and, with the default wait, writes
    // "Close in 5 s".
    overlay->Refresh(options.shownAt);
    return overlay;
}

// Reads the button's own active flag, which Refresh sets; false when there is no button.
bool SimulatedAdOverlay::closeButtonShown() const
{
    return closeButton_ && closeButton_->gameObject()->activeSelf();
}

void SimulatedAdOverlay::Refresh(engine::Ticks now)
{
    // A time before the show counts as zero elapsed, which keeps the progress from going negative.
    const double elapsed = engine::TicksToSeconds(std::max<engine::Ticks>(now - options_.shownAt, 0));
    const bool rewarded = options_.format == AdFormat::Rewarded;
    const double span = rewarded ? options_.countdown : options_.closeButtonAfter;
    const bool done = elapsed >= span;
    // A span of zero or less is done at once and must not be divided by.
    progress_ = span > 0.0 ? static_cast<float>(std::min(elapsed / span, 1.0)) : 1.0f;
    rewardEarned_ = rewarded && done;
    // The text changes once a second at most.
    const int32_t seconds = done ? -1 : static_cast<int32_t>(std::ceil(span - elapsed));
    // The field starts at the lowest int32_t, which no result equals, so the first Refresh writes
    // the text even when the wait is already over.
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        if (rewarded) {
            countdownText_ = done ? "Reward earned: close the ad" : SecondsText("Reward in", seconds);
        } else {
            countdownText_ = done ? "" : SecondsText("Close in", seconds);
        }
        if (countdownLabel_) {
            countdownLabel_->SetText(countdownText_);
        }
    }
    if (progressFill_) {
        progressFill_->SetFillAmount(progress_);
    }
    if (closeButton_) {
        // A rewarded advert can be closed during its countdown, while rewardEarned_ is still
        // false.
        const bool shown = rewarded || done;
        if (closeButton_->gameObject()->activeSelf() != shown) {
            closeButton_->gameObject()->SetActive(shown);
        }
    }
}

// Reads the same unscaled clock as shownAt, as their difference is the elapsed time. Without a
// current Runtime the overlay stays as it was.
void SimulatedAdOverlay::Update()
{
    if (engine::Runtime* runtime = engine::Runtime::current()) {
        Refresh(runtime->time().unscaledTime);
    }
}

} // namespace platform::ads
