// GLSL 3.30 sources. The "#version" line and the variant's defines are put in front by the
// renderer: surfaces are built as LIT, VERTEX_LIT, UNLIT or TRANSPARENT, with TEXTURED when they
// sample _MainTex, VERTEX_COLORS when the mesh has colours other than white, FOG when the frame has
// fog, EMISSION and SPECULAR when the material glows or shines, ECHO when a lit material is tinted
// by its "_echoRGBA" vector, and for lit ones PIXEL_LIGHTS, DIRECTIONAL_LIGHTS, SPOT_LIGHTS and
// VERTEX_LIGHTS by the lights that reach them; particles as ADDITIVE or not, with TEXTURED.
#include "engine/render/gl_renderer.h"

namespace engine {

namespace {

// The curved-world bend, shared by the world's surfaces and particles (see curved_world.h).
#define LANESPLIT_BEND_GLSL                                                                                  \
    "uniform vec3 uBendPivot;\n"                                                                             \
    "uniform vec3 uBend; // horizontal size, vertical size, scale (0: no bend)\n"                            \
    "vec3 Bend(vec3 p)\n"                                                                                    \
    "{\n"                                                                                                    \
    "    float d = max(p.z - uBendPivot.z, 0.0);\n"                                                          \
    "    float k = d * d * uBend.z;\n"                                                                       \
    "    return vec3(p.x + uBend.x * k, p.y + uBend.y * k, p.z);\n"                                          \
    "}\n"

// Fog by the distance along the view: mode 0 none, 1 linear, 2 exponential, 3 squared.
#define LANESPLIT_FOG_GLSL                                                                                   \
    "uniform int uFogMode;\n"                                                                                \
    "uniform vec3 uFogColor;\n"                                                                              \
    "uniform vec3 uFogParams; // start, 1 / (end - start), density\n"                                        \
    "float FogFactor(float depth)\n"                                                                         \
    "{\n"                                                                                                    \
    "    if (uFogMode == 1) return clamp(1.0 - (depth - uFogParams.x) * uFogParams.y, 0.0, 1.0);\n"          \
    "    if (uFogMode == 2) return clamp(exp(-uFogParams.z * depth), 0.0, 1.0);\n"                           \
    "    if (uFogMode == 3) { float f = uFogParams.z * depth; return clamp(exp(-f * f), 0.0, 1.0); }\n"      \
    "    return 1.0;\n"                                                                                      \
    "}\n"

// The lights of one surface: slots below kPixelLights are lit per pixel (directional lights
// first, then the strongest point and spot lights), the rest per vertex (diffuse only). Unused
// slots are black. Loops run over constant counts so the compiler can unroll them and read the
// uniforms directly: a software rasteriser otherwise gathers every uniform lane by lane.
#define LANESPLIT_LIGHTS_GLSL                                                                                \
    "const int kPixelLights = 3;\n"                                                                          \
    "const int kMaxLights = 8;\n"                                                                            \
    "uniform vec4 uLightPosition[kMaxLights]; // position (w 1), or direction towards the light (w 0)\n"     \
    "uniform vec4 uLightColor[kMaxLights]; // colour times intensity; w: 1 / range^2 (0: no fall-off)\n"     \
    "uniform vec4 uLightSpot[kMaxLights]; // spot direction; w: cosine of the half angle (-2: no cone)\n"    \
    "// 1 / (the cosine where the cone's edge starts to fade - the half angle's cosine)\n"                   \
    "uniform float uLightSpotScale[kMaxLights];\n"                                                           \
    "// The light's strength at `p` and the direction towards it. It falls off with the square of the\n"     \
    "// distance and reaches nothing at the range; Falloff leaves out the spot light's cone.\n"              \
    "float Falloff(int i, vec3 p, out vec3 l)\n"                                                             \
    "{\n"                                                                                                    \
    "    vec3 toLight = uLightPosition[i].xyz - p * uLightPosition[i].w;\n"                                  \
    "    float distance2 = dot(toLight, toLight);\n"                                                         \
    "    l = toLight * inversesqrt(max(distance2, 1e-8));\n"                                                 \
    "    float x = distance2 * uLightColor[i].w;\n"                                                          \
    "    return clamp(2.0 * (1.0 - x), 0.0, 1.0) / (1.0 + 25.0 * x);\n"                                      \
    "}\n"                                                                                                    \
    "// The spot light's cone at the cosine between its direction and the way from the light to `p`:\n"      \
    "// a smoothstep from the half angle's cosine to the fade's, with a product for the division.\n"         \
    "float Cone(int i, float cosine)\n"                                                                      \
    "{\n"                                                                                                    \
    "    float t = clamp((cosine - uLightSpot[i].w) * uLightSpotScale[i], 0.0, 1.0);\n"                      \
    "    return t * t * (3.0 - 2.0 * t);\n"                                                                  \
    "}\n"                                                                                                    \
    "float Attenuation(int i, vec3 p, out vec3 l)\n"                                                         \
    "{\n"                                                                                                    \
    "    float a = Falloff(i, p, l);\n"                                                                      \
    "    return a * Cone(i, dot(-l, uLightSpot[i].xyz));\n"                                                  \
    "}\n"

// Only the position sent to the view is bent. vWorldPosition and the light sums use the flat
// `world`, so lights must be given at their unbent positions too. With a pivot z of 10 and uBend
// (2, -1, 0.001), a point at z 30 has d 20 and k 0.4 and moves by 0.8 in x and -0.4 in y; a point
// at z 5 stays put. VERTEX_LIT starts its sum at uAmbient because its fragment stage adds no
// ambient, while VERTEX_LIGHTS starts at black because the LIT fragment stage adds uAmbient
// itself.
const char* const kSurfaceVertex = LANESPLIT_BEND_GLSL LANESPLIT_FOG_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uMainTexST;
#ifdef VERTEX_COLORS
out vec4 vColor;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef FOG
out float vFog;
#endif
#if defined(LIT) || defined(VERTEX_LIT)
)" LANESPLIT_LIGHTS_GLSL R"(
#endif
#if defined(VERTEX_LIGHTS) || defined(VERTEX_LIT)
out vec3 vVertexLight;
#endif
#ifdef LIT
out vec3 vWorldPosition;
out vec3 vNormal;
#endif
#ifdef VERTEX_LIT
uniform vec3 uAmbient;
#endif
#ifdef DISSOLVE
out vec2 vNoiseUv;
#endif
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 view = uView * vec4(Bend(world.xyz), 1.0);
#ifdef DISSOLVE
    vNoiseUv = aUv;
#endif
#ifdef FOG
    vFog = FogFactor(-view.z);
#endif
    gl_Position = uProjection * view;
#ifdef TEXTURED
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
#endif
#ifdef VERTEX_COLORS
    vColor = aColor;
#endif
#ifdef LIT
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
#ifdef VERTEX_LIGHTS
    vVertexLight = vec3(0.0);
    vec3 n = normalize(vNormal);
    for (int i = kPixelLights; i < kMaxLights; ++i) {
        vec3 l;
        float attenuation = Attenuation(i, world.xyz, l);
        vVertexLight += uLightColor[i].rgb * (max(dot(n, l), 0.0) * attenuation);
    }
#endif
#endif
#ifdef VERTEX_LIT
    vec3 n = normalize(uNormalMatrix * aNormal);
    vVertexLight = uAmbient;
    for (int i = 0; i < kMaxLights; ++i) {
        vec3 l;
        float attenuation = Attenuation(i, world.xyz, l);
        vVertexLight += uLightColor[i].rgb * (max(dot(n, l), 0.0) * attenuation);
    }
#endif
}
)";

