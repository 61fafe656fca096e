/*
 * Writes hit points and wanted level straight into the layout's images, skipping an image that is
 * not set.
 */
#include "game/modes/Police/PoliceUI.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/ui/image.h"

void PoliceUI::InitPoliceUI()
{
    SetHp(1.0f);
    SetStars(0);
}

void PoliceUI::SetStars(int32_t stars)
{
    for (size_t i = 0; i < imgStars.size(); ++i) {
        if (engine::Image* star = imgStars[i].get()) {
            // Compared as signed 64-bit, so a negative count hides every star.
            star->gameObject()->SetActive(static_cast<int64_t>(i) < stars);
        }
    }
}

void PoliceUI::SetHp(float hp)
{
    if (engine::Image* bar = imgHp.get()) {
        bar->SetFillAmount(engine::Mathf::Clamp01(hp));
    }
}
