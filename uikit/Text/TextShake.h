#pragma once
// Jitters every corner of every character quad of a UI graphic's mesh: each time the mesh is
// rebuilt, each corner of each quad (six vertices of the triangle stream, c0 c1 c2 c2 c3 c0) moves
// on its own by an offset whose x and y are each drawn in -_power.._power, the two triangles staying
// joined. It asks for that rebuild every frame, or once every _updateInterval seconds of scaled
// time when that is positive.

#include "engine/core/vector.h"
#include "engine/ui/graphic.h"
#include "engine/ui/vertex_helper.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Plintra {

class TextShake : public engine::BaseMeshEffect {
public:
    TextShake() = default;
    TextShake(const TextShake&) = default;
    ~TextShake() override;

    void ModifyMesh(engine::VertexHelper& vertexHelper) override;

    float _power = 0.0f; // the largest offset on each of x and y, in the mesh's units
    float _updateInterval = 0.0f; // seconds between re-shakes; 0 or less: every frame
    // Working values; the offset's z stays 0.
    engine::UIVertex _vertex;
    engine::Vector3 _vector3{};
    engine::Vector3 _vector3Offset{};
    // The triangle stream being shaken; kept for its storage.
    std::vector<engine::UIVertex> _vertexList;
    // Time gathered toward the next re-shake.
    float _time = 0.0f;

protected:
    void Update() override;

private:
    // Draws a new offset and adds it to the vertices at the given entries of the quad from `first`.
    void ShakeCorner(size_t first, std::initializer_list<size_t> entries);
};

} // namespace Plintra