// PIXEL_LIGHTS (0 to kPixelLights) lights are lit per pixel, the first DIRECTIONAL_LIGHTS of them
// directional: their direction is the light's and nothing falls off. Bit i of SPOT_LIGHTS marks a
// spot light in slot i; only those work out a cone.
const char* const kSurfaceFragment = R"(
#ifdef VERTEX_COLORS
in vec4 vColor;
#endif
uniform vec4 uColor;
out vec4 fragColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uMainTex;
#endif
#ifdef FOG
in float vFog;
uniform vec3 uFogColor;
#endif
#if defined(VERTEX_LIGHTS) || defined(VERTEX_LIT)
in vec3 vVertexLight;
#endif
#if defined(LIT) || defined(VERTEX_LIT)
uniform vec3 uEmission;
#endif
#ifdef ECHO
uniform vec4 uEcho; // the echo tint: rgb multiplies the surface's colour
#endif
#ifdef LIT
)" LANESPLIT_LIGHTS_GLSL R"(
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec2 uSpecular; // power, strength
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
#endif
#ifdef DISSOLVE
// The dissolve: where the noise at the mesh's own UVs lies below the threshold nothing is drawn.
in vec2 vNoiseUv;
uniform sampler2D uNoiseTex;
uniform float uDissolveThreshold;
#endif
void main()
{
#ifdef DISSOLVE
    if (texture(uNoiseTex, vNoiseUv).r < uDissolveThreshold) {
        discard;
    }
#endif
    vec4 albedo = uColor;
#ifdef TEXTURED
    albedo *= texture(uMainTex, vUv);
#endif
#ifdef VERTEX_COLORS
    albedo *= vColor;
#endif
#ifdef ECHO
    albedo.rgb *= uEcho.rgb;
#endif
#if defined(LIT)
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#ifdef VERTEX_LIGHTS
    vec3 diffuse = uAmbient + vVertexLight;
#else
    vec3 diffuse = uAmbient;
#endif
#ifdef SPECULAR
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    float facingEye = dot(n, toEye);
    vec3 specular = vec3(0.0);
    float power = uSpecular.x;
    float soften = 1.0 - power;
#endif
    for (int i = 0; i < PIXEL_LIGHTS; ++i) {
        vec3 l;
        float attenuation;
        float facing;
        if (i < DIRECTIONAL_LIGHTS) {
            l = uLightPosition[i].xyz;
            attenuation = 1.0;
            facing = dot(n, l);
        } else {
            // Falloff and Attenuation written out for a point or spot light (w 1): the way to the
            // light is scaled once, into the dot products, rather than normalised first.
            vec3 toLight = uLightPosition[i].xyz - vWorldPosition;
            float distance2 = dot(toLight, toLight);
            float inverse = inversesqrt(max(distance2, 1e-8));
            float x = distance2 * uLightColor[i].w;
            attenuation = clamp(2.0 * (1.0 - x), 0.0, 1.0) / (1.0 + 25.0 * x);
            facing = dot(n, toLight) * inverse;
            if (((SPOT_LIGHTS >> i) & 1) != 0) {
                attenuation *= Cone(i, -dot(toLight, uLightSpot[i].xyz) * inverse);
            }
            l = toLight * inverse; // only the highlight reads it
        }
        diffuse += uLightColor[i].rgb * (max(facing, 0.0) * attenuation);
#ifdef SPECULAR
        // The cosine between the normal and the half vector, without building the half vector:
        // l and toEye are unit vectors, so n.(l + toEye) = facing + n.toEye and
        // |l + toEye|^2 = 2 + 2 l.toEye (kept above zero where the light faces the eye head-on).
        float x = max((facing + facingEye) * inversesqrt(max(2.0 + 2.0 * dot(l, toEye), 1e-8)), 0.0);
        // Schlick's stand-in for pow(x, power): one division instead of a logarithm and exponent.
        float highlight = x / (power + soften * x);
        specular += uLightColor[i].rgb * (highlight * attenuation * step(0.0, facing));
#endif
    }
    vec3 color = albedo.rgb * diffuse;
#ifdef SPECULAR
    color += specular * uSpecular.y;
#endif
#elif defined(VERTEX_LIT)
    vec3 color = albedo.rgb * vVertexLight;
#else
    vec3 color = albedo.rgb;
#endif
#ifdef EMISSION
    color += uEmission;
#endif
#ifdef FOG
    color = mix(uFogColor, color, vFog);
#endif
#ifdef TRANSPARENT
    fragColor = vec4(color, albedo.a);
#else
    fragColor = vec4(color, 1.0); // the window stays opaque
#endif
}
)";

