#pragma once
// Moves its own object along a list of points: straight segments or a smooth curve, local or world,
// optionally closed back to the first point. A world path always turns the object to face along
// it; a local one only with `isLookAt`. Stopping leaves the object where the path took it.

#include "engine/core/enum_names.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

#include <cstdint>
#include <vector>

namespace Plintra {

// One point of a path: world or local as the provider's isLocal says.
struct PathProvier {
    PathProvier(int32_t index_, engine::Vector3 position_, engine::Quaternion rotation_)
        : index(index_)
        , position(position_)
        , rotation(rotation_)
    {
    }

    int32_t index = 0;
    engine::Vector3 position;
    engine::Quaternion rotation;
};

// How a path is laid out in space; paths here are always fully three-dimensional.
enum class PathMode : int32_t {
    Full3D = 0,
};

LANESPLIT_ENUM_NAMES(PathMode, Full3D)

class MoveAlongPathProvider : public TweenBaseProvider {
public:
    MoveAlongPathProvider() = default;
    MoveAlongPathProvider(const MoveAlongPathProvider&) = default;
    ~MoveAlongPathProvider() override;

    // The first and the last point's position (zero without points).
    engine::Boxed GetStartValue() override;
    engine::Boxed GetEndValue() override;
    // Without points: a warning and no tween.
    void ProgressTween(bool isPlayBackwards) override;

    // Appends a point at the object's current world position and rotation, or at the given ones;
    // its index is the number of points before it.
    void AddPathPoint();
    void AddPathPoint(engine::Vector3 position, engine::Quaternion rotation);
    // Removes the first point equal to `point`, when there is one.
    void RemovePathPoint(const PathProvier& point);

    std::vector<PathProvier> paths;
    // CubicBezier is laid out as CatmullRom.
    engine::tween::PathType typePath = engine::tween::PathType::CatmullRom;
    PathMode pathMode = PathMode::Full3D;
    bool isClosedPath = false;
    bool isLocal = true;
    bool isStartFirstPoint = true;
    bool isLookAt = false;
};

} // namespace Plintra
