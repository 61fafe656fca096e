#pragma once
// Scrolls a repeating background endlessly: every frame the raw image's texture rectangle moves by
// (x, y) texture units per second of scaled time, keeping its size.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class RawImage;
}

namespace Plintra {

class BackgroundScroller : public engine::Behaviour {
public:
    BackgroundScroller() = default;
    BackgroundScroller(const BackgroundScroller&) = default;
    ~BackgroundScroller() override;

    void Update() override;

    engine::Ref<engine::RawImage> patternImg;
    float x = 0.02f;
    float y = 0.02f;
};

} // namespace Plintra
