#pragma once
// Punches the root: its local position, rotation or scale swings towards a punch vector and
// oscillates back to where it started. Stopping puts back the position, rotation and scale the last
// play found.

#include "engine/core/enum_names.h"
#include "engine/core/vector.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

#include <cstdint>

namespace Plintra {

enum class TypePunch : int32_t {
    Position = 0,
    Rotation = 1,
    RotationBlend = 2, // adds up with other rotation tweens
    Scale = 3,
};

LANESPLIT_ENUM_NAMES(TypePunch, Position, Rotation, RotationBlend, Scale)

class PunchProvider : public TweenBaseProvider {
public:
    PunchProvider() = default;
    PunchProvider(const PunchProvider&) = default;
    ~PunchProvider() override;

    engine::Boxed GetStartValue() override { return 0; }
    engine::Boxed GetEndValue() override { return 0; }
    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;

    TypePunch typeShake = TypePunch::Position;
    // Punch towards a vector drawn between -strength and strength instead of strength itself.
    bool isRandom = false;
    engine::Vector3 strength = engine::Vector3::one;
    // How many oscillations.
    int32_t vibrato = 10;
    // 0..1: how far each swing goes past the start.
    float elasticity = 1.0f;
    // Position punches write whole numbers.
    bool snapping = false;
    engine::Vector3 _originalPosition;
    engine::Vector3 _originalRotation;
    engine::Vector3 _originalScale;

private:
    bool played_ = false;
};

} // namespace Plintra
