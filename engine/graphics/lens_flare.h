#pragma once
// A lens flare: a glow sprite drawn over the picture where the object's position appears on the
// screen, with fainter ghosts along the line through the screen's centre. It is drawn at any
// distance (a sun far beyond the far clip plane), only while the position is in front of the
// camera, and fades out towards the screen's edges. Nothing hides it.

#include "engine/core/behaviour.h"
#include "engine/core/color.h"

#include <memory>

namespace engine {

class Texture;

class LensFlare : public Behaviour {
public:
    LensFlare() = default;
    LensFlare(const LensFlare&) = default;
    ~LensFlare() override;

    // Scales the glow's size and strength; 0 hides it.
    float brightness() const { return brightness_; }
    void SetBrightness(float brightness);
    const Color& color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // The glow sprite, added to the picture; a built-in soft glow when none.
    std::shared_ptr<Texture> texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    float brightness_ = 1.0f;
    Color color_ = Color::white;
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
