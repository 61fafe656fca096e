#pragma once
// Bends a UI graphic's mesh (a text, typically) along a curve each time the mesh is rebuilt: a
// vertex at the fraction t of the mesh's width (0 at its leftmost vertex, 1 at its rightmost) moves
// up by _animationCurve(t) * _power. With _isEachText every character quad (six vertices of the
// triangle stream) moves as a whole by the value at the mean x of its vertices; without it each
// vertex follows the curve on its own, so characters take the curve's slope. A mesh with no vertex
// is left as it is.

#include "engine/core/animation_curve.h"
#include "engine/ui/graphic.h"
#include "engine/ui/vertex_helper.h"

#include <vector>

namespace Plintra {

class TextCurve : public engine::BaseMeshEffect {
public:
    TextCurve() = default;
    TextCurve(const TextCurve&) = default;
    ~TextCurve() override;

    void ModifyMesh(engine::VertexHelper& vertexHelper) override;

    // The bend across the width, from 0 to 1; with no key it is 0 everywhere.
    engine::AnimationCurve _animationCurve;
    float _power = 10.0f; // the rise for a curve value of 1, in the mesh's units
    bool _isEachText = false;
    // The triangle stream being bent; kept for its storage.
    std::vector<engine::UIVertex> _vertexList;
};

} // namespace Plintra
