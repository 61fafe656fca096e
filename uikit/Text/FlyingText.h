#pragma once
// A text that floats up while it fades and shrinks to half its size, then destroys its object:
// every frame it rises by 0.5 to 0.9 times `speed` (world units per second of scaled time), closes
// most of the way to the drift x drawn by Init, and loses 1 / `duration` of its opacity per second.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <string>

namespace engine {
class Text;
}

namespace Plintra {

class FlyingText : public engine::Behaviour {
public:
    FlyingText() = default;
    FlyingText(const FlyingText&) = default;
    ~FlyingText() override;

    // Shows `text`, rising at `spe` for `dur` seconds, toward a random world x from -1 to 1.
    void Init(std::string text, float spe, float dur);

    // The text on the same object.
    engine::Ref<engine::Text> messess;
    float alpha = 1.0f;
    float speed = 1.0f;
    float duration = 2.0f; // seconds to fade from 1 to 0
    // The text's local scale when created: its full size.
    engine::Vector2 startScale;
    // x: the world x the text drifts toward.
    engine::Vector2 randomPosX;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Plintra
