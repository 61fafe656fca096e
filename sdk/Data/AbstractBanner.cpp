/*
 * Works out where a unit's view is drawn and whether the network's view has to be built again. The
 * defaults come from the unit's configuration, UpdateAdView replaces the current options, and
 * GetMRecCustomPosition turns those options into pixels, so it gives the new place only when
 * called after the update.
 */
#include "sdk/Data/AbstractBanner.h"

#include "engine/core/rect.h"
#include "engine/core/screen.h"
#include "sdk/Data/AdSizeConst.h"
#include "sdk/Utilities/SdkScreenUtils.h"

#include <utility>

namespace Mavik::Data {

// Config is declared before CurrentAdViewOptions and so is built first; AdViewOptionsDefault
// already reads it in this initializer list.
AbstractBanner::AbstractBanner(AdUnitConfig config)
    : Config(std::move(config))
    , CurrentAdViewOptions(AdViewOptionsDefault())
{
}

AdViewOptions AbstractBanner::AdViewOptionsDefault() const
{
    return AdViewOptions(Config.Position, Config.X, Config.Y, Config.IsCollapsible);
}

void AbstractBanner::UpdateAdView(const AdViewOptions& options)
{
    // Compared before the copy below; afterwards the two would be equal and a change would go
    // unseen.
    IsNewAdViewRequired = !options.Equals(CurrentAdViewOptions);
    if (IsNewAdViewRequired) {
        CurrentAdViewOptions = options;
    }
}

engine::Vector2 AbstractBanner::GetMRecCustomPosition() const
{
    const auto screenWidth = static_cast<float>(engine::Screen::width());
    const auto screenHeight = static_cast<float>(engine::Screen::height());
    const auto width = static_cast<float>(
        SdkScreenUtils::ConvertDpToPixel(static_cast<float>(AdSizeConst::MediumRectangle.x)));
    const auto height = static_cast<float>(
        SdkScreenUtils::ConvertDpToPixel(static_cast<float>(AdSizeConst::MediumRectangle.y)));
    const auto offsetX = static_cast<float>(SdkScreenUtils::ConvertDpToPixel(CurrentAdViewOptions.X));
    const auto offsetY = static_cast<float>(SdkScreenUtils::ConvertDpToPixel(CurrentAdViewOptions.Y));

    // On a 1080 x 1920 screen with a rectangle of 900 x 750 pixels, centreX is 90, right is 180,
    // middleY is 585 and bottom is 1170.
    const float centreX = (screenWidth - width) / 2.0f;
    const float right = screenWidth - width;
    const float middleY = (screenHeight - height) / 2.0f;
    const float bottom = screenHeight - height;
    engine::Vector2 anchor;
    bool anchored = true;
    switch (CurrentAdViewOptions.Position) {
    case AdUnitPosition::Top:
        anchor = {centreX, 0.0f};
        break;
    case AdUnitPosition::Bottom:
        anchor = {centreX, bottom};
        break;
    case AdUnitPosition::TopLeft:
        anchor = {0.0f, 0.0f};
        break;
    case AdUnitPosition::TopRight:
        anchor = {right, 0.0f};
        break;
    case AdUnitPosition::BottomLeft:
        anchor = {0.0f, bottom};
        break;
    case AdUnitPosition::BottomRight:
        anchor = {right, bottom};
        break;
    case AdUnitPosition::Center:
        anchor = {centreX, middleY};
        break;
    case AdUnitPosition::LeftCenter:
        anchor = {0.0f, middleY};
        break;
    case AdUnitPosition::RightCenter:
        anchor = {right, middleY};
        break;
    // Custom lands here: its offsets are the position itself, from the top-left corner.
    default:
        anchored = false;
        break;
    }
    float x = anchored ? anchor.x + offsetX : offsetX;
    float y = anchored ? anchor.y + offsetY : offsetY;

    if (Config.IsSupportNotch) {
        // The safe area counts y from the bottom edge; the position counts it from the top.
        const engine::Rect safe = engine::Screen::safeArea();
        if (x < safe.x) {
            x = safe.x;
        }
        if (x + width > safe.x + safe.width) {
            x = safe.x + safe.width - width;
        }
        // With a screen height of 1920, safe.y 100 and a safe height of 1700, the top inset is 120
        // and the lower limit is 1820; a 750 pixel high rectangle at y 1170 would end at 1920, so
        // it moves up to 1070.
        const float topInset = screenHeight - (safe.y + safe.height);
        if (y < topInset) {
            y = topInset;
        }
        if (y + height > screenHeight - safe.y) {
            y = screenHeight - safe.y - height;
        }
    }
    return {x, y};
}

} // namespace Mavik::Data
