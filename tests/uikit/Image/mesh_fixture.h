#pragma once
// Mesh effects on a headless Runtime: a graphic with a RectTransform of a given size, rebuilt on
// demand, and a graphic that draws the quads (or bare triangles) a test gives it.

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/vertex_helper.h"
#include "tests/support/headless.h"

#include <span>
#include <vector>

namespace lanesplit::testing {

// Draws `vertices` as they are: quads of four when `quads`, else triangles of three.
class ShapeGraphic : public engine::Graphic {
public:
    std::vector<engine::UIVertex> vertices;
    bool quads = true;

protected:
    void OnPopulateMesh(engine::VertexHelper& helper) override
    {
        const size_t step = quads ? 4 : 3;
        for (size_t i = 0; i + step <= vertices.size(); i += step) {
            if (quads) {
                helper.AddUIVertexQuad(std::span<const engine::UIVertex, 4>(&vertices[i], 4));
            } else {
                const auto first = helper.currentVertCount();
                for (size_t k = 0; k < 3; ++k) {
                    helper.AddVert(vertices[i + k]);
                }
                helper.AddTriangle(first, first + 1, first + 2);
            }
        }
    }
};

inline engine::UIVertex Vertex(float x, float y, float u, float v)
{
    engine::UIVertex vertex;
    vertex.position = {x, y, 0.0f};
    vertex.uv0 = {u, v, 0.0f, 0.0f};
    return vertex;
}

class MeshEffectTest : public HeadlessTest {
protected:
    // A T on a new object whose rectangle is width x height about its centre.
    template <typename T>
    T* MakeGraphic(float width = 100.0f, float height = 100.0f)
    {
        auto* graphic = engine::GameObject::Create("Graphic")->AddComponent<T>();
        graphic->rectTransform()->SetSizeDelta({width, height});
        return graphic;
    }

    // The graphic's mesh as a triangle stream, rebuilt now.
    static std::vector<engine::UIVertex> Stream(engine::Graphic* graphic)
    {
        graphic->Rebuild();
        std::vector<engine::UIVertex> stream;
        const auto vertices = graphic->vertices();
        for (const int32_t index : graphic->indices()) {
            stream.push_back(vertices[static_cast<size_t>(index)]);
        }
        return stream;
    }
};

} // namespace lanesplit::testing
