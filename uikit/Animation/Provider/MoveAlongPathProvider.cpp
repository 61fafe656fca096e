/*
 * Turns a list of points into one path tween on the object's own transform. ProgressTween
 * optionally puts the object on the first point, copies the positions into waypoints and builds a
 * local or world path, which the base then sets up. The add and remove methods edit only the list,
 * so a tween already built keeps the waypoints it was given.
 */
#include "uikit/Animation/Provider/MoveAlongPathProvider.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"

#include <algorithm>

namespace Plintra {

namespace {

constexpr int32_t kSamplesPerSegment = 10;
constexpr float kLookAhead = 0.01f;

} // namespace

MoveAlongPathProvider::~MoveAlongPathProvider() = default;

engine::Boxed MoveAlongPathProvider::GetStartValue()
{
    return paths.empty() ? engine::Vector3::zero : paths.front().position;
}

engine::Boxed MoveAlongPathProvider::GetEndValue()
{
    return paths.empty() ? engine::Vector3::zero : paths.back().position;
}

void MoveAlongPathProvider::ProgressTween(bool backwards)
{
    // The code below calls front(), which is undefined on an empty vector.
    if (paths.empty()) {
        engine::Debug::LogWarning("Path points are not defined!", this);
        return;
    }
    engine::Transform* own = transform();
    if (isStartFirstPoint) {
        own->SetPosition(paths.front().position);
        own->SetEulerAngles(paths.front().rotation.eulerAngles());
    }
    std::vector<engine::Vector3> waypoints;
    waypoints.reserve(paths.size() + 1);
    // The tween gets positions only; of the stored rotations, just the first point's is used, when
    // the object is put on it above.
    for (const PathProvier& point : paths) {
        waypoints.push_back(point.position);
    }
    // Points A, B, C become A, B, C, A, so the last segment leads back to the start; the reserve
    // above leaves room for that extra point.
    if (isClosedPath) {
        waypoints.push_back(paths.front().position);
    }
    const engine::tween::PathType type = typePath == engine::tween::PathType::Linear
        ? engine::tween::PathType::Linear
        : engine::tween::PathType::CatmullRom;
    if (isLocal) {
        tweener = engine::tween::DOLocalPath(own, waypoints, settings.duration, type, kSamplesPerSegment);
        if (isLookAt) {
            tweener.SetLookAt(kLookAhead);
        }
    } else {
        tweener = engine::tween::DOPath(own, waypoints, settings.duration, type, kSamplesPerSegment)
                      .SetLookAt(kLookAhead);
    }
    TweenBaseProvider::ProgressTween(backwards);
}

void MoveAlongPathProvider::AddPathPoint()
{
    AddPathPoint(transform()->position(), transform()->rotation());
}

void MoveAlongPathProvider::AddPathPoint(engine::Vector3 position, engine::Quaternion rotation)
{
    // Indices are not renumbered after a removal: taking 1 out of 0, 1, 2 leaves 0, 2, and the
    // next point gets 2 again, so an index alone does not identify a point.
    paths.emplace_back(static_cast<int32_t>(paths.size()), position, rotation);
}

void MoveAlongPathProvider::RemovePathPoint(const PathProvier& point)
{
    // `point` may refer to an element of `paths`, as it is no longer read once the erase begins.
    const auto found = std::find_if(paths.begin(), paths.end(), [&point](const PathProvier& held) {
        return held.index == point.index && held.position == point.position
            && held.rotation == point.rotation;
    });
    if (found != paths.end()) {
        paths.erase(found);
    }
}

} // namespace Plintra
