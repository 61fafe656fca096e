/*
 * Sets a canvas's sorting order from the SDK settings at start, then its scaler's match value;
 * without a canvas it does nothing.
 */
#include "sdk/Components/OverlayCanvas.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Utilities/SdkScreenUtils.h"

void OverlayCanvas::Start()
{
    if (!_canvasUI) {
        return;
    }
    _canvasUI->SetSortingOrder(DataSdkManager::IaaSettings::OverlayCanvasOrder());
    if (auto* scaler = _canvasUI->GetComponent<engine::CanvasScaler>()) {
        const bool tablet = SdkScreenUtils::IsTablet();
        const bool portrait = SdkScreenUtils::IsPortrait();
        // Two equal flags give 1 and two different flags give 0.
        scaler->SetMatchWidthOrHeight(tablet == portrait ? 1.0f : 0.0f);
    }
}