// The gradient is worked out per vertex: the full-screen sky is a grid fine enough that the
// interpolated colours cannot be told from per-pixel ones, and a sky mesh is a tessellated dome.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform int uFullscreen;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uTopColor;
uniform vec4 uHorizonColor;
uniform vec4 uBottomColor;
uniform float uExponent;
out vec3 vColor;
void main()
{
    vec3 direction;
    if (uFullscreen == 1) {
        vec4 nearPoint = uInverseViewProjection * vec4(aPosition.xy, -1.0, 1.0);
        vec4 farPoint = uInverseViewProjection * vec4(aPosition.xy, 1.0, 1.0);
        direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
        gl_Position = vec4(aPosition.xy, 1.0, 1.0);
    } else {
        vec4 world = uModel * vec4(aPosition, 1.0);
        direction = world.xyz - uCameraPosition;
        gl_Position = uProjection * (uView * world);
    }
    float height = normalize(direction).y;
    vColor = height >= 0.0 ? mix(uHorizonColor.rgb, uTopColor.rgb, pow(height, uExponent))
                           : mix(uHorizonColor.rgb, uBottomColor.rgb, pow(-height, uExponent));
}
)";

// The vertex stage has already blended the gradient, so this stage adds nothing to it: no fog, and
// an alpha of 1. With uExponent 0.5, a direction of height 0.25 gives a weight of 0.5, halfway
// between the horizon and the top colour. Below the horizon the same weight leads to the bottom
// colour.
const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main()
{
    fragColor = vec4(vColor, 1.0);
}
)";

