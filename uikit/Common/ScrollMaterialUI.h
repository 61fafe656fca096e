#pragma once
// Scrolls the texture of an image's material endlessly: every frame the offset of "_MainTex" is
// (game time x scrollSpeedX, game time x scrollSpeedY), game time being the scaled seconds since
// start. An image that draws with the UI's default material is given its own copy of it first, so
// the other graphics on screen do not scroll along.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace Plintra {

class ScrollMaterialUI : public engine::Behaviour {
public:
    ScrollMaterialUI() = default;
    ScrollMaterialUI(const ScrollMaterialUI&) = default;
    ~ScrollMaterialUI() override;

    // Takes the object's image.
    void Start() override;
    void Update() override;

    float scrollSpeedX = 0.1f;
    float scrollSpeedY = 0.1f;
    engine::Ref<engine::Image> rend;
};

} // namespace Plintra
