#pragma once
// The curved-world bend: every vertex of the world's lit, unlit, transparent and particle
// surfaces is pushed sideways and up or down by the square of its distance ahead of a pivot along
// world +Z, so a straight road reads as bends and hills. Lighting and fog see the unbent world;
// only where things are drawn moves. The sky and lens flares are not bent.
//
// A vertex at distance d = max(0, z - pivot.z) ahead moves by
//   x += horizontalBendSize * bendScale * d^2,  y += verticalBendSize * bendScale * d^2.
// One controller bends the world at a time: the one made active (or enabled) last.

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

namespace engine {

class Transform;

class CurvedWorldController : public Behaviour {
public:
    // Offset per unit of bend size per square unit of distance: size 1 moves a point 100 units
    // ahead by 10 units.
    static constexpr float bendScale = 0.001f;

    CurvedWorldController() = default;
    CurvedWorldController(const CurvedWorldController&) = default;
    ~CurvedWorldController() override;

    // The controller that bends the world now, or nullptr.
    static CurvedWorldController* active();

    // The object whose position the bend starts at; this object's own when none is set.
    Transform* pivot() const { return pivot_.get(); }
    void SetPivot(Transform* pivot) { pivot_ = pivot; }
    Vector3 pivotPosition() const;
    // Positive bends right (+X), negative left.
    float horizontalBendSize() const { return horizontal_; }
    void SetHorizontalBendSize(float size) { horizontal_ = size; }
    // Positive bends up (+Y), negative down.
    float verticalBendSize() const { return vertical_; }
    void SetVerticalBendSize(float size) { vertical_ = size; }

    // Where a world point is drawn under this controller's bend.
    Vector3 Bend(Vector3 point) const { return Bend(point, pivotPosition(), horizontal_, vertical_); }
    // The box around the bent box (the offset depends on z alone and grows with it).
    Bounds Bend(const Bounds& bounds) const { return Bend(bounds, pivotPosition(), horizontal_, vertical_); }
    static Vector3 Bend(Vector3 point, Vector3 pivot, float horizontal, float vertical);
    static Bounds Bend(const Bounds& bounds, Vector3 pivot, float horizontal, float vertical);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Ref<Transform> pivot_;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
};

} // namespace engine
