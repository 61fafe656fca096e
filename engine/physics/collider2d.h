#pragma once
// The base of the 2D colliders (boxes and circles in the x-y plane of their objects, for the 2D
// shape casts) and what a 2D query takes and reports. They have no dynamics and are separate from
// the 3D world; the object's z rotation turns them.

#include "engine/core/behaviour.h"
#include "engine/core/layer_mask.h"
#include "engine/core/mathf.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <span>

namespace engine {

class Collider2D;

// Which colliders a 2D query may report: triggers only when asked, and only the layers of the mask
// when one is set.
struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    LayerMask layerMask{};

    void SetLayerMask(LayerMask mask)
    {
        layerMask = mask;
        useLayerMask = true;
    }
    void ClearLayerMask() { useLayerMask = false; }
};

// One hit of a 2D cast: where the shapes first touch, the hit surface's normal (towards the
// caster), how far the caster travelled (and that as a share of the cast distance) and where its
// centre was then. A collider the caster already overlaps is reported at distance 0 with the
// normal opposite to the direction.
struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    Vector2 centroid;
    float distance = 0.0f;
    float fraction = 0.0f;
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

class Collider2D : public Behaviour {
public:
    // The shape in the world: a box's centre, unit axes and half sizes, or a circle.
    struct WorldShape2D {
        bool circle = false;
        Vector2 center;
        Vector2 axisX{1.0f, 0.0f};
        Vector2 axisY{0.0f, 1.0f};
        Vector2 halfSize;
        float radius = 0.0f;
    };

    Collider2D() = default;
    Collider2D(const Collider2D& other) = default;
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }
    const Vector2& offset() const { return offset_; }
    void SetOffset(const Vector2& value) { offset_ = value; }

    // Sweeps this collider's shape along direction (any length) up to distance against the other
    // active 2D colliders the filter lets through; writes the nearest hits that fit into results
    // and returns how many it wrote. An inactive collider finds nothing.
    int32_t Cast(const Vector2& direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
        float distance = Mathf::Infinity) const;

    virtual WorldShape2D worldShape() const = 0;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    // The collider's centre and axes in the world; the subclass adds its extent.
    WorldShape2D BaseWorldShape() const;

private:
    bool isTrigger_ = false;
    Vector2 offset_ = Vector2::zero;
};

} // namespace engine
