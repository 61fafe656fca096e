/*
 * Draws the scene through OpenGL into the current context. Render is the entry: it prepares the
 * context's objects, reads the frame's settings, turns renderers and particle systems into
 * candidates and batches once, then draws each camera from those lists. Surface draws find their
 * program by a bit-packed variant and their lights by a packed key, and a program remembers the
 * camera, material and lights it last received so that repeated uniforms are skipped. Order
 * matters: settings come before collecting, a camera's light choice before its light keys, and
 * program building before its drawing. DeferWindowClear may run ahead of Render and leave the
 * window's clear to it.
 */
#include "engine/render/gl_renderer.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/curved_world.h"
#include "engine/graphics/lens_flare.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/render_world.h"
#include "engine/graphics/shaders.h"
#include "engine/graphics/texture.h"
#include "engine/particles/particle_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/canvas.h"

#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// LightKeyFor stores each light index in four bits below bit 40, so at most ten indices fit there.
// With 8 lights they take bits 0 to 31. The constant also sizes the uniform arrays that
// UploadLights writes in full.
constexpr int kMaxLights = 8;
// Lights lit per pixel on one surface (as in the shaders); the others reaching it are lit per vertex.
constexpr int kPixelLights = 3;
// Frames between sweeps of GPU copies whose mesh or texture is gone.
constexpr uint32_t kSweepInterval = 240;

// Uniforms of every program; a program without one gets location -1, which GL ignores.
enum Uniform : int {
    // The values index both kUniformNames and Program::at, so a new uniform goes in at the same
    // position in the enum and in the name table, before kUniformCount.
    uModel,
    uNormalMatrix,
    uView,
    uProjection,
    uInverseViewProjection,
    uMainTexST,
    uMainTex,
    uColor,
    uEmission,
    uSpecular,
    uAmbient,
    uCameraPosition,
    uCameraRight,
    uCameraUp,
    uLightPosition,
    uLightColor,
    uLightSpot,
    uLightSpotScale,
    uFogMode,
    uFogColor,
    uFogParams,
    uBendPivot,
    uBend,
    uFullscreen,
    uTopColor,
    uHorizonColor,
    uBottomColor,
    uExponent,
    uStretch,
    uRect,
    uEcho,
    kUniformCount,
};

// Link looks these names up in order. An array is asked for by its first element: the location of
// "uLightPosition[0]" is the one glUniform4fv takes to fill the whole array in one call.
constexpr const char* kUniformNames[kUniformCount] = {"uModel", "uNormalMatrix", "uView", "uProjection",
    "uInverseViewProjection", "uMainTexST", "uMainTex", "uColor", "uEmission", "uSpecular", "uAmbient",
    "uCameraPosition", "uCameraRight", "uCameraUp", "uLightPosition[0]", "uLightColor[0]", "uLightSpot[0]",
    "uLightSpotScale[0]", "uFogMode", "uFogColor", "uFogParams", "uBendPivot", "uBend", "uFullscreen",
    "uTopColor", "uHorizonColor", "uBottomColor", "uExponent", "uStretch", "uRect", "uEcho"};

// The programs built at start; surface programs follow them, built when a draw first needs one.
enum class ProgramId : uint16_t {
    // This program has slot 0, and surfaceSlots uses 0 to mean "not built yet". That works because
    // a surface program can never get a slot below kFixedPrograms; the fixed programs have to stay
    // in front of them.
    Sky,
    ParticlesAlpha,
    ParticlesAlphaTextured,
    ParticlesAdditive,
    ParticlesAdditiveTextured,
    Flare,
    FlareTextured,
    Count,
};
constexpr auto kFixedPrograms = static_cast<uint16_t>(ProgramId::Count);

// A surface program is built for what its draws use, so that no fragment pays for what it lacks:
// the kind of surface, its texture, fog, emission, highlight and dissolve, and for lit surfaces how many
// lights reach them per pixel (directional ones first, which need no fall-off) and whether more
// reach them per vertex.
enum class SurfaceKind : uint8_t {
    // The value is the lowest two bits of a variant, and it also indexes the name tables in
    // SurfaceDefines and SurfaceProgram. Reordering the kinds means reordering both tables, and a
    // fifth kind would not fit in two bits.
    Lit,
    VertexLit,
    Unlit,
    Transparent,
};
enum SurfaceFeature : uint32_t {
    // Bits 0 and 1 hold the SurfaceKind, so the features begin at bit 2. The gap from bit 7 to bit
    // 13 is taken by the light counts and spot bits below; a new feature goes at bit 17 and
    // doubles kSurfaceVariants.
    kTextured = 1u << 2,
    kFog = 1u << 3,
    kEmission = 1u << 4,
    kSpecular = 1u << 5,
    kVertexLights = 1u << 6,
    kVertexColors = 1u << 14,
    kDissolve = 1u << 15,
    kEcho = 1u << 16,
};
// Two bits hold 0 to 3, which is exactly the range of kPixelLights. Raising that constant would
// spill the pixel count into the directional count, and the spot bits at 11 to 13 leave room for
// three lights as well.
constexpr int kPixelLightShift = 7; // two bits: 0 to kPixelLights
constexpr int kDirectionalShift = 9; // two bits: directional lights among the pixel lights
constexpr int kSpotShift = 11; // one bit per pixel light: a spot light (the others need no cone)
// Bits 0 to 16 are in use, hence 2 to the power of 17, or 131072 possible variants. Each has a
// two-byte entry in State::surfaceSlots, a table of 256 KiB indexed directly by the variant.
constexpr size_t kSurfaceVariants = 1u << 17;
// Opaque draws recorded before the first flush, and then between two flushes (see DrawCamera).
constexpr int32_t kDrawsBeforeFirstFlush = 10;
// DrawCamera starts its counter at 40 - 10 = 30, so the first flush comes after 10 opaque items
// and later ones after 40 more. With 95 items it flushes after the 10th, 50th and 90th.
constexpr int32_t kDrawsPerFlush = 40;
// The lit surfaces' echo tint: a material of the echo group has this vector, whose red, green and
// blue multiply its colour.
constexpr std::string_view kEchoProperty = "_echoRGBA";

constexpr SurfaceKind KindOfVariant(uint32_t variant)
{
    return static_cast<SurfaceKind>(variant & 3u);
}

constexpr bool IsLitKind(SurfaceKind kind)
{
    return kind == SurfaceKind::Lit || kind == SurfaceKind::VertexLit;
}

// A linked program together with a record of what its uniforms hold. GL keeps uniform values per
// program, so the record belongs here and not in State: switching to another program and back
// loses none of them. An id of 0 marks a program that did not build, and UseProgram then refuses
// it.
struct Program {
    GLuint id = 0;
    GLint at[kUniformCount] = {};
    // For surface programs: the variant built (see SurfaceFeature).
    bool surface = false;
    // BindMaterial and DrawMesh read the kind and the echo bit back from here to decide which
    // uniforms the program needs.
    uint32_t variant = 0;
    // The camera whose uniforms the program holds, and the material last bound.
    uint32_t cameraSerial = 0;
    // Used for comparison by address. UseProgram resets it to null for each new camera serial, so
    // a pointer kept from an earlier frame is never taken for a material that now lives at the
    // same address.
    const Material* material = nullptr;
    // The lights last given (see LightKeyFor).
    uint64_t lightKey = ~0ull;
    // The dissolve of surfaces (-1 where a program has none).
    GLint noiseTex = -1;
    GLint dissolveThreshold = -1;
};

// The interleaved vertex that Upload writes: 12 bytes of position, 12 of normal, 8 of texture
// coordinates and 4 of colour make the 36 asserted below. The attribute pointers use offsetof on
// these fields, and the size is the stride.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};
static_assert(sizeof(GpuVertex) == 36);

// One particle in the shared instance buffer: 16 bytes of centre and size, 4 of colour, 12 of
// velocity. DrawParticles multiplies a batch's first index by this size of 32 to find its bytes.
struct ParticleInstance {
    float centerSize[4];
    uint8_t color[4];
    float velocity[3];
};
static_assert(sizeof(ParticleInstance) == 32);

struct SubMeshRange {
    GLsizei count = 0;
    // In bytes from the start of the index buffer, as glDrawElements expects, and not in indices.
    size_t offset = 0;
};

// The GPU copy of a mesh, stored in a map keyed by the mesh's address. An address can be reused
// after a mesh is gone, so the weak owner tells whether the copy still belongs to the mesh that is
// there now. It does not keep the mesh alive, which lets Sweep notice that it has expired.
struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t revision = 0;
    bool colored = false; // a vertex colour other than white
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    std::vector<SubMeshRange> subMeshes;
};

struct GpuTexture {
    std::weak_ptr<Texture> owner;
    GLuint id = 0;
    // Whether the mipmap chain matches the current pixels. TextureFor clears it on every upload,
    // since new level 0 pixels leave the smaller levels stale.
    bool mipmaps = false;
    uint32_t version = 0; // the texture's version when its pixels went up
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
};

// A mesh renderer as this frame sees it, shared by all cameras.
struct Candidate {
    MeshRenderer* renderer = nullptr;
    // Points into State::meshes. An unordered_map does not move its elements when it grows, so
    // later Prepare calls leave the pointer valid; Sweep, which erases, runs after the frame's
    // last draw.
    GpuMesh* mesh = nullptr;
    Matrix4x4 model;
    float normalMatrix[9] = {};
    Bounds bounds; // world box, unbent (lighting)
    Bounds drawBounds; // world box as drawn, bent
    int32_t layer = 0;
    bool mirrored = false;
    // Written anew by DrawCamera for each camera that sees the candidate, because the light
    // indices in it refer to that camera's LightSet.
    uint64_t lightKey = 0;
};

// One particle system's run of instances, [first, first + count), in the buffer shared by all
// batches of the frame. The batch has no bounding box, so DrawCamera filters it by layer and not
// against the frustum.
struct ParticleBatch {
    ParticleSystemRenderer* renderer = nullptr;
    const Material* material = nullptr;
    uint16_t program = static_cast<uint16_t>(ProgramId::ParticlesAlpha);
    Matrix4x4 model;
    Vector3 center;
    int32_t first = 0;
    int32_t count = 0;
    int32_t layer = 0;
    float stretch[3] = {};
};

