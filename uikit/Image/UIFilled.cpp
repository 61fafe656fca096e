/*
 * Rewrites the graphic's triangle stream in two passes: the extent of the whole mesh along one
 * axis gives the fill edge, then vertices beyond it are moved quad by quad. SetFillAmount stores
 * the amount and marks the graphic dirty; the cutting itself is done in ModifyMesh. Position and
 * texture coordinate move together, so the picture keeps its scale.
 */
#include "uikit/Image/UIFilled.h"

#include "engine/core/mathf.h"

#include <algorithm>
#include <cstddef>

namespace Plintra {

namespace {

constexpr size_t kQuad = 6;

using engine::Mathf;

} // namespace

UIFilled::UIFilled(const UIFilled& other)
    : BaseMeshEffect(other)
    , m_fillAmount(other.m_fillAmount)
    , m_fillMethod(other.m_fillMethod)
    , m_isReverse(other.m_isReverse)
{
}

UIFilled::~UIFilled() = default;

void UIFilled::SetFillAmount(float fillAmount)
{
    m_fillAmount = Mathf::Clamp01(fillAmount);
    if (engine::Graphic* target = graphic()) {
        target->SetVerticesDirty();
    }
}

void UIFilled::ModifyMesh(engine::VertexHelper& vertexHelper)
{
    m_vertexList.clear();
    vertexHelper.GetUIVertexStream(m_vertexList);
    const size_t count = m_vertexList.size();
    // Returning before Clear leaves the helper's own mesh in place, and the test guards the read
    // of element 0 below.
    if (count == 0 || count % kQuad != 0) {
        return;
    }
    const int axis = m_fillMethod == FillMethod::VERTICAL ? 1 : 0;
    // Clamped again because the public field can be set without SetFillAmount.
    const float fill = Mathf::Clamp01(m_fillAmount);

    float min = m_vertexList[0].position[axis];
    float max = min;
    for (const engine::UIVertex& vertex : m_vertexList) {
        min = std::min(min, vertex.position[axis]);
        max = std::max(max, vertex.position[axis]);
    }
    const float start = m_isReverse ? max : min;
    const float end = m_isReverse ? min : max;
    // For a mesh from 0 to 100 and a fill of 0.25 the edge is 25, or 75 in reverse.
    const float edge = start + (end - start) * fill;

    for (size_t quad = 0; quad < count; quad += kQuad) {
        float quadMin = m_vertexList[quad].position[axis];
        float quadMax = quadMin;
        float uvMin = m_vertexList[quad].uv0[axis];
        float uvMax = uvMin;
        for (size_t i = quad; i < quad + kQuad; ++i) {
            quadMin = std::min(quadMin, m_vertexList[i].position[axis]);
            quadMax = std::max(quadMax, m_vertexList[i].position[axis]);
            uvMin = std::min(uvMin, m_vertexList[i].uv0[axis]);
            uvMax = std::max(uvMax, m_vertexList[i].uv0[axis]);
        }
        const float quadStart = m_isReverse ? quadMax : quadMin;
        const float quadEnd = m_isReverse ? quadMin : quadMax;
        const float uvStart = m_isReverse ? uvMax : uvMin;
        const float uvEnd = m_isReverse ? uvMin : uvMax;
        // A quad from 20 to 40 with the edge at 25 is cut a quarter of the way through its own
        // texture range.
        const float uvEdge = uvStart + (uvEnd - uvStart) * Mathf::InverseLerp(quadStart, quadEnd, edge);
        for (size_t i = quad; i < quad + kQuad; ++i) {
            engine::UIVertex& vertex = m_vertexList[i];
            // Comparing fractions lets one test serve both directions. A quad wholly beyond the
            // edge ends with its vertices all on it, so it has no area.
            if (fill < Mathf::InverseLerp(start, end, vertex.position[axis])) {
                vertex.position[axis] = edge;
                vertex.uv0[axis] = uvEdge;
            }
        }
    }
    vertexHelper.Clear();
    vertexHelper.AddUIVertexTriangleStream(m_vertexList);
}

} // namespace Plintra
