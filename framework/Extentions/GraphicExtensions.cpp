/*
 * Changes colour or alpha on graphics, canvas groups and materials. The image and text fades read
 * the current colour, replace its alpha through SetAlpha and write the whole colour back, so red,
 * green and blue survive. A canvas group takes the value directly. Alpha values are passed on
 * without clamping.
 */
#include "framework/Extentions/GraphicExtensions.h"

namespace Zarvo {

engine::Color GraphicExtensions::SetAlpha(const engine::Color& color, float alpha)
{
    return {color.r, color.g, color.b, alpha};
}

engine::Color GraphicExtensions::WithA(const engine::Color& c, float a)
{
    return SetAlpha(c, a);
}

void GraphicExtensions::SetColorHex(engine::Graphic* graphic, std::string_view hex)
{
    engine::Color color = engine::Color::white;
    if (!engine::ColorUtility::TryParseHtmlString(hex, color)) {
        // White is assigned again so that the fallback does not depend on what a failed parse
        // leaves in color.
        color = engine::Color::white;
    }
    graphic->SetColor(color);
}

void GraphicExtensions::SetImageFade(engine::Image* image, float value)
{
    image->SetColor(SetAlpha(image->color(), value));
}

void GraphicExtensions::SetTextFade(engine::Text* text, float value)
{
    text->SetColor(SetAlpha(text->color(), value));
}

void GraphicExtensions::SetTextFade(engine::RichText* text, float value)
{
    text->SetColor(SetAlpha(text->color(), value));
}

void GraphicExtensions::SetTextMeshFade(engine::RichText* text, float value)
{
    text->SetColor(SetAlpha(text->color(), value));
}

void GraphicExtensions::SetCanvasGroupFade(engine::CanvasGroup* group, float value)
{
    group->SetAlpha(value);
}

void GraphicExtensions::SetColorMaterial(
    engine::Material* material, std::string_view nameID, const engine::Color& color)
{
    material->SetColor(nameID, color);
}

void GraphicExtensions::SetColorMaterials(std::span<const std::shared_ptr<engine::Material>> materials,
    std::string_view nameID, const engine::Color& color)
{
    // An empty span does nothing, but a null entry is not skipped and would be dereferenced in
    // SetColorMaterial.
    for (const auto& material : materials) {
        SetColorMaterial(material.get(), nameID, color);
    }
}

} // namespace Zarvo