struct DrawItem {
    int32_t index = 0; // candidate, or particle batch
    int32_t subMesh = 0;
    const Material* material = nullptr;
    uint16_t program = 0; // the program's slot (see State::program)
    bool particles = false;
    bool additive = false; // a mesh with an additive particle material
    float distance = 0.0f;
};

// The lights chosen for the camera being drawn, as parallel arrays indexed by the numbers packed
// in a light key. The four-float arrays are laid out for the shader: position.w is 0 for a
// direction and 1 for a point, color.w is one over the squared range, spot.w is the cosine of the
// half angle. The other arrays serve the tests on the CPU.
struct LightSet {
    int32_t count = 0;
    float position[kMaxLights * 4] = {};
    float color[kMaxLights * 4] = {};
    float spot[kMaxLights * 4] = {};
    float spotScale[kMaxLights] = {}; // see uLightSpotScale
    Vector3 worldPosition[kMaxLights];
    float range2[kMaxLights] = {};
    bool directional[kMaxLights] = {};
    bool spotLight[kMaxLights] = {};
    Vector3 spotDirection[kMaxLights];
};

// Whether a spot light's cone (from `apex` along `direction`, of half angle `cosHalf` as cosine)
// misses the box: every corner lies behind the light, or the box's bounding sphere lies outside the
// cone. The light then adds nothing anywhere in the box.
bool ConeMisses(const Bounds& box, Vector3 apex, Vector3 direction, float cosHalf)
{
    // The test of the corners holds only for a half angle under 90 degrees. A wider cone reaches
    // behind the plane through its apex, so a box lying there could still be lit.
    if (cosHalf > 0.0f) {
        bool behind = true;
        for (int corner = 0; corner < 8 && behind; ++corner) {
            // The three low bits of the corner number choose min or max on x, y and z. Corner 5
            // (binary 101), for example, takes max x, min y and max z. The loop stops at the first
            // corner that is not behind.
            const Vector3 at(corner & 1 ? box.max().x : box.min().x, corner & 2 ? box.max().y : box.min().y,
                corner & 4 ? box.max().z : box.min().z);
            behind = Vector3::Dot(at - apex, direction) < 0.0f;
        }
        if (behind) {
            return true;
        }
    }
    const Vector3 v = box.center - apex;
    const float along = Vector3::Dot(v, direction);
    // Rounding can make the difference slightly negative when the centre lies on the axis, and the
    // square root of that would be NaN; the Max keeps it at 0. The same holds for the sine below.
    const float across = std::sqrt(Mathf::Max(v.sqrMagnitude() - along * along, 0.0f));
    const float sinHalf = std::sqrt(Mathf::Max(1.0f - cosHalf * cosHalf, 0.0f));
    // The distance from the centre to the cone's surface (less than it, behind the apex).
    return across * cosHalf - along * sinHalf > box.extents.magnitude();
}

struct CameraView {
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Matrix4x4 inverseViewProjection;
    Vector3 position;
    Vector3 right;
    Vector3 up;
    float aspect = 1.0f;
    // A number no other view of this State shares. UseProgram compares it with the serial stored
    // in a program to see whether the camera's uniforms are already there.
    uint32_t serial = 0;
    int32_t cullingMask = -1;
    GLint x = 0; // the viewport, in pixels
    GLint y = 0;
    GLsizei width = 0;
    GLsizei height = 0;
};

constexpr uint16_t Slot(ProgramId id)
{
    return static_cast<uint16_t>(id);
}

SurfaceKind SurfaceKindOf(ShaderKind kind)
{
    switch (kind) {
    case ShaderKind::Lit:
        return SurfaceKind::Lit;
    case ShaderKind::VertexLit:
        return SurfaceKind::VertexLit;
    case ShaderKind::Unlit:
        return SurfaceKind::Unlit;
    case ShaderKind::UnlitTransparent:
    case ShaderKind::SkyGradient:
    case ShaderKind::ParticlesAlphaBlended:
    case ShaderKind::ParticlesAdditive:
        break;
    }
    // A mesh with a particle material draws as a transparent surface.
    return SurfaceKind::Transparent;
}

// The preprocessor lines of a surface variant, in front of the surface sources.
std::string SurfaceDefines(uint32_t variant)
{
    // The variant 5004 (4 + 8 + 384 + 512 + 4096), for example, gives LIT, TEXTURED and FOG, then
    // PIXEL_LIGHTS 3, DIRECTIONAL_LIGHTS 1 and SPOT_LIGHTS 2. The three light lines are written
    // even when they are 0, so the sources can compare them in #if.
    static constexpr const char* kKinds[] = {"LIT", "VERTEX_LIT", "UNLIT", "TRANSPARENT"};
    std::string defines = std::string("#define ") + kKinds[variant & 3u] + "\n";
    for (const auto& [feature, name] : {std::pair{kTextured, "TEXTURED"}, std::pair{kFog, "FOG"},
             std::pair{kEmission, "EMISSION"}, std::pair{kSpecular, "SPECULAR"},
             std::pair{kVertexLights, "VERTEX_LIGHTS"}, std::pair{kVertexColors, "VERTEX_COLORS"},
             std::pair{kDissolve, "DISSOLVE"}, std::pair{kEcho, "ECHO"}}) {
        if ((variant & feature) != 0) {
            defines += std::string("#define ") + name + "\n";
        }
    }
    defines += "#define PIXEL_LIGHTS " + std::to_string((variant >> kPixelLightShift) & 3u) + "\n";
    defines += "#define DIRECTIONAL_LIGHTS " + std::to_string((variant >> kDirectionalShift) & 3u) + "\n";
    defines += "#define SPOT_LIGHTS " + std::to_string((variant >> kSpotShift) & 7u) + "\n";
    return defines;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m)
{
    const Vector3 center = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    // The absolute values give the half size of the smallest axis-aligned box around the turned
    // one, without visiting its corners. Extents (2, 1, 1) turned by 90 degrees about z become
    // (0*2 + 1*1, 1*2 + 0*1, 1) = (1, 2, 1); turned by 45 degrees, x and y both grow to about
    // 2.12.
    const Vector3 extents(std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
        std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
        std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z);
    Bounds world;
    world.center = center;
    world.extents = extents;
    return world;
}

// Clamps first, so values outside 0 to 1 cannot wrap around in the byte, then rounds to the
// nearest step: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
uint8_t ToByte(float channel)
{
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

void SetColorUniform(GLint location, Color c)
{
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

// What a lit material adds of its own light, and how glossy it is.
Color EmissionOf(const Material* material)
{
    // The two properties are added, and one that the material lacks counts as black. A material
    // that sets just one of them therefore gets that one unchanged.
    return material != nullptr ? Shaders::ColorOf(*material, "_EmissionColor", Color::black)
            + Shaders::ColorOf(*material, "_emission", Color::black)
                               : Color::black;
}

float GlossinessOf(const Material* material)
{
    return material != nullptr ? Mathf::Clamp01(Shaders::FloatOf(*material, "_Glossiness", 0.0f)) : 0.0f;
}

// Returns 0 on failure, with the driver's message appended to `log`, so that Link can report the
// vertex and the fragment messages together. The shader object is deleted here in that case and
// belongs to the caller otherwise.
GLuint Compile(GLenum type, const std::string& source, std::string& log)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char buffer[2048] = {};
        glGetShaderInfoLog(shader, sizeof(buffer), nullptr, buffer);
        log += buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

Program Link(const char* name, GlShaderSources sources, const char* defines)
{
    Program program;
    std::string log;
    // GLSL requires the #version line ahead of everything but comments and blank space, so the
    // defines are placed after it and the source after them. Both stages get the same defines,
    // which keeps the values passed between them in agreement.
    const std::string header = std::string("#version 330 core\n") + defines;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, header + sources.vertex, log);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, header + sources.fragment, log);
    if (vertex != 0 && fragment != 0) {
        program.id = glCreateProgram();
        glAttachShader(program.id, vertex);
        glAttachShader(program.id, fragment);
        glLinkProgram(program.id);
        GLint ok = GL_FALSE;
        glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char buffer[2048] = {};
            glGetProgramInfoLog(program.id, sizeof(buffer), nullptr, buffer);
            log += buffer;
            glDeleteProgram(program.id);
            program.id = 0;
        }
    }
    // A shader attached to a program is only marked for deletion here and lives as long as the
    // program does. After a failure this frees whichever of the two stages did compile.
    if (vertex != 0) {
        glDeleteShader(vertex);
    }
    if (fragment != 0) {
        glDeleteShader(fragment);
    }
    if (program.id == 0) {
        Debug::LogError(std::string("Renderer: the ") + name + " shader does not build: " + log);
        // The returned Program has id 0. It is stored like any other, so a broken variant is
        // logged once for each context and not built again at every draw; its draws are skipped by
        // UseProgram.
        return program;
    }
    for (int i = 0; i < kUniformCount; ++i) {
        program.at[i] = glGetUniformLocation(program.id, kUniformNames[i]);
    }
    // glUniform calls act on the current program, so it is bound while its constant values go in:
    // the main texture on unit 0, the dissolve noise on unit 1, and the threshold off. Unbinding
    // at the end means that a Link between UseProgram and a draw would leave that draw without a
    // program.
    glUseProgram(program.id);
    glUniform1i(program.at[uMainTex], 0);
    program.noiseTex = glGetUniformLocation(program.id, "uNoiseTex");
    program.dissolveThreshold = glGetUniformLocation(program.id, "uDissolveThreshold");
    glUniform1i(program.noiseTex, 1);
    glUniform1f(program.dissolveThreshold, -1.0f);
    glUseProgram(0);
    return program;
}

GLint WrapOf(TextureWrapMode mode)
{
    switch (mode) {
    case TextureWrapMode::Repeat:
        return GL_REPEAT;
    case TextureWrapMode::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror:
        return GL_MIRRORED_REPEAT;
    case TextureWrapMode::MirrorOnce:
        // A single mirrored copy is not a wrap mode of OpenGL 3.3, so this mode keeps mirroring
        // beyond the first copy.
        return GL_MIRRORED_REPEAT;
    }
    return GL_REPEAT;
}

