#pragma once
// A mesh effect that cuts its graphic off at a fill amount along its width or height, the texture
// cut with it rather than squeezed: vertices beyond the fill edge are pulled back onto it, with the
// texture coordinate found at the edge inside their own quad. A sliced or tiled image (several
// quads) is cut quad by quad. The experience bar sets FillAmount.
//
// The graphic's triangle stream must be whole quads (six vertices each); any other stream, an empty
// one included, is left as it is.

#include "engine/core/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/vertex_helper.h"

#include <cstdint>
#include <vector>

namespace Plintra {

class UIFilled : public engine::BaseMeshEffect {
public:
    enum class FillMethod : int32_t {
        HORIZONTAL = 0, // along x
        VERTICAL = 1, // along y
    };

    UIFilled() = default;
    // A copy has the settings and an empty working buffer.
    UIFilled(const UIFilled& other);
    ~UIFilled() override;

    float FillAmount() const { return m_fillAmount; }
    // Clamped to 0..1; the graphic's mesh is rebuilt.
    void SetFillAmount(float fillAmount);

    void ModifyMesh(engine::VertexHelper& vertexHelper) override;

    // The visible part, 0..1.
    float m_fillAmount = 1.0f;
    FillMethod m_fillMethod = FillMethod::HORIZONTAL;
    // Fill from the right (horizontal) or the top (vertical).
    bool m_isReverse = false;
    // Reused on every rebuild.
    std::vector<engine::UIVertex> m_vertexList;
};

LANESPLIT_ENUM_NAMES(UIFilled::FillMethod, HORIZONTAL, VERTICAL)

} // namespace Plintra
