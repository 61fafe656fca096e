/*
 * Adds each frame's shift to the image's own texture rectangle, so a starting offset set elsewhere
 * is kept; without an image it does nothing.
 */
#include "uikit/Common/BackgroundScroller.h"

#include "engine/core/time.h"
#include "engine/ui/raw_image.h"

namespace Plintra {

BackgroundScroller::~BackgroundScroller() = default;

void BackgroundScroller::Update()
{
    engine::RawImage* image = patternImg.get();
    if (image == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Rect rect = image->uvRect();
    rect.x += x * dt;
    rect.y += y * dt;
    image->SetUvRect(rect);
}

} // namespace Plintra