// The quad is built around a centre that is bent first, so the bend moves a particle without
// distorting it. uModel moves the centre and turns the velocity, but does not scale the size. A
// streak lies along the part of the velocity seen from the eye; when that is almost zero (at rest,
// or flying straight at the eye) the plain camera-facing quad is kept, which also avoids dividing
// by zero. With size 0.2, uStretch (1, 2, 0.1) and speed 5 the length is 0.4 + 0.5 = 0.9. The
// corner's y less 0.5 runs from -1 to 0, so the streak trails behind its centre.
const char* const kParticleVertex = LANESPLIT_BEND_GLSL LANESPLIT_FOG_GLSL R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aVelocity;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uStretch; // 1 for streaks, length scale, velocity scale
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main()
{
    vec3 center = (uModel * vec4(aCenterSize.xyz, 1.0)).xyz;
    float size = aCenterSize.w;
    vec3 offset = uCameraRight * (aCorner.x * size) + uCameraUp * (aCorner.y * size);
    if (uStretch.x > 0.5) {
        vec3 velocity = mat3(uModel) * aVelocity;
        vec3 toEye = normalize(uCameraPosition - center);
        vec3 along = velocity - dot(velocity, toEye) * toEye;
        float across = length(along);
        if (across > 1e-5) {
            along /= across;
            vec3 side = normalize(cross(along, toEye));
            float len = size * uStretch.y + length(velocity) * uStretch.z;
            offset = side * (aCorner.x * size) + along * ((aCorner.y - 0.5) * len);
        }
    }
    vec4 view = uView * vec4(Bend(center) + offset, 1.0);
    vFog = FogFactor(-view.z);
    gl_Position = uProjection * view;
    vUv = aCorner + 0.5;
    vColor = aColor;
}
)";

// Fog works differently in the two blends. An additive particle fades to black, which adds nothing
// to the picture; mixing in uFogColor would make distant particles glow in the fog's colour. Its
// alpha is already multiplied into the colour and the output alpha is 1, so the blend must not
// scale it by alpha again. The other form keeps its alpha for ordinary alpha blending. The
// untextured spot has alpha 1 in the middle, about 0.35 halfway out (0.5 times its root) and 0
// from the rim to the corners, where the clamp stops the root from going negative.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main()
{
#ifdef TEXTURED
    vec4 color = uColor * texture(uMainTex, vUv) * vColor;
#else
    // A soft round spot, worked out rather than sampled.
    vec2 d = vUv * 2.0 - 1.0;
    float edge = clamp(1.0 - sqrt(dot(d, d)), 0.0, 1.0);
    vec4 color = uColor * vColor * vec4(1.0, 1.0, 1.0, edge * sqrt(edge));
#endif
#ifdef ADDITIVE
    fragColor = vec4(color.rgb * color.a * vFog, 1.0);
#else
    fragColor = vec4(mix(uFogColor, color.rgb, vFog), color.a);
#endif
}
)";

