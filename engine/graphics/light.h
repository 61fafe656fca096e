#pragma once
// Lights: directional (a sun), point and spot. Each camera uses up to eight of the active and
// enabled lights (directional ones first, then the nearest); a surface is lit per pixel by the
// three of them that reach it most strongly and per vertex by the rest that reach it.

#include "engine/core/behaviour.h"
#include "engine/core/color.h"

#include <cstdint>

namespace engine {

enum class LightType : int32_t {
    Spot = 0,
    Directional = 1,
    Point = 2,
};

class Light : public Behaviour {
public:
    Light() = default;
    Light(const Light&) = default;
    ~Light() override;

    LightType type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    // The light's colour; the light it gives is colour times intensity.
    const Color& color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float intensity() const { return intensity_; }
    // Negative values are taken as 0.
    void SetIntensity(float intensity);
    // Point and spot lights fade to nothing at this distance.
    float range() const { return range_; }
    void SetRange(float range);
    // The full angle of a spot light's cone in degrees, clamped to [1, 179].
    float spotAngle() const { return spotAngle_; }
    void SetSpotAngle(float degrees);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    LightType type_ = LightType::Point;
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
};

} // namespace engine