// Works on the texture bound to GL_TEXTURE_2D on the active unit, so `texture` has to be bound
// before the call. It records the settings in `texture`, which lets TextureFor skip the call while
// they stay the same.
void ApplySampling(GpuTexture& texture, FilterMode filter, TextureWrapMode wrap)
{
    texture.filter = filter;
    texture.wrap = wrap;
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    if (filter == FilterMode::Point) {
        minFilter = GL_NEAREST;
        magFilter = GL_NEAREST;
    } else if (filter == FilterMode::Trilinear) {
        minFilter = GL_LINEAR_MIPMAP_LINEAR;
        // A mipmapping filter samples nothing useful from a texture without its smaller levels, so
        // they are made the first time trilinear filtering is asked for. Textures that never use
        // it do not pay for them, and switching the filter away and back does not build them
        // twice.
        if (!texture.mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
            texture.mipmaps = true;
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(wrap));
}

} // namespace

struct GlRenderer::State {
    SDL_GLContext context = nullptr;
    bool ready = false;
    // The fixed programs, then the surface programs in the order they were built.
    std::vector<Program> programs;
    // The slot of each surface variant's program in `programs`; 0 (a fixed slot) until built.
    std::array<uint16_t, kSurfaceVariants> surfaceSlots{};
    GLuint whiteTexture = 0;
    GLsizei skyVertices = 0;
    GLuint fullscreenVao = 0;
    GLuint fullscreenVbo = 0;
    GLuint quadVao = 0;
    GLuint quadVbo = 0;
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
    // Keyed by address, with entries that outlive their mesh until Sweep removes them. Prepare
    // detects an entry left by an earlier owner of the address and reuses its GL objects.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    uint32_t frame = 0;
    // Counts up for each view with a non-empty viewport. It starts at 0 and is raised before use,
    // so the 0 in a freshly built Program never matches a view.
    uint32_t cameraSerial = 0;

    // The window clear left to the cameras (see DeferWindowClear), and the window's size then.
    bool windowClearDeferred = false;
    Color windowClear;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;

    // Scratch kept between frames so a steady frame does not allocate.
    std::vector<Camera*> cameras;
    std::vector<Candidate> candidates;
    std::vector<ParticleBatch> batches;
    std::vector<ParticleInstance> instances;
    std::vector<DrawItem> background;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    // A light with its sort key. `order` breaks ties, so equal ranks keep the order of the world's
    // list although std::sort does not promise that by itself.
    struct RankedLight {
        float rank;
        int32_t order;
        const Light* light;
    };
    std::vector<RankedLight> lightOrder;
    std::vector<GpuVertex> vertexScratch;
    std::vector<uint32_t> indexScratch;
    // Valid for one camera at a time: ChooseLights refills it, and LightKeyFor, SurfaceVariant and
    // UploadLights read it afterwards.
    LightSet lights;

    // Frame-wide values.
    Color ambient;
    int32_t fogMode = 0;
    Color fogColor;
    float fogParams[3] = {};
    Vector3 bendPivot;
    float bend[3] = {};
    const Material* skybox = nullptr;

    // The reference points into a vector that SurfaceProgram may grow, so it must not be kept
    // across a call that could build a program. DrawCamera builds all that its items need before
    // it draws the first of them.
    Program& program(uint16_t slot) { return programs[slot]; }
    Program& program(ProgramId id) { return programs[Slot(id)]; }
    // The slot of a surface variant's program, built now if it is the variant's first draw.
    uint16_t SurfaceProgram(uint32_t variant);
    // The variant for a material's surface of `kind` lit by the lights of `lightKey`.
    // (`colored`: the mesh has vertex colours other than white).
    uint32_t SurfaceVariant(
        SurfaceKind kind, const Material& material, uint64_t lightKey, bool colored) const;

    // The enabled cameras, in increasing depth (equal depths in the order they were enabled).
    void GatherCameras();
    bool CamerasCoverWindow(int32_t width, int32_t height) const;

    void Init();
    void Forget();
    void Delete();
    GpuMesh* Prepare(const std::shared_ptr<Mesh>& mesh);
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    GLuint TextureFor(const Material* material, GLuint fallback);
    GLuint TextureFor(const std::shared_ptr<Texture>& texture, GLuint fallback);
    void Sweep();

    void ReadSettings(const RenderWorld& world);
    void CollectFrame(const RenderWorld& world);
    void ChooseLights(const RenderWorld& world, const CameraView& view);
    uint64_t LightKeyFor(const Bounds& bounds) const;
    // The camera's view this frame; false when its viewport is empty.
    bool ViewOf(Camera& camera, CameraView& view);
    // The viewport, the camera's clear, and the sky gradient behind it; true when the sky was drawn.
    bool BeginCamera(const Camera& camera, const CameraView& view, RenderStats& stats);
    void DrawCamera(const RenderWorld& world, const CameraView& view, RenderStats& stats);
    bool UseProgram(uint16_t slot, const CameraView& view);
    void BindMaterial(Program& p, uint16_t slot, const Material* material);
    void UploadLights(Program& p, uint64_t key);
    void DrawMesh(const DrawItem& item, const CameraView& view, RenderStats& stats);
    void DrawParticles(const DrawItem& item, const CameraView& view, RenderStats& stats);
    void DrawSky(const CameraView& view, RenderStats& stats);
    void DrawFlares(const RenderWorld& world, const CameraView& view, RenderStats& stats);
};

// Makes the objects that do not depend on the scene. Render calls it after Forget whenever the
// context is new, with that context current. Programs that fail to link do not stop it: their
// slots hold id 0 and `ready` is still set, so the rest of the scene is drawn.
void GlRenderer::State::Init()
{
    programs.assign(kFixedPrograms, Program{});
    surfaceSlots.fill(0);
    programs[static_cast<size_t>(ProgramId::Sky)] = Link("sky gradient", SkyShaderSources(), "");
    programs[static_cast<size_t>(ProgramId::ParticlesAlpha)] = Link("particle", ParticleShaderSources(), "");
    programs[static_cast<size_t>(ProgramId::ParticlesAlphaTextured)]
        = Link("particle", ParticleShaderSources(), "#define TEXTURED\n");
    programs[static_cast<size_t>(ProgramId::ParticlesAdditiveTextured)]
        = Link("additive particle", ParticleShaderSources(), "#define ADDITIVE\n#define TEXTURED\n");
    programs[static_cast<size_t>(ProgramId::ParticlesAdditive)]
        = Link("additive particle", ParticleShaderSources(), "#define ADDITIVE\n");
    programs[static_cast<size_t>(ProgramId::Flare)] = Link("lens flare", FlareShaderSources(), "");
    programs[static_cast<size_t>(ProgramId::FlareTextured)]
        = Link("lens flare", FlareShaderSources(), "#define TEXTURED\n");

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    // A grid over the whole viewport, for the sky's per-vertex gradient.
    constexpr int kColumns = 4;
    constexpr int kRows = 24;
    std::vector<float> grid;
    // Six vertices of three floats for each cell: 4 * 24 * 6 = 576 vertices, or 1728 floats. There
    // are many more rows than columns because the colour gradient runs from top to bottom.
    grid.reserve(kColumns * kRows * 6 * 3);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const float x0 = -1.0f + 2.0f * static_cast<float>(column) / kColumns;
            const float x1 = -1.0f + 2.0f * static_cast<float>(column + 1) / kColumns;
            const float y0 = -1.0f + 2.0f * static_cast<float>(row) / kRows;
            const float y1 = -1.0f + 2.0f * static_cast<float>(row + 1) / kRows;
            for (const float v :
                {x0, y0, 0.0f, x1, y0, 0.0f, x1, y1, 0.0f, x0, y0, 0.0f, x1, y1, 0.0f, x0, y1, 0.0f}) {
                grid.push_back(v);
            }
        }
    }
    skyVertices = static_cast<GLsizei>(grid.size() / 3);
    glGenVertexArrays(1, &fullscreenVao);
    glGenBuffers(1, &fullscreenVbo);
    glBindVertexArray(fullscreenVao);
    glBindBuffer(GL_ARRAY_BUFFER, fullscreenVbo);
    glBufferData(
        GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    // A quad as a strip of corners, and the per-particle stream beside it.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glGenBuffers(1, &instanceVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // These three attributes advance once per instance, while the corner in attribute 0 advances
    // per vertex. Their pointers are not set here, because they depend on where a batch begins;
    // DrawParticles sets them for each draw.
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glVertexAttribDivisor(1, 1);
    glVertexAttribDivisor(2, 1);
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    instanceCapacity = 0;
    ready = true;
}

// Drops the names without telling GL. This is the right way when the context that held them is
// gone or not current, since the same numbers could name other objects in the context that is
// current now.
void GlRenderer::State::Forget()
{
    programs.clear();
    surfaceSlots.fill(0);
    whiteTexture = 0;
    fullscreenVao = fullscreenVbo = quadVao = quadVbo = instanceVbo = 0;
    instanceCapacity = 0;
    meshes.clear();
    textures.clear();
    ready = false;
}

