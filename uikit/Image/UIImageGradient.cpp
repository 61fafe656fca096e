/*
 * Recolours a mesh by height: ModifyMesh passes the helper's triangle stream through
 * ModifyVertices and puts it back. ModifyVertices first finds the lowest and highest y, then
 * blends between the two colours, so it needs the complete mesh in one call.
 */
#include "uikit/Image/UIImageGradient.h"

#include "engine/core/mathf.h"

#include <cstdint>

namespace {

// from + (to - from) x t per 8-bit channel, cut toward zero.
engine::Color32 Blend(engine::Color32 from, engine::Color32 to, float t)
{
    // The difference b - a is taken as an int, so a falling channel works: 200 to 100 at 0.5 gives
    // 150, while 0 to 255 gives 127.
    auto channel = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(static_cast<float>(a) + static_cast<float>(b - a) * t);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

} // namespace

UIImageGradient::UIImageGradient(const UIImageGradient& other)
    : BaseMeshEffect(other)
    , topColor(other.topColor)
    , bottomColor(other.bottomColor)
{
}

UIImageGradient::~UIImageGradient() = default;

void UIImageGradient::ModifyMesh(engine::VertexHelper& vertexHelper)
{
    // Leaves the helper's mesh as it is, tint included.
    if (!isActiveAndEnabled()) {
        return;
    }
    vertexHelper.GetUIVertexStream(stream_);
    ModifyVertices(stream_);
    vertexHelper.Clear();
    vertexHelper.AddUIVertexTriangleStream(stream_);
}

void UIImageGradient::ModifyVertices(std::vector<engine::UIVertex>& vertices) const
{
    // Tested here too because this public method can be called without ModifyMesh.
    if (!isActiveAndEnabled() || vertices.empty()) {
        return;
    }
    float bottom = vertices[0].position.y;
    float top = bottom;
    for (const engine::UIVertex& vertex : vertices) {
        // The else is enough because top is never below bottom, so no vertex can move both.
        if (vertex.position.y > top) {
            top = vertex.position.y;
        } else if (vertex.position.y < bottom) {
            bottom = vertex.position.y;
        }
    }
    const engine::Color32 from(bottomColor);
    const engine::Color32 to(topColor);
    for (engine::UIVertex& vertex : vertices) {
        vertex.color = Blend(from, to, engine::Mathf::InverseLerp(bottom, top, vertex.position.y));
    }
}
