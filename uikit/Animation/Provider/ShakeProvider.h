#pragma once
// Shakes the root's local position, rotation or scale with random offsets that die down. It
// returns to where a move, rotation or scale provider on the same object ends, or else to the value
// the root had.

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

#include <cstdint>

namespace Plintra {

class PositionProvider;
class RotationProvider;
class ScaleProvider;

enum class TypeShake : int32_t {
    Position = 0,
    Rotation = 1,
    Scale = 2,
};

LANESPLIT_ENUM_NAMES(TypeShake, Position, Rotation, Scale)

class ShakeProvider : public TweenBaseProvider {
public:
    ShakeProvider() = default;
    ShakeProvider(const ShakeProvider&) = default;
    ~ShakeProvider() override;

    // Plays (when the settings say so), finds the sibling providers, then records the value Stop
    // puts back.
    void OnEnable() override;
    engine::Boxed GetStartValue() override { return {}; }
    engine::Boxed GetEndValue() override { return {}; }
    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;

    // Records the value Stop puts back, for the kind of shake: the sibling provider's end value
    // when there is one, else the root's current value.
    void SetValueTween();

    TypeShake typeShake = TypeShake::Position;
    // Shake with a strength drawn between -strength and strength instead of strength itself.
    bool isRandom = false;
    engine::Vector3 strength = engine::Vector3::one;
    int32_t vibrato = 10;
    // 0..180 degrees.
    float randomness = 90.0f;
    // Position shakes write whole numbers.
    bool snapping = false;
    bool fadeOut = true;
    engine::Vector3 originalPosition;
    engine::Vector3 originalRotation;
    engine::Vector3 originalScale = engine::Vector3::one;
    engine::Ref<ScaleProvider> scaleProvider;
    engine::Ref<RotationProvider> rotationProvider;
    engine::Ref<PositionProvider> positionProvider;
};

} // namespace Plintra
