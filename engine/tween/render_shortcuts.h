#pragma once
// Tweens of cameras and materials. Filed under the camera or material they animate; they end
// quietly when it is destroyed (a material, when its last owner lets it go). A null target gives
// an empty handle.

#include "engine/core/color.h"
#include "engine/tween/tween.h"

#include <string>

namespace engine {
class Camera;
class Material;
} // namespace engine

namespace engine::tween {

Tween DOFieldOfView(Camera* target, float endValue, float duration);

// The main colour ("_Color"), or a named colour property.
Tween DOColor(Material* target, Color endValue, float duration);
Tween DOColor(Material* target, Color endValue, std::string property, float duration);
Tween DOFloat(Material* target, float endValue, std::string property, float duration);

} // namespace engine::tween
