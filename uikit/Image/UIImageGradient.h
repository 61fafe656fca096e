#pragma once
// A mesh effect that colours its graphic with a vertical gradient: the lowest vertices take
// bottomColor, the highest topColor, those between a blend by height, replacing the graphic's tint.
// A graphic with no height takes bottomColor.

#include "engine/core/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/vertex_helper.h"

#include <vector>

class UIImageGradient : public engine::BaseMeshEffect {
public:
    UIImageGradient() = default;
    // A copy has the colours and an empty working buffer.
    UIImageGradient(const UIImageGradient& other);
    ~UIImageGradient() override;

    void ModifyMesh(engine::VertexHelper& vertexHelper) override;
    // Colours the vertices by their height; nothing while the component is inactive.
    void ModifyVertices(std::vector<engine::UIVertex>& vertices) const;

    engine::Color topColor = engine::Color::white;
    engine::Color bottomColor = engine::Color::black;

private:
    std::vector<engine::UIVertex> stream_;
};
