/*
 * Takes the mesh out as a flat triangle stream, measures its horizontal extent, raises the
 * vertices by the curve and puts the stream back. Only y is changed, so the extent measured at the
 * start holds for the whole pass.
 */
#include "uikit/Text/TextCurve.h"

#include "engine/core/mathf.h"

#include <algorithm>

namespace Plintra {

TextCurve::~TextCurve() = default;

void TextCurve::ModifyMesh(engine::VertexHelper& vertexHelper)
{
    vertexHelper.GetUIVertexStream(_vertexList);
    if (_vertexList.empty()) {
        return; // an empty text: no width to bend over
    }
    float minX = _vertexList[0].position.x;
    float maxX = minX;
    for (const engine::UIVertex& vertex : _vertexList) {
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
    }
    const auto rise = [&](float x) {
        // A mesh of zero width uses the curve's start, which avoids dividing by zero. For a mesh
        // from x = 0 to 200, x = 50 gives t = 0.25; a curve value of 0.5 there and a power of 10
        // raise it by 5.
        const float t = maxX == minX ? 0.0f : engine::Mathf::Clamp01((x - minX) / (maxX - minX));
        return _animationCurve.Evaluate(t) * _power;
    };
    const size_t count = _vertexList.size();
    for (size_t first = 0; first < count; first += 6) {
        // Caps the last group, so a stream whose length is not a multiple of six is not read past
        // its end.
        const size_t end = std::min(first + 6, count);
        if (_isEachText) {
            float sumX = 0.0f;
            for (size_t i = first; i < end; ++i) {
                sumX += _vertexList[i].position.x;
            }
            const float dy = rise(sumX / static_cast<float>(end - first));
            for (size_t i = first; i < end; ++i) {
                _vertexList[i].position.y += dy;
            }
        } else {
            for (size_t i = first; i < end; ++i) {
                _vertexList[i].position.y += rise(_vertexList[i].position.x);
            }
        }
    }
    // The helper is emptied first so that the bent triangles replace the old ones instead of
    // joining them.
    vertexHelper.Clear();
    vertexHelper.AddUIVertexTriangleStream(_vertexList);
}

} // namespace Plintra
