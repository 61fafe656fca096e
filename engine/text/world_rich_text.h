#pragma once
// The 3D variant of the rich-text component (see RichText): a text laid out in its object's
// RectTransform (one of 20 x 5 units is added when the object has none) and drawn in the world
// through a MeshFilter and MeshRenderer (see WorldTextOutput). An em is fontSize / 10 world units;
// glyphs are rasterised at two pixels per font-size unit. The text faces -Z.
//
// The mesh is brought up to date before each frame is drawn, or at once by ForceMeshUpdate,
// UpdateVertexData and UpdateGeometry.

#include "engine/core/behaviour.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_system.h"
#include "engine/text/world_text_output.h"

#include <memory>

namespace engine {

class Mesh;

class WorldRichText : public Behaviour, public RichText, protected TextSystem::Client {
public:
    // World units per font-size unit, and raster pixels per font-size unit.
    static constexpr float unitScale = 0.1f;
    static constexpr float rasterPixelsPerUnit = 2.0f;

    WorldRichText() = default;
    WorldRichText(const WorldRichText&) = default;
    ~WorldRichText() override;

    const Color& color() const override { return color_; }
    void SetColor(Color color) override;

    // The mesh as last written.
    const std::shared_ptr<Mesh>& mesh() const { return output_.mesh(); }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void PrepareForRender() override;

    void FrameSettings(TextGenerationSettings& settings) const override;
    void PropertiesChanged() override { }
    void WriteGeometry(int32_t subMesh) override;

private:
    Color color_ = Color::white;
    WorldTextOutput output_;
};

} // namespace engine
