/*
 * Start finds the image and settles which material it may change; Update then computes the offset
 * from the total time, so no error builds up over frames.
 */
#include "uikit/Common/ScrollMaterialUI.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/graphics/material.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

#include <memory>

namespace Plintra {

ScrollMaterialUI::~ScrollMaterialUI() = default;

void ScrollMaterialUI::Start()
{
    rend = GetComponent<engine::Image>();
    engine::Image* image = rend.get();
    if (image == nullptr) {
        return;
    }
    const std::shared_ptr<engine::Material> material = image->material();
    engine::UISystem* ui = engine::FindSubsystem<engine::UISystem>();
    // Compares identity, not content: a material other than the default stays shared, and images
    // using the same one scroll together.
    if (material && ui != nullptr && material == ui->defaultMaterial()) {
        image->SetMaterial(std::make_shared<engine::Material>(*material));
    }
}

void ScrollMaterialUI::Update()
{
    engine::Image* image = rend.get();
    if (image == nullptr) {
        return;
    }
    if (const std::shared_ptr<engine::Material> material = image->material()) {
        const float time = engine::Time::time();
        // At speed 0.1, 20 seconds of game time give an offset of 2.
        material->SetMainTextureOffset({time * scrollSpeedX, time * scrollSpeedY});
    }
}

} // namespace Plintra
