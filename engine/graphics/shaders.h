#pragma once
// The shaders the renderer knows, by the name a material gives, and the properties each reads.
//
//   lit ("Standard", and any unknown name): _Color, _MainTex with offset and scale, _EmissionColor
//     and _emission (both added), _Glossiness (specular highlight); ambient light, up to eight
//     lights (the three that matter most to the surface per pixel, the rest per vertex), fog and
//     the curved-world bend.
//   vertex-lit ("Mobile/VertexLit"): the lit shader's colour, texture and emission, with ambient
//     light and up to eight lights worked out per vertex (diffuse only, no highlight): the cheap
//     material for flat, far or large surfaces whose light changes slowly across them.
//   unlit ("Unlit/Color", "Unlit/Texture"): _Color times _MainTex; fog and the bend.
//   unlit transparent ("Unlit/Transparent", "GUI/Text Shader", "Sprites/Default", "UI/Default"):
//     the same, alpha-blended, both faces, after the opaque surfaces; the hook for text meshes
//     (a font atlas with white colour and coverage in alpha).
//   sky gradient ("Skybox/Gradient"): _TopColor, _HorizonColor, _BottomColor and _Exponent by
//     the height of the view direction; as the skybox of RenderSettings or on a sky mesh.
//   particles ("Particles/Alpha Blended", "Particles/Additive"): _Color (also "_TintColor") times
//     _MainTex (a soft disc when none) times each particle's colour; camera-facing billboards.
//
// The surfaces, sprites and UI graphics also dissolve: where the red channel of _NoiseTex, at the
// mesh's own UVs, lies below _DissolveThreshold, nothing is drawn (see DissolveOf).
//
// Every surface also multiplies in the mesh's vertex colours. A property the material lacks takes
// its default: colours white (emission black), _Glossiness 0, the sky colours below, _Exponent 1.

#include "engine/core/color.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class Material;
class Texture;

enum class ShaderKind : uint8_t {
    Lit,
    VertexLit,
    Unlit,
    UnlitTransparent,
    SkyGradient,
    ParticlesAlphaBlended,
    ParticlesAdditive,
};

struct Shaders {
    static constexpr std::string_view lit = "Standard";
    static constexpr std::string_view vertexLit = "Mobile/VertexLit";
    static constexpr std::string_view unlitColor = "Unlit/Color";
    static constexpr std::string_view unlitTexture = "Unlit/Texture";
    static constexpr std::string_view unlitTransparent = "Unlit/Transparent";
    static constexpr std::string_view text = "GUI/Text Shader";
    static constexpr std::string_view skyGradient = "Skybox/Gradient";
    static constexpr std::string_view particlesAlphaBlended = "Particles/Alpha Blended";
    static constexpr std::string_view particlesAdditive = "Particles/Additive";

    static constexpr Color skyTopColor{0.22f, 0.42f, 0.78f, 1.0f};
    static constexpr Color skyHorizonColor{0.80f, 0.86f, 0.92f, 1.0f};
    static constexpr Color skyBottomColor{0.32f, 0.32f, 0.34f, 1.0f};

    static ShaderKind KindOf(std::string_view shaderName);
    // Drawn after the opaque surfaces, blended, without writing depth.
    static bool IsTransparent(ShaderKind kind);

    // The material's colour property, or the shader's default when it has none.
    static Color ColorOf(const Material& material, std::string_view property, Color fallback);
    static float FloatOf(const Material& material, std::string_view property, float fallback);

    // The dissolve a material asks for: off (no noise, threshold -1) unless it has a "_NoiseTex";
    // then pixels whose noise lies below "_DissolveThreshold" (0 when unset) are not drawn.
    struct Dissolve {
        std::shared_ptr<Texture> noise;
        float threshold = -1.0f;
    };
    static Dissolve DissolveOf(const Material* material);
};

} // namespace engine