// Frees the objects through GL and then clears the records by Forget. The context that made them
// has to be current, which Release checks before it calls this.
void GlRenderer::State::Delete()
{
    if (!ready) {
        return;
    }
    for (Program& p : programs) {
        if (p.id != 0) {
            glDeleteProgram(p.id);
        }
    }
    glDeleteTextures(1, &whiteTexture);
    const GLuint arrays[2] = {fullscreenVao, quadVao};
    glDeleteVertexArrays(2, arrays);
    const GLuint buffers[3] = {fullscreenVbo, quadVbo, instanceVbo};
    glDeleteBuffers(3, buffers);
    for (auto& [key, gpu] : meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    for (auto& [key, gpu] : textures) {
        glDeleteTextures(1, &gpu.id);
    }
    Forget();
}

// Returns the mesh's GPU copy, uploading it when it is new or its revision has moved on. An
// unchanged mesh costs a map lookup and a comparison. The pointer stays valid until Sweep, Forget
// or Delete.
GpuMesh* GlRenderer::State::Prepare(const std::shared_ptr<Mesh>& mesh)
{
    GpuMesh& gpu = meshes[mesh.get()];
    // Two pointers share an owner exactly when neither orders before the other. This compares the
    // control blocks, so a new mesh at a reused address is told apart from the old one, which
    // comparing plain addresses could not do.
    if (gpu.owner.owner_before(mesh) || mesh.owner_before(gpu.owner) || gpu.owner.expired()) {
        // A new mesh, or another mesh at the address of one that is gone.
        gpu.owner = mesh;
        // Forgets the former owner's number, which might happen to equal the new mesh's. As 0
        // stands for "nothing uploaded", a mesh needs a revision other than 0 for the upload below
        // to run.
        gpu.revision = 0;
    }
    if (gpu.revision != mesh->revision()) {
        Upload(gpu, *mesh);
        gpu.revision = mesh->revision();
    }
    return &gpu;
}

// Packs the mesh's separate arrays into one interleaved vertex buffer and joins the index lists of
// its sub-meshes into one index buffer. The GL objects are created once and refilled on later
// revisions, so the names held in `gpu` do not change.
void GlRenderer::State::Upload(GpuMesh& gpu, const Mesh& mesh)
{
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    const std::vector<Vector3>& positions = mesh.vertices();
    const size_t count = positions.size();
    // A stream is used only if it has one entry per vertex. One that is missing or of another
    // length is replaced as a whole: normals point up, texture coordinates are zero, colours are
    // white.
    const bool hasNormals = mesh.normals().size() == count;
    const bool hasUv = mesh.uv().size() == count;
    const bool hasColors = mesh.colors().size() == count;
    vertexScratch.resize(count);
    bool colored = false;
    for (size_t i = 0; i < count; ++i) {
        GpuVertex& v = vertexScratch[i];
        v.position[0] = positions[i].x;
        v.position[1] = positions[i].y;
        v.position[2] = positions[i].z;
        const Vector3 n = hasNormals ? mesh.normals()[i] : Vector3::up;
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        const Vector2 uv = hasUv ? mesh.uv()[i] : Vector2::zero;
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        const Color c = hasColors ? mesh.colors()[i] : Color::white;
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
        // The AND of the four bytes is 255 only if each of them is 255; (255, 255, 254, 255), for
        // example, gives 254. The test is on the rounded bytes, so a channel of 0.999 still counts
        // as white. A mesh that is white throughout avoids the vertex colour variant.
        colored = colored || (v.color[0] & v.color[1] & v.color[2] & v.color[3]) != 255;
    }
    indexScratch.clear();
    gpu.subMeshes.clear();
    for (int32_t s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<int32_t>& list = mesh.GetTriangles(s);
        // The offset is taken before this sub-mesh's indices are appended. If sub-mesh 0 has 36
        // indices, sub-mesh 1 starts at 36 * 4 = 144 bytes. An empty sub-mesh still gets an entry
        // with count 0, which keeps the positions in `subMeshes` equal to the mesh's own numbers.
        gpu.subMeshes.push_back({static_cast<GLsizei>(list.size()), indexScratch.size() * sizeof(uint32_t)});
        for (const int32_t index : list) {
            indexScratch.push_back(static_cast<uint32_t>(index));
        }
    }
    gpu.colored = colored;
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(GpuVertex)), vertexScratch.data(),
        GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
        reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
        reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(
        2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<const void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
        reinterpret_cast<const void*>(offsetof(GpuVertex, color)));
    // The element buffer binding is part of the vertex array, so it is made while `gpu.vao` is
    // bound, and the vertex array is unbound before anything else touches it. The GL_ARRAY_BUFFER
    // binding is not part of it; the attribute pointers have captured that buffer already.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch.size() * sizeof(uint32_t)),
        indexScratch.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GLuint GlRenderer::State::TextureFor(const Material* material, GLuint fallback)
{
    return material != nullptr ? TextureFor(material->mainTexture(), fallback) : fallback;
}

GLuint GlRenderer::State::TextureFor(const std::shared_ptr<Texture>& texture, GLuint fallback)
{
    // Only a Texture2D has pixels to upload here. A null texture or one of another type gives the
    // fallback, and in that case neither the active unit nor its binding is changed.
    const auto* pixels = dynamic_cast<const Texture2D*>(texture.get());
    if (pixels == nullptr) {
        return fallback;
    }
    GpuTexture& gpu = textures[texture.get()];
    // The pixels go up again if there is no GL texture yet, if the entry belonged to another
    // texture at this address, or if the version has changed. A change of filter or wrap mode
    // alone is handled further down without an upload.
    const bool fresh = gpu.id == 0 || gpu.owner.expired() || gpu.owner.owner_before(texture)
        || texture.owner_before(gpu.owner) || gpu.version != pixels->version();
    // From here on the call leaves unit 0 active with this texture bound to it. A caller that
    // wants the texture on another unit has to select that unit after this call, as BindMaterial
    // does for the noise.
    glActiveTexture(GL_TEXTURE0);
    if (fresh) {
        // Pixels go up once per texture, and again after each Apply.
        if (gpu.id == 0) {
            glGenTextures(1, &gpu.id);
        }
        gpu.owner = texture;
        gpu.version = pixels->version();
        gpu.mipmaps = false;
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels->width(), pixels->height(), 0, GL_RGBA,
            GL_UNSIGNED_BYTE, pixels->pixelData().data());
        ApplySampling(gpu, pixels->filterMode(), pixels->wrapMode());
    } else {
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        if (gpu.filter != pixels->filterMode() || gpu.wrap != pixels->wrapMode()) {
            ApplySampling(gpu, pixels->filterMode(), pixels->wrapMode());
        }
    }
    return gpu.id;
}

