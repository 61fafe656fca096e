#pragma once
// Colour and alpha helpers for UI graphics, canvas groups and materials.

#include "engine/core/color.h"
#include "engine/graphics/material.h"
#include "engine/text/rich_text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

namespace Zarvo {

class GraphicExtensions {
public:
    // The colour with its alpha replaced.
    static engine::Color SetAlpha(const engine::Color& color, float alpha);
    static engine::Color WithA(const engine::Color& c, float a);

    // Writes the graphic's colour back with the new alpha; returns the same graphic.
    template <typename T>
    requires std::is_base_of_v<engine::Graphic, T>
    static T* ChangeAlpha(T* g, float newAlpha)
    {
        g->SetColor(SetAlpha(g->color(), newAlpha));
        return g;
    }

    // The colour of an HTML colour text ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour
    // name); opaque white when the text does not parse.
    static void SetColorHex(engine::Graphic* graphic, std::string_view hex);

    static void SetImageFade(engine::Image* image, float value);
    // A UI text's or a rich text's colour alpha; the 3D rich text's for the text-mesh form.
    static void SetTextFade(engine::Text* text, float value);
    static void SetTextFade(engine::RichText* text, float value);
    static void SetTextMeshFade(engine::RichText* text, float value);
    static void SetCanvasGroupFade(engine::CanvasGroup* group, float value);

    // The material's colour property of that shader property name.
    static void SetColorMaterial(
        engine::Material* material, std::string_view nameID, const engine::Color& color);
    static void SetColorMaterials(std::span<const std::shared_ptr<engine::Material>> materials,
        std::string_view nameID, const engine::Color& color);
};

} // namespace Zarvo
