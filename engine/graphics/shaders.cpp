/*
 * Sorts shader names into the kinds that drawing distinguishes and reads material properties with
 * fallbacks. KindOf turns a name into a kind, and IsTransparent then groups the kinds that blend.
 * The property readers work on the material alone, whatever its kind.
 */
#include "engine/graphics/shaders.h"

#include "engine/graphics/material.h"

namespace engine {

ShaderKind Shaders::KindOf(std::string_view shaderName)
{
    if (shaderName == vertexLit) {
        return ShaderKind::VertexLit;
    }
    if (shaderName == unlitColor || shaderName == unlitTexture) {
        return ShaderKind::Unlit;
    }
    // Text, sprite and UI shaders share one kind with the plain transparent shader.
    if (shaderName == unlitTransparent || shaderName == text || shaderName == Material::spritesDefaultShader
        || shaderName == Material::uiDefaultShader) {
        return ShaderKind::UnlitTransparent;
    }
    if (shaderName == skyGradient) {
        return ShaderKind::SkyGradient;
    }
    if (shaderName == particlesAlphaBlended) {
        return ShaderKind::ParticlesAlphaBlended;
    }
    if (shaderName == particlesAdditive) {
        return ShaderKind::ParticlesAdditive;
    }
    // Any name not matched above, an empty or misspelt one included, is treated as lit rather than
    // rejected.
    return ShaderKind::Lit;
}

bool Shaders::IsTransparent(ShaderKind kind)
{
    return kind == ShaderKind::UnlitTransparent || kind == ShaderKind::ParticlesAlphaBlended
        || kind == ShaderKind::ParticlesAdditive;
}

// The fallback applies only when the property is absent; a stored value wins even if it is black
// or fully clear.
Color Shaders::ColorOf(const Material& material, std::string_view property, Color fallback)
{
    return material.HasProperty(property) ? material.GetColor(property) : fallback;
}

float Shaders::FloatOf(const Material& material, std::string_view property, float fallback)
{
    return material.HasProperty(property) ? material.GetFloat(property) : fallback;
}

Shaders::Dissolve Shaders::DissolveOf(const Material* material)
{
    Dissolve dissolve;
    if (material != nullptr) {
        dissolve.noise = material->GetTexture("_NoiseTex");
    }
    // The threshold is read only when there is a noise texture; without one it keeps its default,
    // even if the material sets a threshold.
    if (dissolve.noise) {
        dissolve.threshold = material->GetFloat("_DissolveThreshold");
    }
    return dissolve;
}

} // namespace engine