// Corners run from -0.5 to 0.5, so the factor 2 turns the half size into the reach on each side:
// uRect (0.5, 0, 0.1, 0.2) covers x 0.4 to 0.6 and y -0.2 to 0.2. The units are fractions of the
// viewport, so a round flare in a wide viewport needs a smaller half width than half height. The
// fixed z of 0 says nothing about the flare's distance, so a depth test against the scene would be
// meaningless here.
const char* const kFlareVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect; // centre and half size, in normalised device coordinates
out vec2 vUv;
void main()
{
    gl_Position = vec4(uRect.xy + aCorner * 2.0 * uRect.zw, 0.0, 1.0);
    vUv = aCorner + 0.5;
}
)";

// The output is meant to be added to the picture: both alphas are multiplied in, so uColor.a acts
// as a brightness and the black corners of the quad leave the pixels under them unchanged. The
// cubed edge falls faster than the particle spot, to 0.125 halfway out, which leaves a small
// bright core. Without TEXTURED, uMainTex is never read, so its location may be -1, which
// glUniform calls ignore.
const char* const kFlareFragment = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main()
{
#ifdef TEXTURED
    vec4 glow = texture(uMainTex, vUv);
#else
    vec2 d = vUv * 2.0 - 1.0;
    float edge = clamp(1.0 - sqrt(dot(d, d)), 0.0, 1.0);
    vec4 glow = vec4(1.0, 1.0, 1.0, edge * edge * edge);
#endif
    fragColor = vec4(glow.rgb * glow.a * uColor.rgb * uColor.a, 1.0);
}
)";

#undef LANESPLIT_BEND_GLSL
#undef LANESPLIT_FOG_GLSL
#undef LANESPLIT_LIGHTS_GLSL

} // namespace

// Both stages must be built with the same defines, because varyings such as vUv, vFog and
// vVertexLight are declared in each under the same tests; a fragment input without a matching
// vertex output does not link. LIT also needs PIXEL_LIGHTS, DIRECTIONAL_LIGHTS and SPOT_LIGHTS as
// numbers, even when they are 0, since the fragment loop uses them as plain values. With 3, 1 and
// 4, slot 0 is directional, slot 1 a point light and slot 2 a spot light (4 >> 2 is 1). DISSOLVE
// is one more define both stages test; it needs the noise texture and a threshold.
GlShaderSources SurfaceShaderSources()
{
    // The vertex text calls Falloff through Attenuation while the fragment text repeats its
    // arithmetic, so a change to one belongs in the other, or a light would change strength on
    // moving between slots 2 and 3. For a range of 10 (w 0.01), distance 5 gives x 0.25 and a
    // strength of 1 / 7.25, about 0.14; distance 10 gives 0. The vertex loops do not test a
    // light's kind and rely on neutral values: w 0 stops the fall-off, and a cone cosine of -2
    // keeps Cone at 1 if uLightSpotScale is at least 1.
    return {kSurfaceVertex, kSurfaceFragment};
}

// Neither sky stage tests a define, so one program serves both forms and uFullscreen chooses at
// draw time. The full-screen form reads aPosition.xy as clip coordinates and takes its direction
// from the unprojected near and far points, which also works for an orthographic camera, whose
// rays share no eye point. The mesh form measures from uCameraPosition instead.
GlShaderSources SkyShaderSources()
{
    // Full-screen vertices have z equal to w and so lie on the far plane. A GL_LEQUAL depth test
    // lets them fill pixels still at a cleared depth of 1; GL_LESS would reject them there.
    return {kSkyVertex, kSkyFragment};
}

// ADDITIVE and TEXTURED are tested in the fragment stage only. The blend state has to match
// ADDITIVE, because the two forms write different things to colour and alpha. There is no FOG
// define here: vFog is always computed, and uFogMode 0 makes it 1, which leaves the colour as it
// is.
GlShaderSources ParticleShaderSources()
{
    // The texts are string literals that live as long as the program, so the caller may keep the
    // pointers and must not free them.
    return {kParticleVertex, kParticleFragment};
}

// TEXTURED is the only define these stages test. No camera matrix is involved, so the caller
// projects the light's position to uRect itself.
GlShaderSources FlareShaderSources()
{
    return {kFlareVertex, kFlareFragment};
}

} // namespace engine