// Deletes the GPU copies whose mesh or texture no longer exists. Erasing returns the next
// iterator, so the loops step forward only when they keep an entry. It must run with no draw of
// the frame left to do, since candidates point into `meshes`.
void GlRenderer::State::Sweep()
{
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::State::GatherCameras()
{
    // Refills the list of plain pointers on every call. DeferWindowClear and Render each gather
    // for themselves, so a camera removed between the two is not used.
    Camera::GetAllCameras(cameras);
    std::erase_if(cameras, [](const Camera* camera) { return !camera->isActiveAndEnabled(); });
    // Increasing depth; cameras of equal depth keep the order they were enabled in.
    for (size_t i = 1; i < cameras.size(); ++i) {
        for (size_t j = i; j > 0 && cameras[j]->depth() < cameras[j - 1]->depth(); --j) {
            std::swap(cameras[j], cameras[j - 1]);
        }
    }
}

// Tells whether the cameras make a separate window clear needless. One camera has to cover the
// window alone and overwrite its colour: for a window of 1280 by 720 a single 1280 by 720 camera
// gives true, while two of 640 by 720 side by side give false. Cameras that keep the colour are
// passed over. It uses the list from GatherCameras.
bool GlRenderer::State::CamerasCoverWindow(int32_t width, int32_t height) const
{
    for (const Camera* camera : cameras) {
        const CameraClearFlags flags = camera->clearFlags();
        if (flags != CameraClearFlags::Skybox && flags != CameraClearFlags::SolidColor) {
            continue;
        }
        const Rect pixels = camera->pixelRect();
        const auto x = static_cast<int32_t>(std::lround(pixels.x));
        const auto y = static_cast<int32_t>(std::lround(pixels.y));
        const auto w = static_cast<int32_t>(std::lround(pixels.width));
        const auto h = static_cast<int32_t>(std::lround(pixels.height));
        if (x <= 0 && y <= 0 && x + w >= width && y + h >= height) {
            return true;
        }
    }
    return false;
}

// Copies what holds for the whole frame into State. BeginCamera needs the skybox from it,
// CollectFrame the bend and SurfaceVariant the fog mode, so Render calls it before them.
// UseProgram sends the values to each program along with the camera's.
void GlRenderer::State::ReadSettings(const RenderWorld& world)
{
    const RenderSettingsState* settings = GetOrAddSubsystem<RenderSettingsState>();
    ambient = settings->ambientLight;
    // 0 stands for no fog, which SurfaceVariant tests to leave the fog code out of the program.
    fogMode = settings->fog ? static_cast<int32_t>(settings->fogMode) : 0;
    fogColor = settings->fogColor;
    const float span = settings->fogEndDistance - settings->fogStartDistance;
    fogParams[0] = settings->fogStartDistance;
    // The reciprocal turns the division of linear fog into a multiplication: from 20 to 120 it is
    // 0.01. When start and end coincide, the large constant replaces a division by zero and makes
    // the fog a sharp step.
    fogParams[1] = std::fabs(span) > 1e-6f ? 1.0f / span : 1e6f;
    fogParams[2] = settings->fogDensity;
    skybox = settings->skybox.get();

    const CurvedWorldController* bender = world.curvedWorld();
    bendPivot = bender != nullptr ? bender->pivotPosition() : Vector3::zero;
    bend[0] = bender != nullptr ? bender->horizontalBendSize() : 0.0f;
    bend[1] = bender != nullptr ? bender->verticalBendSize() : 0.0f;
    bend[2] = bender != nullptr ? CurvedWorldController::bendScale : 0.0f;
}

// Builds the lists that all cameras share, so matrices, boxes and uploads are computed once
// however many cameras there are. Visibility and lights depend on the camera and are left to
// DrawCamera.
void GlRenderer::State::CollectFrame(const RenderWorld& world)
{
    candidates.clear();
    for (MeshRenderer* renderer : world.meshRenderers()) {
        if (!renderer->enabled() || renderer->sharedMaterials().empty()) {
            continue;
        }
        const MeshFilter* filter = renderer->meshFilter();
        const std::shared_ptr<Mesh> mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
        // Past this test a candidate has at least one sub-mesh, which DrawCamera relies on when it
        // limits a material's index to the last sub-mesh.
        if (mesh == nullptr || mesh->vertexCount() == 0 || mesh->subMeshCount() == 0) {
            continue;
        }
        Candidate& c = candidates.emplace_back();
        c.renderer = renderer;
        c.mesh = Prepare(mesh);
        c.model = renderer->transform()->localToWorldMatrix();
        const Matrix4x4 inverse = c.model.inverse();
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                // The swapped indices store the transpose of the inverse. Normals need it under
                // uneven scale: with a scale of (2, 1, 1) they are scaled by 0.5 in x, which keeps
                // them perpendicular to the stretched surface, where the model matrix itself would
                // tilt them.
                c.normalMatrix[column * 3 + row] = inverse(column, row);
            }
        }
        // An odd number of negative scale axes makes the determinant negative and reverses the
        // winding of the triangles on screen. DrawMesh switches the front face for these, or
        // culling would remove the wrong sides.
        c.mirrored = c.model.determinant() < 0.0f;
        c.bounds = TransformBounds(mesh->bounds(), c.model);
        c.drawBounds
            = bend[2] != 0.0f ? CurvedWorldController::Bend(c.bounds, bendPivot, bend[0], bend[1]) : c.bounds;
        c.layer = renderer->gameObject()->layer();
        renderer->SetBounds(c.bounds);
    }

    batches.clear();
    instances.clear();
    for (ParticleSystemRenderer* renderer : world.particleRenderers()) {
        const ParticleSystem* system = renderer->enabled() ? renderer->particleSystem() : nullptr;
        if (system == nullptr || system->particleCount() == 0) {
            continue;
        }
        // A system inside a canvas is drawn by the canvas pass, in that canvas's order.
        if (FindCanvasFrom(renderer->transform()) != nullptr) {
            continue;
        }
        ParticleBatch& batch = batches.emplace_back();
        batch.renderer = renderer;
        batch.material = renderer->sharedMaterial().get();
        const bool additive = batch.material != nullptr
            && Shaders::KindOf(batch.material->shaderName()) == ShaderKind::ParticlesAdditive;
        const bool textured = batch.material != nullptr && batch.material->mainTexture() != nullptr;
        batch.program
            = Slot(additive ? (textured ? ProgramId::ParticlesAdditiveTextured : ProgramId::ParticlesAdditive)
                            : (textured ? ProgramId::ParticlesAlphaTextured : ProgramId::ParticlesAlpha));
        const Transform* at = renderer->transform();
        // Particles simulated in local space still need the renderer's transform. The others are
        // drawn with the identity, so their positions are taken as world positions.
        batch.model = system->main().simulationSpace == ParticleSystemSimulationSpace::Local
            ? at->localToWorldMatrix()
            : Matrix4x4::identity;
        batch.center = at->position();
        // Taken before this system's particles are appended, so the batch's run begins where the
        // previous one ended.
        batch.first = static_cast<int32_t>(instances.size());
        batch.count = system->particleCount();
        batch.layer = renderer->gameObject()->layer();
        const bool stretch = renderer->renderMode() == ParticleSystemRenderMode::Stretch;
        batch.stretch[0] = stretch ? 1.0f : 0.0f;
        batch.stretch[1] = renderer->lengthScale();
        batch.stretch[2] = renderer->velocityScale();
        for (const ParticleSystem::Particle& p : system->particles()) {
            ParticleInstance& out = instances.emplace_back();
            out.centerSize[0] = p.position.x;
            out.centerSize[1] = p.position.y;
            out.centerSize[2] = p.position.z;
            out.centerSize[3] = p.size;
            out.color[0] = ToByte(p.color.r);
            out.color[1] = ToByte(p.color.g);
            out.color[2] = ToByte(p.color.b);
            out.color[3] = ToByte(p.color.a);
            out.velocity[0] = p.velocity.x;
            out.velocity[1] = p.velocity.y;
            out.velocity[2] = p.velocity.z;
        }
    }
    if (!instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const size_t bytes = instances.size() * sizeof(ParticleInstance);
        // Written over in place: the software rasteriser reads vertex streams while the draw is
        // issued, so nothing in flight still needs the old contents, and giving the buffer new
        // storage every frame (orphaning it) costs more than it saves.
        if (bytes > instanceCapacity) {
            // Growing to at least twice the old size keeps reallocations rare while a scene fills
            // up. With 3200 bytes in place, a need of 3232 allocates 6400, which then serves 200
            // particles of 32 bytes. The buffer does not shrink.
            instanceCapacity = std::max(bytes, instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
}

// Fills `lights` with at most kMaxLights lights for one camera; those ranked after them do not
// light anything in this view. It has to run before LightKeyFor, whose keys are made of positions
// in this selection.
void GlRenderer::State::ChooseLights(const RenderWorld& world, const CameraView& view)
{
    // Directional lights first (in the order they came), then the nearest point and spot lights.
    lightOrder.clear();
    int32_t order = 0;
    for (const Light* light : world.lights()) {
        if (light->intensity() <= 0.0f) {
            continue;
        }
        float rank = -1.0f;
        if (light->type() != LightType::Directional) {
            const float distance = Vector3::Distance(light->transform()->position(), view.position);
            // The rank is the distance from the camera to the edge of the light's reach. A light
            // 12 away with range 10 ranks 2, and each light whose range contains the camera ranks
            // 0, with ties settled by list order. The -1 of directional lights sorts before them
            // all.
            rank = Mathf::Max(distance - light->range(), 0.0f);
        }
        lightOrder.push_back({rank, order++, light});
    }
    std::sort(lightOrder.begin(), lightOrder.end(), [](const RankedLight& a, const RankedLight& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
    lights.count = static_cast<int32_t>(std::min<size_t>(lightOrder.size(), kMaxLights));
    for (int32_t i = 0; i < lights.count; ++i) {
        const Light& light = *lightOrder[static_cast<size_t>(i)].light;
        const Transform* at = light.transform();
        const Color c = light.color() * light.intensity();
        float* position = &lights.position[i * 4];
        float* color = &lights.color[i * 4];
        float* spot = &lights.spot[i * 4];
        lights.directional[i] = light.type() == LightType::Directional;
        if (lights.directional[i]) {
            // A directional light stores the direction towards the light, the reverse of where it
            // faces, with w = 0 to mark it as a direction.
            const Vector3 towards = -at->forward();
            position[0] = towards.x;
            position[1] = towards.y;
            position[2] = towards.z;
            position[3] = 0.0f;
        } else {
            const Vector3 p = at->position();
            lights.worldPosition[i] = p;
            position[0] = p.x;
            position[1] = p.y;
            position[2] = p.z;
            position[3] = 1.0f;
        }
        // The lower limit keeps a range of zero from dividing by zero, here in color.w and later
        // in LightKeyFor.
        const float range = Mathf::Max(light.range(), 1e-4f);
        lights.range2[i] = range * range;
        color[0] = c.r;
        color[1] = c.g;
        color[2] = c.b;
        color[3] = lights.directional[i] ? 0.0f : 1.0f / (range * range);
        const Vector3 forward = at->forward();
        spot[0] = forward.x;
        spot[1] = forward.y;
        spot[2] = forward.z;
        lights.spotLight[i] = light.type() == LightType::Spot;
        lights.spotDirection[i] = forward;
        if (light.type() == LightType::Spot) {
            const float half = light.spotAngle() * 0.5f * Mathf::Deg2Rad;
            spot[3] = std::cos(half);
            // The light fades between 80 percent of the half angle and the full half angle. For a
            // spot angle of 60 degrees that is from 24 to 30 degrees: cosines 0.914 and 0.866, so
            // the scale is about 21. The limit of 1e-4 covers very narrow cones, where the two
            // cosines meet.
            lights.spotScale[i] = 1.0f / Mathf::Max(std::cos(half * 0.8f) - spot[3], 1e-4f);
        } else {
            // No cone: the smoothstep over [-2, -1] gives 1 for every direction.
            spot[3] = -2.0f;
            lights.spotScale[i] = 1.0f;
        }
    }
}

// Surfaces with equal keys under one camera share the same lights in the same order, so the key
// serves to choose the variant, to sort opaque draws and to skip uploads. With light 0 directional
// and lights 2 and 1 following by strength, the key is 0x0103030000000120. The count is at most 8,
// so no key equals the ~0 that marks a program without lights.
uint64_t GlRenderer::State::LightKeyFor(const Bounds& bounds) const
{
    // The lights that reach the box: directional ones, then the strongest point and spot lights
    // (lit per pixel), then the rest (lit per vertex). The key packs the camera's light indices,
    // four bits each, then the pixel-light count, the count and the directional pixel lights.
    int32_t order[kMaxLights];
    float strength[kMaxLights];
    int32_t count = 0;
    int32_t directional = 0;
    for (int32_t i = 0; i < lights.count; ++i) {
        if (lights.directional[i]) {
            order[count] = i;
            strength[count] = Mathf::Infinity;
            ++count;
            ++directional;
            continue;
        }
        // The squared distance from the light to the nearest point of the box, relative to the
        // squared range: 0 when the light is inside the box, 1 or more when the light does not
        // reach it.
        const float x = bounds.SqrDistance(lights.worldPosition[i]) / lights.range2[i];
        if (x >= 1.0f
            || (lights.spotLight[i]
                && ConeMisses(
                    bounds, lights.worldPosition[i], lights.spotDirection[i], lights.spot[i * 4 + 3]))) {
            continue;
        }
        const float* color = &lights.color[i * 4];
        // An estimate for ranking only. A light whose brightest channel is 2, with range 10 and 5
        // away from the box, has x = 0.25 and scores 2 / 7.25, or about 0.28.
        const float s = Mathf::Max(color[0], Mathf::Max(color[1], color[2])) / (1.0f + 25.0f * x);
        // Insertion by strength, strongest first; directional lights stay in front.
        int32_t at = count;
        // Moving stops at `directional`, which is a correct boundary because ChooseLights has put
        // the directional lights first. A light of equal strength does not overtake, so ties stay
        // in the camera's order.
        while (at > directional && strength[at - 1] < s) {
            order[at] = order[at - 1];
            strength[at] = strength[at - 1];
            --at;
        }
        order[at] = i;
        strength[at] = s;
        ++count;
    }
    // The first three lights in the order become the pixel lights. As directional lights lead,
    // they take these places before any point or spot light does.
    const int32_t pixel = Mathf::Min(count, kPixelLights);
    uint64_t key = 0;
    for (int32_t k = 0; k < count; ++k) {
        key |= static_cast<uint64_t>(order[k]) << (4 * k);
    }
    return key | static_cast<uint64_t>(pixel) << 40 | static_cast<uint64_t>(count) << 48
        | static_cast<uint64_t>(Mathf::Min(directional, pixel)) << 56;
}

// Turns the features a draw uses into the bits that select its program. A lit material with
// texture and fog, with the three lights of key 0x0103030000000120 and light 2 being a spot, gives
// 4 + 8 + (3 << 7) + (1 << 9) + (2 << 11) = 5004. Two draws that differ in material but use the
// same features share one program.
uint32_t GlRenderer::State::SurfaceVariant(
    SurfaceKind kind, const Material& material, uint64_t lightKey, bool colored) const
{
    auto variant = static_cast<uint32_t>(kind);
    if (colored) {
        variant |= kVertexColors;
    }
    if (material.mainTexture() != nullptr) {
        variant |= kTextured;
    }
    if (fogMode != 0) {
        variant |= kFog;
    }
    if (Shaders::DissolveOf(&material).noise) {
        variant |= kDissolve;
    }
    if (!IsLitKind(kind)) {
        // An unlit surface depends on no lights, so its light bits stay 0. Otherwise the same
        // surface under different lights would ask for separate programs that do the same work.
        return variant;
    }
    const Color emission = EmissionOf(&material);
    if (emission.r != 0.0f || emission.g != 0.0f || emission.b != 0.0f) {
        variant |= kEmission;
    }
    if (material.HasProperty(kEchoProperty)) {
        variant |= kEcho;
    }
    if (kind == SurfaceKind::VertexLit) {
        return variant; // every light per vertex
    }
    if (GlossinessOf(&material) > 0.0f) {
        variant |= kSpecular;
    }
    const auto count = static_cast<uint32_t>((lightKey >> 48) & 0xF);
    const auto pixel = static_cast<uint32_t>((lightKey >> 40) & 0xF);
    const auto directional = static_cast<uint32_t>((lightKey >> 56) & 0xF);
    if (count > pixel) {
        variant |= kVertexLights;
    }
    uint32_t spots = 0;
    for (uint32_t k = 0; k < pixel; ++k) {
        // Bit k describes the k-th pixel light of the key, not light k of the camera: the index is
        // first read out of the key. In the example above light 2 is in place 1, hence the value
        // 2.
        if (lights.spotLight[(lightKey >> (4 * k)) & 0xF]) {
            spots |= 1u << k;
        }
    }
    return variant | pixel << kPixelLightShift | directional << kDirectionalShift | spots << kSpotShift;
}

// A first use compiles and links on the spot and leaves no program bound, and it may move the
// elements of `programs`. It is therefore called while DrawCamera collects its items, before
// drawing begins. A program that fails to build takes a slot too, which prevents a new attempt for
// every draw.
uint16_t GlRenderer::State::SurfaceProgram(uint32_t variant)
{
    uint16_t& slot = surfaceSlots[variant];
    if (slot == 0) {
        static constexpr const char* kNames[] = {"lit", "vertex-lit", "unlit", "transparent"};
        Program built = Link(kNames[variant & 3u], SurfaceShaderSources(), SurfaceDefines(variant).c_str());
        built.surface = true;
        built.variant = variant;
        slot = static_cast<uint16_t>(programs.size());
        programs.push_back(built);
    }
    return slot;
}

// Makes the program current and, on its first use for this view, sends the camera's and the
// frame's uniforms. Returns false for a program that did not build, and the caller then skips the
// draw. Since serials are new each frame, changed fog, ambient light or bend values reach every
// program that draws.
bool GlRenderer::State::UseProgram(uint16_t slot, const CameraView& view)
{
    Program& p = program(slot);
    if (p.id == 0) {
        return false;
    }
    glUseProgram(p.id);
    if (p.cameraSerial == view.serial) {
        return true;
    }
    p.cameraSerial = view.serial;
    // Material and lights count as unset for the new camera. Light keys hold indices into the
    // camera's own LightSet, so an equal key from the previous camera could mean different lights.
    p.material = nullptr;
    p.lightKey = ~0ull;
    glUniformMatrix4fv(p.at[uView], 1, GL_FALSE, view.view.data());
    glUniformMatrix4fv(p.at[uProjection], 1, GL_FALSE, view.projection.data());
    glUniformMatrix4fv(p.at[uInverseViewProjection], 1, GL_FALSE, view.inverseViewProjection.data());
    glUniform3f(p.at[uCameraPosition], view.position.x, view.position.y, view.position.z);
    glUniform3f(p.at[uCameraRight], view.right.x, view.right.y, view.right.z);
    glUniform3f(p.at[uCameraUp], view.up.x, view.up.y, view.up.z);
    glUniform3f(p.at[uAmbient], ambient.r, ambient.g, ambient.b);
    glUniform1i(p.at[uFogMode], fogMode);
    glUniform3f(p.at[uFogColor], fogColor.r, fogColor.g, fogColor.b);
    glUniform3fv(p.at[uFogParams], 1, fogParams);
    glUniform3f(p.at[uBendPivot], bendPivot.x, bendPivot.y, bendPivot.z);
    glUniform3fv(p.at[uBend], 1, bend);
    return true;
}

// Sends a material's values to the program, which UseProgram must have made current. The sky
// program takes its gradient colours and returns early. A null material is accepted and gives
// white with an unscaled texture, and it is sent every time, because null is also the mark for
// "nothing bound yet".
void GlRenderer::State::BindMaterial(Program& p, uint16_t slot, const Material* material)
{
    if (p.material == material && material != nullptr) {
        return;
    }
    p.material = material;
    if (slot == Slot(ProgramId::Sky)) {
        const Material* m = material;
        SetColorUniform(p.at[uTopColor],
            m ? Shaders::ColorOf(*m, "_TopColor", Shaders::skyTopColor) : Shaders::skyTopColor);
        SetColorUniform(p.at[uHorizonColor],
            m ? Shaders::ColorOf(*m, "_HorizonColor", Shaders::skyHorizonColor) : Shaders::skyHorizonColor);
        SetColorUniform(p.at[uBottomColor],
            m ? Shaders::ColorOf(*m, "_BottomColor", Shaders::skyBottomColor) : Shaders::skyBottomColor);
        // The limit keeps the exponent above zero whatever the material holds.
        glUniform1f(p.at[uExponent], Mathf::Max(m ? Shaders::FloatOf(*m, "_Exponent", 1.0f) : 1.0f, 0.01f));
        return;
    }
    const bool particles = !p.surface;
    Color color = Color::white;
    if (material != nullptr) {
        // Particle materials take their colour from _TintColor where they have it. Surface
        // programs read _Color even if the material is a particle one, because the choice goes by
        // the program and not by the shader's name.
        color = particles && material->HasProperty("_TintColor")
            ? material->GetColor("_TintColor")
            : Shaders::ColorOf(*material, "_Color", Color::white);
    }
    SetColorUniform(p.at[uColor], color);
    const Shaders::Dissolve dissolve = Shaders::DissolveOf(material);
    if (dissolve.noise) {
        // The order matters here: TextureFor itself selects unit 0 and binds there, so the noise
        // is looked up first and only then bound to unit 1. The main texture follows, since the
        // lookup has replaced what unit 0 held.
        const GLuint noise = TextureFor(dissolve.noise, whiteTexture);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, noise);
    }
    glUniform1f(p.dissolveThreshold, dissolve.threshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(material, whiteTexture));
    if (material != nullptr && material->HasProperty("_MainTex")) {
        const Vector2 scale = material->mainTextureScale();
        const Vector2 offset = material->mainTextureOffset();
        glUniform4f(p.at[uMainTexST], scale.x, scale.y, offset.x, offset.y);
    } else {
        glUniform4f(p.at[uMainTexST], 1.0f, 1.0f, 0.0f, 0.0f);
    }
    if (p.surface && IsLitKind(KindOfVariant(p.variant))) {
        const Color emission = EmissionOf(material);
        glUniform3f(p.at[uEmission], emission.r, emission.g, emission.b);
        if ((p.variant & kEcho) != 0 && material != nullptr) {
            const Vector4 echo = material->GetVector(kEchoProperty);
            glUniform4f(p.at[uEcho], echo.x, echo.y, echo.z, echo.w);
        }
        // The highlight's sharpness and strength by the glossiness.
        const float gloss = GlossinessOf(material);
        // The sharpness doubles with each tenth of glossiness: 0.5 gives an exponent of 64 and a
        // strength of 0.15, and 1 gives 2048 and 0.3. At 0 the strength is 0, in line with
        // SurfaceVariant leaving the highlight out.
        glUniform2f(p.at[uSpecular], std::exp2(gloss * 10.0f + 1.0f), gloss * 0.3f);
    }
}

// Unpacks a key into the shader's light arrays. The whole arrays are sent, so no light of the
// previous draw remains in a slot this key does not use. The key is noted in the program, and
// DrawMesh calls this again only when it changes.
void GlRenderer::State::UploadLights(Program& p, uint64_t key)
{
    // Every slot is written; unused ones are black.
    float position[kMaxLights * 4] = {};
    float color[kMaxLights * 4] = {};
    float spot[kMaxLights * 4] = {};
    float spotScale[kMaxLights] = {};
    const auto count = static_cast<int32_t>((key >> 48) & 0xF);
    const auto pixel = static_cast<int32_t>((key >> 40) & 0xF);
    for (int32_t k = 0; k < kMaxLights; ++k) {
        // The values of a light without a cone, as ChooseLights sets them, so an unused slot
        // behaves as a black light without a cone.
        spot[k * 4 + 3] = -2.0f;
        spotScale[k] = 1.0f;
    }
    for (int32_t k = 0; k < count; ++k) {
        // Pixel lights fill the first slots, vertex lights the slots after kPixelLights.
        const int32_t slot = k < pixel ? k : kPixelLights + (k - pixel);
        if (slot >= kMaxLights) {
            break;
        }
        const auto i = static_cast<int32_t>((key >> (4 * k)) & 0xF);
        std::memcpy(&position[slot * 4], &lights.position[i * 4], 4 * sizeof(float));
        std::memcpy(&color[slot * 4], &lights.color[i * 4], 4 * sizeof(float));
        std::memcpy(&spot[slot * 4], &lights.spot[i * 4], 4 * sizeof(float));
        spotScale[slot] = lights.spotScale[i];
    }
    glUniform4fv(p.at[uLightPosition], kMaxLights, position);
    glUniform4fv(p.at[uLightColor], kMaxLights, color);
    glUniform4fv(p.at[uLightSpot], kMaxLights, spot);
    glUniform1fv(p.at[uLightSpotScale], kMaxLights, spotScale);
    p.lightKey = key;
}

// Draws one sub-mesh with one material. It changes the program, textures, front face and vertex
// array, and leaves blending, depth and culling as the pass in DrawCamera has set them.
void GlRenderer::State::DrawMesh(const DrawItem& item, const CameraView& view, RenderStats& stats)
{
    if (!UseProgram(item.program, view)) {
        return;
    }
    Program& p = program(item.program);
    BindMaterial(p, item.program, item.material);
    const Candidate& c = candidates[static_cast<size_t>(item.index)];
    const SubMeshRange& range = c.mesh->subMeshes[static_cast<size_t>(item.subMesh)];
    if (range.count == 0) {
        return;
    }
    glUniformMatrix4fv(p.at[uModel], 1, GL_FALSE, c.model.data());
    glUniformMatrix3fv(p.at[uNormalMatrix], 1, GL_FALSE, c.normalMatrix);
    if (p.surface && IsLitKind(KindOfVariant(p.variant)) && p.lightKey != c.lightKey) {
        UploadLights(p, c.lightKey);
    }
    // Front faces wind clockwise, the opposite of GL's default, and a mirroring transform turns
    // them around.
    glFrontFace(c.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(c.mesh->vao);
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(range.offset));
    ++stats.drawCalls;
    stats.indices += range.count;
}

// Draws a batch in one instanced call, four strip vertices for each particle. The blend function
// is set here by the kind of program and put back to alpha blending at the end, because the items
// after it in the transparent pass rely on that.
void GlRenderer::State::DrawParticles(const DrawItem& item, const CameraView& view, RenderStats& stats)
{
    if (!UseProgram(item.program, view)) {
        return;
    }
    Program& p = program(item.program);
    const ParticleBatch& batch = batches[static_cast<size_t>(item.index)];
    BindMaterial(p, item.program, batch.material);
    glUniformMatrix4fv(p.at[uModel], 1, GL_FALSE, batch.model.data());
    glUniform3fv(p.at[uStretch], 1, batch.stretch);
    if (item.program == Slot(ProgramId::ParticlesAdditive)
        || item.program == Slot(ProgramId::ParticlesAdditiveTextured)) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // GL 3.3 has no draw call with a first instance, so the three pointers are moved to the batch
    // instead. A batch starting at particle 100 reads from byte 3200. The pointers stay in the
    // vertex array until the next batch changes them.
    const size_t base = static_cast<size_t>(batch.first) * sizeof(ParticleInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
        reinterpret_cast<const void*>(base + offsetof(ParticleInstance, centerSize)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleInstance),
        reinterpret_cast<const void*>(base + offsetof(ParticleInstance, color)));
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
        reinterpret_cast<const void*>(base + offsetof(ParticleInstance, velocity)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, batch.count);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    stats.particles += batch.count;
    ++stats.drawCalls;
}

// Fills the viewport with the gradient, without testing or writing depth, so whatever is drawn
// later covers it. It leaves the depth test, depth writes and culling off; DrawCamera sets each of
// them again before its passes.
void GlRenderer::State::DrawSky(const CameraView& view, RenderStats& stats)
{
    if (!UseProgram(Slot(ProgramId::Sky), view)) {
        return;
    }
    Program& p = program(ProgramId::Sky);
    BindMaterial(p, Slot(ProgramId::Sky), skybox);
    // The same program also draws sky meshes for this camera with the value 0, so both places set
    // the uniform before each draw.
    glUniform1i(p.at[uFullscreen], 1);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(fullscreenVao);
    glDrawArrays(GL_TRIANGLES, 0, skyVertices);
    ++stats.drawCalls;
}

// Adds glows and ghosts over the finished picture of a camera. With the depth test off, geometry
// in front of the light does not hide a flare; only its position on the screen fades it. GL state
// is changed at the first flare that draws, so a view without flares costs no state changes.
void GlRenderer::State::DrawFlares(const RenderWorld& world, const CameraView& view, RenderStats& stats)
{
    bool started = false;
    for (const LensFlare* flare : world.flares()) {
        if (flare->brightness() <= 0.0f || (view.cullingMask & (1 << flare->gameObject()->layer())) == 0) {
            continue;
        }
        const Vector3 at = flare->transform()->position();
        const Vector4 clip = view.viewProjection * Vector4(at.x, at.y, at.z, 1.0f);
        // A w of zero or less means the light is beside or behind the camera, where the division
        // would mirror it onto the screen.
        if (clip.w <= 1e-6f) {
            continue;
        }
        const float x = clip.x / clip.w;
        const float y = clip.y / clip.w;
        // Full strength inside the screen, gone once 0.4 beyond its edge.
        const float edge = Mathf::Clamp01((1.4f - Mathf::Max(std::fabs(x), std::fabs(y))) / 0.4f);
        if (edge <= 0.0f) {
            continue;
        }
        const bool textured = dynamic_cast<const Texture2D*>(flare->texture().get()) != nullptr;
        Program& p = program(textured ? ProgramId::FlareTextured : ProgramId::Flare);
        if (p.id == 0) {
            continue;
        }
        if (!started) {
            started = true;
            glDisable(GL_DEPTH_TEST);
            glBlendFunc(GL_ONE, GL_ONE);
            glBindVertexArray(quadVao);
        }
        // Flares need just a rectangle, a colour and perhaps a texture, so the program is bound
        // directly and none of the camera's uniforms are sent.
        glUseProgram(p.id);
        if (textured) {
            glBindTexture(GL_TEXTURE_2D, TextureFor(flare->texture(), whiteTexture));
        }
        const float brightness = flare->brightness();
        const Color tint = flare->color();
        // The glow at the light, then ghosts along the line through the centre.
        constexpr float kAlong[4] = {1.0f, 0.45f, -0.25f, -0.65f};
        constexpr float kSize[4] = {0.30f, 0.06f, 0.10f, 0.16f};
        constexpr float kStrength[4] = {1.0f, 0.35f, 0.25f, 0.15f};
        for (int i = 0; i < 4; ++i) {
            const float half = kSize[i] * brightness;
            // The factors scale the light's screen position about the centre, and a negative one
            // puts the ghost on the opposite side: a light at x = 0.8 has ghosts at 0.36, -0.2 and
            // -0.52. Dividing the width by the aspect keeps the shape round in pixels.
            glUniform4f(p.at[uRect], x * kAlong[i], y * kAlong[i], half / view.aspect, half);
            // Brightness above 1 makes the flare larger but not stronger; below 1 it reduces both.
            const float strength = kStrength[i] * edge * Mathf::Min(brightness, 1.0f);
            glUniform4f(p.at[uColor], tint.r, tint.g, tint.b, tint.a * strength);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            ++stats.drawCalls;
        }
        ++stats.flares;
    }
    if (started) {
        glEnable(GL_DEPTH_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

bool GlRenderer::State::ViewOf(Camera& camera, CameraView& view)
{
    const Rect pixels = camera.pixelRect();
    view.x = static_cast<GLint>(std::lround(pixels.x));
    view.y = static_cast<GLint>(std::lround(pixels.y));
    view.width = static_cast<GLsizei>(std::lround(pixels.width));
    view.height = static_cast<GLsizei>(std::lround(pixels.height));
    // Besides skipping an invisible camera, this keeps a height of zero out of the aspect
    // division. No serial is used up for such a camera.
    if (view.width <= 0 || view.height <= 0) {
        return false;
    }
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.inverseViewProjection = view.viewProjection.inverse();
    // The inverse of the view matrix places the camera in the world: its first two columns are the
    // camera's right and up axes. They are normalised so that a scale in the matrix does not reach
    // the shaders.
    const Matrix4x4 toWorld = view.view.inverse();
    view.position = toWorld.GetPosition();
    const Vector4 right = toWorld.GetColumn(0);
    const Vector4 up = toWorld.GetColumn(1);
    view.right = Vector3(right.x, right.y, right.z).normalized();
    view.up = Vector3(up.x, up.y, up.z).normalized();
    view.aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
    view.serial = ++cameraSerial;
    view.cullingMask = camera.cullingMask();
    return true;
}

// Has to run before DrawCamera for the same view and after ReadSettings, since the skybox decides
// how the colour is cleared. A camera that clears only depth keeps the colours of the cameras
// before it.
bool GlRenderer::State::BeginCamera(const Camera& camera, const CameraView& view, RenderStats& stats)
{
    const GLint x = view.x;
    const GLint y = view.y;
    const GLsizei w = view.width;
    const GLsizei h = view.height;
    glViewport(x, y, w, h);
    const CameraClearFlags flags = camera.clearFlags();
    // The sky gradient is drawn first, over the whole viewport: it stands for the colour clear.
    const bool gradient = flags == CameraClearFlags::Skybox && skybox != nullptr
        && Shaders::KindOf(skybox->shaderName()) == ShaderKind::SkyGradient;
    if (flags != CameraClearFlags::Nothing) {
        // Depth and stencil share one buffer: cleared together, with every stencil bit written,
        // the clear is a plain fill; either alone reads and writes every pixel. A scissor short of
        // the whole window takes the slow path too, so it is set only for a part of the window.
        const bool whole = x <= 0 && y <= 0 && x + w >= Screen::width() && y + h >= Screen::height();
        // glClear ignores the viewport, so without the scissor a camera on part of the window
        // would erase the others' parts.
        if (!whole) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
        }
        GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (!gradient && (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor)) {
            const Color clearColor = camera.backgroundColor();
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        // glClear obeys the write masks, so depth and stencil writes are switched on first; with
        // either masked off, the old values would survive the clear.
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }
    if (gradient) {
        DrawSky(view, stats);
    }
    return gradient;
}

// Draws one camera from the frame's lists in four steps: choose lights, sort what is visible into
// sky, opaque and transparent items, draw the three groups in that order, then add the flares. It
// expects the lists of CollectFrame and a cleared viewport, and it restores the colour mask, depth
// writes and blending for the next camera's clear.
void GlRenderer::State::DrawCamera(const RenderWorld& world, const CameraView& view, RenderStats& stats)
{
    ++stats.cameras;
    glViewport(view.x, view.y, view.width, view.height);
    ChooseLights(world, view);
    // Assigned and not added, so after the frame it is the count of the last camera drawn, while
    // the other counters sum over all cameras.
    stats.lights = lights.count;
    const std::array<Plane, 6> planes = GeometryUtility::CalculateFrustumPlanes(view.viewProjection);
    background.clear();
    opaque.clear();
    transparent.clear();
    for (size_t i = 0; i < candidates.size(); ++i) {
        Candidate& c = candidates[i];
        if ((view.cullingMask & (1 << c.layer)) == 0) {
            continue;
        }
        const auto& materials = c.renderer->sharedMaterials();
        // A renderer with nothing but sky materials escapes the frustum test, as a sky belongs
        // behind the view wherever its box lies. One null or ordinary material is enough to make
        // it subject to culling again.
        bool skyOnly = true;
        for (const auto& material : materials) {
            skyOnly = skyOnly && material != nullptr
                && Shaders::KindOf(material->shaderName()) == ShaderKind::SkyGradient;
        }
        if (!skyOnly && !GeometryUtility::TestPlanesAABB(planes, c.drawBounds)) {
            ++stats.renderersCulled;
            continue;
        }
        ++stats.renderersDrawn;
        // Lighting uses the unbent box and culling the bent one, because the bend changes where a
        // surface is drawn and not how it is lit.
        c.lightKey = LightKeyFor(c.bounds);
        const float distance = Vector3::Distance(view.position, c.drawBounds.center);
        const auto subMeshes = static_cast<int32_t>(c.mesh->subMeshes.size());
        for (size_t m = 0; m < materials.size(); ++m) {
            const Material* material = materials[m].get();
            if (material == nullptr) {
                continue;
            }
            DrawItem item;
            item.index = static_cast<int32_t>(i);
            // Materials beyond the sub-meshes draw the last sub-mesh again.
            item.subMesh = std::min(static_cast<int32_t>(m), subMeshes - 1);
            item.material = material;
            const ShaderKind kind = Shaders::KindOf(material->shaderName());
            // May build a program, which is why it happens here, before a draw has bound anything.
            // The slot number kept in the item stays valid if `programs` grows.
            item.program = kind == ShaderKind::SkyGradient
                ? Slot(ProgramId::Sky)
                : SurfaceProgram(SurfaceVariant(SurfaceKindOf(kind), *material, c.lightKey, c.mesh->colored));
            item.distance = distance;
            item.additive = kind == ShaderKind::ParticlesAdditive;
            if (kind == ShaderKind::SkyGradient) {
                background.push_back(item);
            } else if (Shaders::IsTransparent(kind)) {
                transparent.push_back(item);
            } else {
                opaque.push_back(item);
            }
        }
    }
    for (size_t i = 0; i < batches.size(); ++i) {
        const ParticleBatch& batch = batches[i];
        if ((view.cullingMask & (1 << batch.layer)) == 0) {
            continue;
        }
        DrawItem item;
        item.index = static_cast<int32_t>(i);
        item.material = batch.material;
        item.program = batch.program;
        item.particles = true;
        item.distance = Vector3::Distance(view.position, batch.center);
        transparent.push_back(item);
    }
    // Opaque items by program, then material and lights, so that the fewest uniforms and textures
    // change from one draw to the next; then nearest first.
    std::sort(opaque.begin(), opaque.end(), [this](const DrawItem& a, const DrawItem& b) {
        if (a.program != b.program) {
            return a.program < b.program;
        }
        const int32_t materialA = a.material->GetInstanceID();
        const int32_t materialB = b.material->GetInstanceID();
        if (materialA != materialB) {
            return materialA < materialB;
        }
        const uint64_t lightsA = candidates[static_cast<size_t>(a.index)].lightKey;
        const uint64_t lightsB = candidates[static_cast<size_t>(b.index)].lightKey;
        if (lightsA != lightsB) {
            return lightsA < lightsB;
        }
        return a.distance < b.distance;
    });
    std::sort(transparent.begin(), transparent.end(),
        [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);

    // Sky meshes behind everything.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const DrawItem& item : background) {
        if (UseProgram(Slot(ProgramId::Sky), view)) {
            Program& p = program(ProgramId::Sky);
            BindMaterial(p, Slot(ProgramId::Sky), item.material);
            const Candidate& c = candidates[static_cast<size_t>(item.index)];
            const SubMeshRange& range = c.mesh->subMeshes[static_cast<size_t>(item.subMesh)];
            glUniform1i(p.at[uFullscreen], 0);
            glUniformMatrix4fv(p.at[uModel], 1, GL_FALSE, c.model.data());
            glBindVertexArray(c.mesh->vao);
            glDrawElements(
                GL_TRIANGLES, range.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(range.offset));
            ++stats.drawCalls;
            stats.indices += range.count;
        }
    }

    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A software rasteriser starts on a frame's triangles only once they are flushed: the opaque
    // pass goes to it in parts, so that it draws the first ones while the rest are recorded.
    // The first part is short: the rasteriser starts sooner.
    int32_t sinceFlush = kDrawsPerFlush - kDrawsBeforeFirstFlush;
    for (const DrawItem& item : opaque) {
        DrawMesh(item, view, stats);
        if (++sinceFlush == kDrawsPerFlush) {
            glFlush();
            sinceFlush = 0;
        }
    }
    // DrawMesh sets the front face for each mesh, and the last one may have been mirrored; this
    // returns to the usual winding.
    glFrontFace(GL_CW);

    // Opaque surfaces and the sky write an alpha of 1; blended ones leave it so.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are tested against the opaque depth but write none, so they do not hide
    // one another. With culling off, both their sides are drawn.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const DrawItem& item : transparent) {
        if (item.particles) {
            DrawParticles(item, view, stats);
        } else if (item.additive) {
            // A mesh with an additive material runs the transparent surface program, so its colour
            // is weighted by alpha in the blend. Alpha blending is restored right after it for the
            // next item.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            DrawMesh(item, view, stats);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            DrawMesh(item, view, stats);
        }
    }
    DrawFlares(world, view, stats);
    // The alpha mask has to come back before the next clear, which would otherwise leave the alpha
    // channel as it was.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ClearWindow(const Color& color, int32_t width, int32_t height)
{
    // Resets the scissor and every write mask before clearing, since glClear obeys them and the
    // caller may have left any of them changed.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

GlRenderer::GlRenderer()
    : state_(std::make_unique<State>())
{
}

// Defaulted here, where State is a complete type and can be destroyed. It makes no GL calls;
// deleting the GL objects is left to Release, called while the context is current.
GlRenderer::~GlRenderer() = default;

// Returns true when the caller may leave out its own window clear, because some camera will
// overwrite every pixel. The colour and size are kept so that Render can make up for it if the
// cameras have changed by then. On false, the caller clears the window itself and nothing remains
// pending.
bool GlRenderer::DeferWindowClear(const Color& color, int32_t width, int32_t height)
{
    State& s = *state_;
    s.windowClearDeferred = false;
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return false;
    }
    s.GatherCameras();
    if (!s.CamerasCoverWindow(width, height)) {
        return false;
    }
    s.windowClearDeferred = true;
    s.windowClear = color;
    s.windowWidth = width;
    s.windowHeight = height;
    return true;
}

void GlRenderer::Release()
{
    // GL names mean something only in the context that made them. If another context or none is
    // current, the records are dropped without GL calls. With the stored context cleared, a later
    // Render starts afresh with Init.
    if (state_->ready && SDL_GL_GetCurrentContext() == state_->context && state_->context != nullptr) {
        state_->Delete();
    } else {
        state_->Forget();
    }
    state_->context = nullptr;
}

// Returns false only when no GL context is current. A frame without cameras still settles a
// pending window clear and counts as rendered, but it ends there, before collecting and sweeping.
bool GlRenderer::Render(const RenderWorld& world, RenderStats& stats)
{
    State& s = *state_;
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (context == nullptr) {
        return false;
    }
    if (context != s.context) {
        // A new context (a new window): what the old one held is gone with it.
        s.Forget();
        s.context = context;
    }
    if (!s.ready) {
        s.Init();
    }
    // Errors raised by earlier GL calls elsewhere are removed first, so that the count at the end
    // covers this frame's own.
    while (glGetError() != GL_NO_ERROR) { }

    s.GatherCameras();
    if (s.windowClearDeferred) {
        // The cameras changed since the window was cleared: what none of them covers is cleared now.
        s.windowClearDeferred = false;
        if (!s.CamerasCoverWindow(s.windowWidth, s.windowHeight)) {
            ClearWindow(s.windowClear, s.windowWidth, s.windowHeight);
        }
    }
    if (s.cameras.empty()) {
        return true;
    }

    // Must come before the first BeginCamera: the sky program takes fog, ambient light and bend
    // along with the camera, and it receives them once per view.
    s.ReadSettings(world);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The first camera's clear and sky go to the rasteriser before the frame's renderers are
    // collected, so that it draws them meanwhile. A later camera's are drawn in turn: they cover
    // what the cameras before it drew.
    CameraView first;
    // The same view, with its serial, goes to BeginCamera and DrawCamera, so a sky program already
    // set up for the clear is not given its camera again.
    const bool firstShown = s.ViewOf(*s.cameras.front(), first);
    if (firstShown && s.BeginCamera(*s.cameras.front(), first, stats)) {
        glFlush();
    }
    s.CollectFrame(world);
    if (firstShown) {
        s.DrawCamera(world, first, stats);
    }
    for (size_t i = 1; i < s.cameras.size(); ++i) {
        CameraView view;
        if (s.ViewOf(*s.cameras[i], view)) {
            s.BeginCamera(*s.cameras[i], view, stats);
            s.DrawCamera(world, view, stats);
        }
    }

    // Leave the state as a fresh context has it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CCW);
    glBlendFunc(GL_ONE, GL_ZERO);
    glUseProgram(0);
    glBindVertexArray(0);
    // Unit 1 is cleared before unit 0, so unit 0 is the active one at the end.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glViewport(0, 0, Screen::width(), Screen::height());

    // Runs after the last draw because it may erase entries that this frame's candidates point to.
    // CollectFrame clears the candidates before they are read again, so no such pointer is
    // followed later.
    if (++s.frame % kSweepInterval == 0) {
        s.Sweep();
    }
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        ++stats.glErrors;
    }
    return true;
}

} // namespace engine
