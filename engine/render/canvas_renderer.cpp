/*
 * Draws canvases, sprites, debug lines and immediate GUI commands over the current framebuffer
 * with OpenGL, in two frame hooks: Render for the world and canvases, RenderGui for the GUI. Each
 * hook calls Begin, then opens passes and appends vertices to one shared array, and at the end
 * Draw uploads that array once and replays it. A pass is a matrix and viewport with a run of
 * batches, and a batch is a run of vertices sharing one GL state, so what is appended later lands
 * on top. BeginPass has to come before BatchFor or Project, since both work on the pass being
 * built. Textures are uploaded on first use, cached by address and swept after a while without
 * use.
 */
#include "engine/render/canvas_renderer.h"

#include "engine/core/algorithm.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/screen.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/debug_draw.h"
#include "engine/graphics/immediate_gui.h"
#include "engine/graphics/material.h"
#include "engine/graphics/particle_system_renderer.h"
#include "engine/graphics/render_world.h"
#include "engine/graphics/shaders.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/particles/particle_system.h"
#include "engine/render/gl_ui.h"
#include "engine/text/font.h"
#include "engine/text/text_generator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"
#include "engine/ui/ui_system.h"

#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Frames between sweeps of GPU textures that were not drawn for that long.
constexpr uint32_t kSweepInterval = 240;
// Size of the GUI's text, passed unchanged to the text generator by AddText.
constexpr int32_t kGuiFontSize = 14;
// The soft round spot of untextured particles, as the 3D pass works it out per pixel.
constexpr int32_t kSpotSize = 64;

// A screen rectangle in window pixels; `on` false means no clipping.
struct Clip {
    bool on = false;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    // Disjoint rectangles give an inverted result that stays on: x 0 to 100 with x 150 to 200
    // gives x0 150 and x1 100. Draw skips such a batch. Turning the clip off instead would show
    // the content unclipped.
    Clip Intersect(const Clip& other) const
    {
        if (!on) {
            return other;
        }
        if (!other.on) {
            return *this;
        }
        return {true, std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
            std::min(y1, other.y1)};
    }
    bool operator==(const Clip&) const = default;
};

// The stencil counts how many masks enclose a pixel. Push and Pop batches edit that count, and
// Test batches read it.
enum class StencilOp : uint8_t {
    Test, // draw where the stencil equals `level` (no test at level 0)
    Push, // raise the stencil from level - 1 to `level` under the mask's shape
    Pop, // lower it from `level` back under the mask's shape
};

// One draw call: `count` vertices from `first` in the shared vertex array. The vertices of a batch
// lie together, so a batch may grow only while it is the last one and nothing else appends
// vertices.
struct Batch {
    GLenum mode = GL_TRIANGLES;
    int32_t first = 0;
    int32_t count = 0;
    GLuint texture = 0;
    Color color = Color::white;
    // Scale in x and y, offset in z and w; the default leaves the texture coordinates as they are.
    Vector4 textureST{1.0f, 1.0f, 0.0f, 0.0f};
    Clip clip;
    StencilOp stencil = StencilOp::Test;
    int32_t level = 0;
    bool colorWrite = true;
    // The dissolve's noise texture and threshold (below 0: none).
    GLuint noise = 0;
    float dissolve = -1.0f;
    // Adds its colour to what is below (additive particles) instead of blending over it.
    bool additive = false;
};

// Its batches are the `batchCount` entries from `firstBatch` on, in drawing order.
struct Pass {
    Matrix4x4 matrix;
    int32_t viewportX = 0;
    int32_t viewportY = 0;
    int32_t viewportWidth = 0;
    int32_t viewportHeight = 0;
    bool depthTest = false;
    // A mask raises the stencil in this pass: it starts from a cleared stencil.
    bool masks = false;
    size_t firstBatch = 0;
    size_t batchCount = 0;
};

// The GL copy of an engine texture. Version, size, filter and wrap are those last sent to GL, and
// TextureFor compares them with the texture's present ones to decide between a new upload, new
// sampling settings or nothing.
struct GpuTexture {
    GLuint id = 0;
    std::weak_ptr<Texture> owner; // empty for textures known only by address
    uint32_t version = 0;
    int32_t width = 0;
    int32_t height = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    uint32_t lastUsed = 0;
};

// Maps canvas pixels (bottom-left origin) of a width x height screen to clip space; depth is flat.
Matrix4x4 PixelMatrix(float width, float height)
{
    // On a screen 1280 wide, x = 0 gives -1 and x = 1280 gives 2 / 1280 * 1280 - 1 = 1. Zeroing
    // m22 drops the z of the content, so tilted or displaced graphics are not cut by the near and
    // far planes.
    Matrix4x4 m;
    m.m00 = 2.0f / width;
    m.m03 = -1.0f;
    m.m11 = 2.0f / height;
    m.m13 = -1.0f;
    m.m22 = 0.0f;
    return m;
}

// Multiplies each channel and rounds: 200 at 0.5 gives 100, and 200 at 1.5 gives 300, held to 255.
// The clamp comes before the cast because converting a float outside the range of uint8_t is
// undefined.
Color32 Tinted(Color32 c, const Color& tint)
{
    auto scale = [](uint8_t v, float f) {
        const float scaled = std::round(static_cast<float>(v) * f);
        return static_cast<uint8_t>(scaled < 0.0f ? 0.0f : scaled > 255.0f ? 255.0f : scaled);
    };
    return {scale(c.r, tint.r), scale(c.g, tint.g), scale(c.b, tint.b), scale(c.a, tint.a)};
}

bool Visible(const Component& component)
{
    return component.gameObject() != nullptr && component.gameObject()->activeInHierarchy();
}

} // namespace

// GL objects, the texture cache and the lists of the frame being built. The vectors are cleared
// rather than freed, so their memory serves the next frame too.
struct CanvasRenderer::State {
    SDL_GLContext context = nullptr;
    // Init has run for the present context. It stays true when the shader program failed to build,
    // so a failed build is not tried again each frame.
    bool ready = false;
    bool stencil = false;
    GlUiProgram program;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint white = 0;
    GLuint spot = 0;
    size_t bufferCapacity = 0;
    uint32_t frame = 0;
    std::unordered_map<const Texture*, GpuTexture> textures;

    // The frame's geometry, reused from frame to frame.
    std::vector<GlUiVertex> vertices;
    std::vector<Batch> batches;
    std::vector<Pass> passes;
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
    std::vector<SpriteRenderer*> sprites;
    // Whether any particle system of the frame lies inside a canvas.
    bool canvasParticles = false;
    std::vector<float> spriteDepth;
    std::vector<size_t> order;
    TextGenerator generator;
    TextInfo label;
    CanvasRenderStats* stats = nullptr;

    // The pass being built.
    Pass* pass = nullptr;
    // Number of stencil masks around the object being added. AddTree raises it after a mask's Push
    // and lowers it after the Pop, and BeginPass sets it back to 0.
    int32_t level = 0;

    bool Begin();
    void Init();
    void Delete();
    void Forget();
    void Sweep();
    GLuint TextureFor(const Texture* texture, const std::shared_ptr<Texture>* shared);
    GLuint TextureFor(const std::shared_ptr<Texture>& texture)
    {
        return texture ? TextureFor(texture.get(), &texture) : white;
    }

    void BeginPass(const Matrix4x4& matrix, int32_t x, int32_t y, int32_t width, int32_t height, bool depth);
    Batch& BatchFor(GLenum mode, GLuint texture, const Color& color, Vector4 st, const Clip& clip,
        StencilOp stencil, int32_t level, bool colorWrite, GLuint noise = 0, float dissolve = -1.0f,
        bool additive = false);
    // The noise texture and threshold of a material's dissolve; threshold -1 without one.
    std::pair<GLuint, float> DissolveFor(const Material* material);
    Clip Project(const std::array<Vector3, 4>& corners) const;

    void AddSprites(const Camera& camera);
    void AddCanvas(Canvas& canvas);
    void AddTree(Transform& transform, const Canvas& root, const Clip& clip, bool top);
    void AddGraphic(Graphic& graphic, const Clip& clip, StencilOp stencil, int32_t level, bool colorWrite);
    void AddParticles(const ParticleSystemRenderer& renderer, const Canvas& root, const Clip& clip);
    void AddDebugLines();
    void AddGui(int32_t screenWidth, int32_t screenHeight);
    void AddText(std::string_view text, const Rect& area, float screenHeight, const Color& color);
    void Draw();
};

// Readies the GL objects and empties the frame's lists. Returns false without a current context or
// a usable program, and the callers then draw nothing.
bool CanvasRenderer::State::Begin()
{
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (current == nullptr) {
        return false;
    }
    if (current != context) {
        // GL names belong to the context that made them. After a change of context the old ones
        // are dropped without a delete call, which could hit unrelated objects of the new context,
        // and Init makes them again.
        Forget();
        context = current;
    }
    if (!ready) {
        Init();
    }
    // Drains errors left by earlier GL code, so the error counts taken after Draw cover this
    // renderer's calls.
    while (glGetError() != GL_NO_ERROR) { }
    vertices.clear();
    batches.clear();
    passes.clear();
    return program.program != 0;
}

void CanvasRenderer::State::Init()
{
    ready = true;
    program = BuildGlUiProgram();
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex array records the layout together with the buffer bound at this moment, so both
    // have to be bound before the call.
    SetGlUiVertexLayout();
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Zero makes the first Draw allocate storage, as the new buffer has none.
    bufferCapacity = 0;

    // A single white texel for whatever has no image of its own, so such batches need no separate
    // shader path.
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    ApplyGlSampling(FilterMode::Point, TextureWrapMode::Clamp);

    std::vector<uint8_t> spotPixels(static_cast<size_t>(kSpotSize * kSpotSize * 4), 255);
    for (int32_t y = 0; y < kSpotSize; ++y) {
        for (int32_t x = 0; x < kSpotSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSpotSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSpotSize * 2.0f - 1.0f;
            // Alpha falls from the centre to the rim as edge to the power 1.5: halfway out, edge
            // is 0.5 and alpha is 0.354 * 255, about 90. The corners lie further than 1 from the
            // centre and are clamped to 0. The colour stays white everywhere, so filtering brings
            // no dark fringe.
            const float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            spotPixels[static_cast<size_t>((y * kSpotSize + x) * 4 + 3)]
                = static_cast<uint8_t>(std::lround(edge * std::sqrt(edge) * 255.0f));
        }
    }
    glGenTextures(1, &spot);
    glBindTexture(GL_TEXTURE_2D, spot);
    glTexImage2D(
        GL_TEXTURE_2D, 0, GL_RGBA8, kSpotSize, kSpotSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, spotPixels.data());
    ApplyGlSampling(FilterMode::Bilinear, TextureWrapMode::Clamp);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Asks the window's own framebuffer for its stencil depth. If the query fails, bits stays 0,
    // its error is drained below, and masks fall back to clipping by rectangles.
    GLint bits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(
        GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    while (glGetError() != GL_NO_ERROR) { }
    stencil = bits > 0;
}

// Needs the context that made the objects to be current; Shutdown checks this. Forget then clears
// the names so that none is used after its deletion.
void CanvasRenderer::State::Delete()
{
    for (auto& [key, gpu] : textures) {
        glDeleteTextures(1, &gpu.id);
    }
    glDeleteTextures(1, &white);
    glDeleteTextures(1, &spot);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program.program);
    Forget();
}

// Drops the names without any GL call, so it also works when their context is gone or another one
// is current.
void CanvasRenderer::State::Forget()
{
    textures.clear();
    program = {};
    vao = vbo = white = spot = 0;
    bufferCapacity = 0;
    ready = false;
}

// Deletes textures last used more than kSweepInterval frames ago. Render calls it after Draw,
// because the batches hold bare texture names that must live until they are drawn.
void CanvasRenderer::State::Sweep()
{
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > kSweepInterval) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the GL name for a texture, uploading it when needed. A null texture, or one that is not
// a Texture2D, fails the cast and gets the white texel. Pass `shared` when an owning pointer is at
// hand: it lets the cache tell apart two textures that lived at the same address one after the
// other.
GLuint CanvasRenderer::State::TextureFor(const Texture* texture, const std::shared_ptr<Texture>* shared)
{
    const auto* pixels = dynamic_cast<const Texture2D*>(texture);
    if (pixels == nullptr) {
        return white;
    }
    // A first lookup adds an entry with id 0, which counts as fresh below.
    GpuTexture& gpu = textures[texture];
    bool fresh = gpu.id == 0 || gpu.version != pixels->version() || gpu.width != pixels->width()
        || gpu.height != pixels->height();
    // Neither pointer ordering before the other means both share one owner. An entry first met by
    // bare address has no owner, so it counts as expired, is uploaded once more and then remembers
    // its owner.
    if (shared != nullptr) {
        // Another texture now living at the same address.
        fresh = fresh || gpu.owner.expired() || gpu.owner.owner_before(*shared)
            || shared->owner_before(gpu.owner);
    }
    gpu.lastUsed = frame;
    if (fresh) {
        if (gpu.id == 0) {
            glGenTextures(1, &gpu.id);
        }
        if (shared != nullptr) {
            gpu.owner = *shared;
        }
        gpu.version = pixels->version();
        gpu.width = pixels->width();
        gpu.height = pixels->height();
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels->width(), pixels->height(), 0, GL_RGBA,
            GL_UNSIGNED_BYTE, pixels->pixelData().data());
        gpu.filter = pixels->filterMode();
        gpu.wrap = pixels->wrapMode();
        ApplyGlSampling(gpu.filter, gpu.wrap);
    } else if (gpu.filter != pixels->filterMode() || gpu.wrap != pixels->wrapMode()) {
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        gpu.filter = pixels->filterMode();
        gpu.wrap = pixels->wrapMode();
        ApplyGlSampling(gpu.filter, gpu.wrap);
    }
    return gpu.id;
}

// Opens a pass that the following BatchFor calls add to. The push may move the earlier passes in
// memory, so `pass` is taken anew each time and no older pointer to a pass may be kept.
void CanvasRenderer::State::BeginPass(
    const Matrix4x4& matrix, int32_t x, int32_t y, int32_t width, int32_t height, bool depth)
{
    Pass next;
    next.matrix = matrix;
    next.viewportX = x;
    next.viewportY = y;
    next.viewportWidth = width;
    next.viewportHeight = height;
    next.depthTest = depth;
    next.firstBatch = batches.size();
    passes.push_back(next);
    pass = &passes.back();
    level = 0;
}

// Returns the batch to append vertices to, either the last one or a new one. The reference holds
// until the next BatchFor call, which may move the vector. Callers raise `count` by the number of
// vertices they push.
Batch& CanvasRenderer::State::BatchFor(GLenum mode, GLuint texture, const Color& color, Vector4 st,
    const Clip& clip, StencilOp stencilOp, int32_t stencilLevel, bool colorWrite, GLuint noise,
    float dissolve, bool additive)
{
    // A new pass has no batch yet, and batches.back() would then belong to the pass before, with
    // another matrix and viewport.
    if (pass->batchCount > 0) {
        Batch& last = batches.back();
        // Joining needs every piece of state to match, which saves a draw call for neighbours
        // alike. Mask batches stay separate, since each Push or Pop is its own step in the stencil
        // count. Looking only at the last batch keeps the painting order.
        if (last.mode == mode && last.texture == texture && last.color == color && last.textureST == st
            && last.clip == clip && last.stencil == StencilOp::Test && stencilOp == StencilOp::Test
            && last.level == stencilLevel && last.colorWrite == colorWrite && last.noise == noise
            && last.dissolve == dissolve && last.additive == additive) {
            return last;
        }
    }
    Batch batch;
    batch.mode = mode;
    batch.first = static_cast<int32_t>(vertices.size());
    batch.texture = texture;
    batch.color = color;
    batch.textureST = st;
    batch.clip = clip;
    batch.stencil = stencilOp;
    batch.level = stencilLevel;
    batch.colorWrite = colorWrite;
    batch.noise = noise;
    batch.dissolve = dissolve;
    batch.additive = additive;
    batches.push_back(batch);
    ++pass->batchCount;
    // Draw clears the stencil for passes with this flag, so a tested level counts as much as a
    // Push or a Pop.
    pass->masks = pass->masks || stencilOp != StencilOp::Test || stencilLevel > 0;
    return batches.back();
}

std::pair<GLuint, float> CanvasRenderer::State::DissolveFor(const Material* material)
{
    const Shaders::Dissolve dissolve = Shaders::DissolveOf(material);
    // Without a noise texture the name is 0; Draw binds the white texel in its place when the
    // threshold is 0 or more.
    return {dissolve.noise ? TextureFor(dissolve.noise) : 0, dissolve.threshold};
}

// Window rectangle enclosing four world corners under the current pass, so it must run in the pass
// that uses the result. A tilted rectangle yields its upright bounding box, which is larger than
// the shape itself.
Clip CanvasRenderer::State::Project(const std::array<Vector3, 4>& corners) const
{
    // Starts inside out, so the first corner sets all four sides.
    Clip clip{true, 1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vector3& corner : corners) {
        const Vector4 p = pass->matrix * Vector4(corner.x, corner.y, corner.z, 1.0f);
        // Keeps the division from meeting zero. With w = 1, x = -0.5 maps to (-0.5 * 0.5 + 0.5) =
        // 0.25 of the viewport: at offset 100 and width 800 that is pixel 300.
        const float w = std::abs(p.w) > 1e-6f ? p.w : 1e-6f;
        const float x = static_cast<float>(pass->viewportX)
            + (p.x / w * 0.5f + 0.5f) * static_cast<float>(pass->viewportWidth);
        const float y = static_cast<float>(pass->viewportY)
            + (p.y / w * 0.5f + 0.5f) * static_cast<float>(pass->viewportHeight);
        clip.x0 = std::min(clip.x0, x);
        clip.y0 = std::min(clip.y0, y);
        clip.x1 = std::max(clip.x1, x);
        clip.y1 = std::max(clip.y1, y);
    }
    return clip;
}

// Appends a graphic's triangles in world space. Placing the vertices here, and writing the tint
// into their colours, lets graphics with different transforms and tints share one batch. The
// material's colour and texture scale are batch state and do split batches.
void CanvasRenderer::State::AddGraphic(
    Graphic& graphic, const Clip& clip, StencilOp stencilOp, int32_t stencilLevel, bool colorWrite)
{
    const auto source = graphic.vertices();
    const auto indices = graphic.indices();
    if (source.empty() || indices.empty()) {
        return;
    }
    Color tint = graphic.tintColor();
    tint.a *= CanvasGroup::EffectiveAlpha(graphic.transform());
    // An invisible graphic can be left out only when it just paints. As a mask's shape it still
    // has to change the stencil, whatever its alpha.
    if (tint.a <= 0.0f && colorWrite && stencilOp == StencilOp::Test) {
        return;
    }
    const Material* material = graphic.material().get();
    Color materialColor = Color::white;
    Vector4 st{1.0f, 1.0f, 0.0f, 0.0f};
    if (material != nullptr) {
        materialColor = Shaders::ColorOf(*material, "_Color", Color::white);
        const Vector2 scale = material->mainTextureScale();
        const Vector2 offset = material->mainTextureOffset();
        st = Vector4(scale.x, scale.y, offset.x, offset.y);
    }

    // Texts hold one sub-mesh per atlas page, one after the other (mesh effects repeat the lot).
    const Text* text = dynamic_cast<const Text*>(&graphic);
    const UIRichText* rich = text == nullptr ? dynamic_cast<const UIRichText*>(&graphic) : nullptr;
    const TextInfo* info = text != nullptr ? &text->textInfo()
        : rich != nullptr                  ? &rich->textInfo()
                                           : nullptr;
    int32_t textVertices = 0;
    if (info != nullptr) {
        for (const TextMeshInfo& mesh : info->meshInfo) {
            textVertices += mesh.vertexCount();
        }
    }
    // Finds the atlas page of a vertex by walking the pages' vertex counts. With pages of 40 and 8
    // vertices, vertex 90 becomes 90 % 48 = 42, then 42 - 40 = 2, then 2 - 8 < 0, so page 1. The
    // remainder folds the repeated copies back onto the first. Call it only with textVertices
    // above 0.
    auto subMeshOf = [&](int32_t vertex) {
        int32_t at = vertex % textVertices;
        for (int32_t i = 0; i < info->subMeshCount(); ++i) {
            at -= info->meshInfo[static_cast<size_t>(i)].vertexCount();
            if (at < 0) {
                return i;
            }
        }
        return 0;
    };

    const auto [noise, dissolve] = DissolveFor(material);
    const Matrix4x4 world = graphic.transform()->localToWorldMatrix();
    const GLuint mainTexture = TextureFor(graphic.mainTexture());
    int32_t currentSubMesh = -1;
    GLuint texture = mainTexture;
    Batch* batch = nullptr;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // The first corner picks the page for the whole triangle.
        const int32_t first = indices[i];
        if (textVertices > 0) {
            const int32_t subMesh = subMeshOf(first);
            if (subMesh != currentSubMesh) {
                currentSubMesh = subMesh;
                texture = subMesh == 0 ? mainTexture
                                       : TextureFor(text != nullptr ? text->subMeshTexture(subMesh)
                                                                    : rich->subMeshTexture(subMesh));
                // Asks BatchFor again for the new page. It may still hand back the same batch if
                // the texture turns out equal.
                batch = nullptr;
            }
        }
        if (batch == nullptr) {
            batch = &BatchFor(GL_TRIANGLES, texture, materialColor, st, clip, stencilOp, stencilLevel,
                colorWrite, noise, dissolve);
        }
        for (size_t k = 0; k < 3; ++k) {
            const int32_t index = indices[i + k];
            if (index < 0 || static_cast<size_t>(index) >= source.size()) {
                continue;
            }
            const UIVertex& v = source[static_cast<size_t>(index)];
            const Vector3 p = world.MultiplyPoint3x4(v.position);
            const Color32 c = Tinted(v.color, tint);
            vertices.push_back({p.x, p.y, p.z, v.uv0.x, v.uv0.y, c.r, c.g, c.b, c.a});
            // Raised together with the push, so that the batch ends exactly where the vertex array
            // ends.
            ++batch->count;
        }
    }
    ++stats->graphics;
}

// Appends two triangles per particle into one batch. It uses the clip and stencil level of the
// place in the tree where it is called, so particles are cut by the masks around them like
// graphics are.
void CanvasRenderer::State::AddParticles(
    const ParticleSystemRenderer& renderer, const Canvas& root, const Clip& clip)
{
    const ParticleSystem* system = renderer.enabled() ? renderer.particleSystem() : nullptr;
    if (system == nullptr || system->particleCount() == 0) {
        return;
    }
    // As the 3D pass draws them, with the canvas's plane for the camera's: quads of each particle's
    // size facing out of the canvas, or streaks along their velocity in its plane.
    const Material* material = renderer.sharedMaterial().get();
    const bool additive
        = material != nullptr && Shaders::KindOf(material->shaderName()) == ShaderKind::ParticlesAdditive;
    const std::shared_ptr<Texture> texture = material != nullptr ? material->mainTexture() : nullptr;
    Color materialColor = Color::white;
    if (material != nullptr) {
        materialColor = material->HasProperty("_TintColor")
            ? material->GetColor("_TintColor")
            : Shaders::ColorOf(*material, "_Color", Color::white);
    }
    Batch& batch = BatchFor(GL_TRIANGLES, texture ? TextureFor(texture) : spot, materialColor,
        {1.0f, 1.0f, 0.0f, 0.0f}, clip, StencilOp::Test, level, true, 0, -1.0f, additive);
    const Transform* at = renderer.transform();
    // Particles simulated in local space are carried into the world by the renderer's transform;
    // for the others the positions are used as world positions already.
    const Matrix4x4 model = system->main().simulationSpace == ParticleSystemSimulationSpace::Local
        ? at->localToWorldMatrix()
        : Matrix4x4::identity;
    const Vector3 right = root.transform()->right();
    const Vector3 up = root.transform()->up();
    const Vector3 toEye = -root.transform()->forward();
    const bool stretch = renderer.renderMode() == ParticleSystemRenderMode::Stretch;
    static constexpr Vector2 kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const ParticleSystem::Particle& p : system->particles()) {
        const Vector3 center = model.MultiplyPoint3x4(p.position);
        Vector3 side = right * p.size;
        Vector3 along = up * p.size;
        float trail = 0.0f; // streaks run back from the particle
        if (stretch) {
            const Vector3 velocity = model.MultiplyVector(p.velocity);
            // Takes out the part of the velocity that points towards or away from the viewer,
            // leaving the direction seen on the canvas.
            Vector3 inPlane = velocity - Vector3::Dot(velocity, toEye) * toEye;
            const float across = inPlane.magnitude();
            // A particle flying straight out of the canvas has no direction in its plane. It keeps
            // the square quad, and the division below never meets a length near zero.
            if (across > 1e-5f) {
                inPlane = inPlane / across;
                side = Vector3::Cross(inPlane, toEye).normalized() * p.size;
                // At size 2, length scale 1, speed 10 and velocity scale 0.1 the streak is 2 * 1 +
                // 10 * 0.1 = 3 long. The speed is the full one, including the part towards the
                // viewer.
                along = inPlane
                    * (p.size * renderer.lengthScale() + velocity.magnitude() * renderer.velocityScale());
                // Shifts the corners' range from -0.5..0.5 to -1..0, so the streak's front edge
                // sits at the particle.
                trail = -0.5f;
            }
        }
        const Color32 c(p.color);
        for (const int k : {0, 1, 2, 2, 3, 0}) {
            const Vector2 corner = kCorners[k];
            const Vector3 v = center + side * corner.x + along * (corner.y + trail);
            vertices.push_back({v.x, v.y, v.z, corner.x + 0.5f, corner.y + 0.5f, c.r, c.g, c.b, c.a});
        }
        batch.count += 6;
    }
    stats->particles += system->particleCount();
}

// Adds an object and then its children, depth first, so children cover their parent and later
// siblings cover earlier ones. An inactive object ends its whole branch. `top` is true for the
// canvas the walk starts from, whose own sorting override must not stop it.
void CanvasRenderer::State::AddTree(Transform& transform, const Canvas& root, const Clip& clip, bool top)
{
    GameObject* object = transform.gameObject();
    if (object == nullptr || !object->activeInHierarchy()) {
        return;
    }
    if (!top) {
        // A nested canvas with its own sorting is drawn on its own.
        const Canvas* nested = object->GetComponent<Canvas>();
        if (nested != nullptr && nested->isActiveAndEnabled() && nested->overrideSorting()) {
            return;
        }
    }
    Clip inner = clip;
    const RectMask2D* rectMask = object->GetComponent<RectMask2D>();
    if (rectMask != nullptr && rectMask->isActiveAndEnabled()) {
        // The narrowed clip applies to the object's own graphic as well as its children, unless
        // the object is a Mask, whose shape is drawn under the outer clip.
        inner = inner.Intersect(Project(rectMask->GetWorldCorners()));
    }
    const Mask* mask = object->GetComponent<Mask>();
    Graphic* graphic = object->GetComponent<Graphic>();
    const bool masking = mask != nullptr && mask->isActiveAndEnabled() && mask->MaskEnabled();
    const bool drawable = graphic != nullptr && graphic->isActiveAndEnabled();
    // A graphic that opted out of masking is drawn without any clip rectangle.
    auto clipFor = [&](const Graphic& g, const Clip& c) {
        const auto* maskable = dynamic_cast<const MaskableGraphic*>(&g);
        return maskable != nullptr && !maskable->maskable() ? Clip{} : c;
    };
    bool pushed = false;
    if (masking && stencil) {
        // The mask's shape raises the stencil; what lies below draws where it is raised.
        AddGraphic(*graphic, clipFor(*graphic, clip), StencilOp::Push, level + 1, mask->showMaskGraphic());
        // Raised after the mask's own batch, so the children test for the level it has just
        // written. If the mask's graphic has no triangles, no pixel reaches that level and the
        // children do not show.
        ++level;
        pushed = true;
    } else if (masking) {
        // Without a stencil buffer, the bounding rectangle of the mask stands in for its shape.
        inner = inner.Intersect(Project(mask->rectTransform()->GetWorldCorners()));
        if (mask->showMaskGraphic()) {
            AddGraphic(*graphic, clipFor(*graphic, clip), StencilOp::Test, level, true);
        }
    } else if (drawable) {
        const auto* maskable = dynamic_cast<const MaskableGraphic*>(graphic);
        const bool ignoresMasks = maskable != nullptr && !maskable->maskable();
        // Level 0 switches the stencil test off, so an unmaskable graphic escapes the stencil
        // masks as well as the rectangles.
        AddGraphic(*graphic, ignoresMasks ? Clip{} : inner, StencilOp::Test, ignoresMasks ? 0 : level, true);
    }
    // Saves a component lookup per object in frames where no particle system lies in a canvas.
    if (canvasParticles) {
        if (const auto* particles = object->GetComponent<ParticleSystemRenderer>()) {
            AddParticles(*particles, root, inner);
        }
    }
    for (int32_t i = 0; i < transform.childCount(); ++i) {
        AddTree(*transform.GetChild(i), root, inner, false);
    }
    if (pushed) {
        // Draws the same shape under the same clip as the Push, so exactly the raised pixels are
        // lowered again. Pixels left raised would let the children of a later mask show outside
        // that mask. The level is lowered afterwards, as Pop names the level it comes down from.
        AddGraphic(*graphic, clipFor(*graphic, clip), StencilOp::Pop, level, false);
        --level;
    }
}

// Adds a whole canvas to the current pass. A canvas added for two cameras is counted twice in the
// statistics.
void CanvasRenderer::State::AddCanvas(Canvas& canvas)
{
    if (canvas.transform() == nullptr) {
        return;
    }
    ++stats->canvases;
    AddTree(*canvas.transform(), canvas, Clip{}, true);
}

// Adds the sprites this camera sees to the current pass. Render has already dropped those without
// an object or an image, so both are read unchecked.
void CanvasRenderer::State::AddSprites(const Camera& camera)
{
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    order.clear();
    spriteDepth.resize(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteRenderer* sprite = sprites[i];
        // A layer is one bit of the mask: layer 5 is tested with 1 << 5 = 32.
        if ((camera.cullingMask() & (1 << sprite->gameObject()->layer())) == 0) {
            continue;
        }
        // Depth runs along the view direction and is no straight distance: from the origin looking
        // along z, a sprite at (3, 0, 4) has depth 4, not 5. It is stored by the sprite's index,
        // as `order` holds indices into both lists.
        spriteDepth[i] = Vector3::Dot(sprite->transform()->position() - eye, forward);
        order.push_back(i);
    }
    // By sorting order, then far to near.
    StableSortInPlace(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sprites[a]->sortingOrder() != sprites[b]->sortingOrder()) {
            return sprites[a]->sortingOrder() < sprites[b]->sortingOrder();
        }
        // Nearer sprites come later and cover farther ones. Equal depths keep the order of
        // creation, because the sort is stable and Render sorted the list that way.
        return spriteDepth[a] > spriteDepth[b];
    });
    for (const size_t i : order) {
        const SpriteRenderer& sprite = *sprites[i];
        Vector3 corners[4];
        Vector2 uvs[4];
        sprite.GetQuad(corners, uvs);
        const Material* material = sprite.sharedMaterial().get();
        Color materialColor = Color::white;
        Vector4 st{1.0f, 1.0f, 0.0f, 0.0f};
        if (material != nullptr) {
            materialColor = Shaders::ColorOf(*material, "_Color", Color::white);
            const Vector2 scale = material->mainTextureScale();
            const Vector2 offset = material->mainTextureOffset();
            st = Vector4(scale.x, scale.y, offset.x, offset.y);
        }
        const std::shared_ptr<Texture2D>& pixels = sprite.sprite()->texture();
        const GLuint texture = pixels ? TextureFor(pixels.get(), nullptr) : white;
        const auto [noise, dissolve] = DissolveFor(material);
        // Sprites take no clip and no stencil level, so canvas masks do not affect them.
        Batch& batch = BatchFor(
            GL_TRIANGLES, texture, materialColor, st, Clip{}, StencilOp::Test, 0, true, noise, dissolve);
        const Matrix4x4 world = sprite.transform()->localToWorldMatrix();
        const Color32 c(sprite.color());
        for (const int k : {0, 1, 2, 2, 3, 0}) {
            const Vector3 p = world.MultiplyPoint3x4(corners[k]);
            vertices.push_back({p.x, p.y, p.z, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a});
        }
        batch.count += 6;
        ++stats->sprites;
    }
}

// Without LANESPLIT_DEV the body is empty. The pass opened for it then has no batch, and Draw
// passes over it.
void CanvasRenderer::State::AddDebugLines()
{
#ifdef LANESPLIT_DEV
    const DebugDrawing* drawing = FindSubsystem<DebugDrawing>();
    if (drawing == nullptr || drawing->lines().empty()) {
        return;
    }
    Batch& batch
        = BatchFor(GL_LINES, white, Color::white, {1.0f, 1.0f, 0.0f, 0.0f}, Clip{}, StencilOp::Test, 0, true);
    for (const DebugLine& line : drawing->lines()) {
        const Color32 c(line.color);
        // Coordinates 0.5, 0.5 fall in the middle of the white texel, leaving the line's own
        // colour.
        vertices.push_back({line.start.x, line.start.y, line.start.z, 0.5f, 0.5f, c.r, c.g, c.b, c.a});
        vertices.push_back({line.end.x, line.end.y, line.end.z, 0.5f, 0.5f, c.r, c.g, c.b, c.a});
        batch.count += 2;
        ++stats->debugLines;
    }
#endif
}

// Lays out and appends text for AddGui. The glyphs are generated white and the colour goes into
// the batch. Each atlas page has its own texture and so its own batch.
void CanvasRenderer::State::AddText(
    std::string_view text, const Rect& area, float screenHeight, const Color& color)
{
    const std::shared_ptr<Font> font = Font::GetDefault();
    if (!font || text.empty()) {
        return;
    }
    TextGenerationSettings settings;
    settings.font = font.get();
    settings.fontSize = static_cast<float>(kGuiFontSize);
    settings.color = Color::white;
    settings.richText = false;
    settings.wrap = true;
    settings.boxSize = Vector2(area.width, area.height);
    settings.verticalAlignment = 1.0f;
    settings.pivot = Vector2(0.0f, 1.0f);
    // GUI rectangles count y down from the top, while the pass counts up from the bottom: y = 10
    // on a screen 720 high becomes 710. The pivot (0, 1) makes that point the text's top left
    // corner.
    settings.position = Vector2(area.x, screenHeight - area.y);
    generator.Generate(text, settings, label);
    for (const TextMeshInfo& mesh : label.meshInfo) {
        const GLuint texture = TextureFor(std::shared_ptr<Texture>(font->atlasTexture(mesh.page)));
        Batch& batch = BatchFor(
            GL_TRIANGLES, texture, color, {1.0f, 1.0f, 0.0f, 0.0f}, Clip{}, StencilOp::Test, 0, true);
        for (const int32_t index : mesh.triangles) {
            const auto at = static_cast<size_t>(index);
            if (at >= mesh.vertices.size()) {
                continue;
            }
            const Vector3 p = mesh.vertices[at];
            const Vector2 uv = at < mesh.uvs.size() ? mesh.uvs[at] : Vector2::zero;
            const Color32 c = at < mesh.colors32.size() ? mesh.colors32[at] : Color32{255, 255, 255, 255};
            vertices.push_back({p.x, p.y, 0.0f, uv.x, uv.y, c.r, c.g, c.b, c.a});
            ++batch.count;
        }
    }
}

// Turns the recorded GUI commands into one pass without a depth test, where painting order alone
// decides what is in front. `order` is scratch space shared with AddSprites, so it is refilled
// here.
void CanvasRenderer::State::AddGui(int32_t screenWidth, int32_t screenHeight)
{
    const ImmediateGui* gui = FindSubsystem<ImmediateGui>();
    if (gui == nullptr || gui->commands().empty()) {
        return;
    }
    const auto commands = gui->commands();
    order.clear();
    for (size_t i = 0; i < commands.size(); ++i) {
        order.push_back(i);
    }
    // Higher depth first, so lower depth lands in front; equal depths in call order.
    StableSortInPlace(order.begin(), order.end(),
        [&](size_t a, size_t b) { return commands[a].depth > commands[b].depth; });
    const auto height = static_cast<float>(screenHeight);
    BeginPass(PixelMatrix(static_cast<float>(screenWidth), height), 0, 0, screenWidth, screenHeight, false);
    for (const size_t i : order) {
        const GuiCommand& command = commands[i];
        const Rect& r = command.position;
        if (command.kind == GuiCommandKind::Texture || command.kind == GuiCommandKind::TextField) {
            const bool field = command.kind == GuiCommandKind::TextField;
            const GLuint texture = field ? white : TextureFor(command.texture, nullptr);
            const Color color = field ? Color(0.1f, 0.1f, 0.1f, 0.75f * command.color.a) : command.color;
            // A texture command without a texture paints nothing; TextureFor alone would have
            // given the white texel, and so a solid rectangle.
            if (field || command.texture != nullptr) {
                Batch& batch = BatchFor(
                    GL_TRIANGLES, texture, color, {1.0f, 1.0f, 0.0f, 0.0f}, Clip{}, StencilOp::Test, 0, true);
                const float x0 = r.x;
                const float x1 = r.x + r.width;
                // Flips the rectangle: on a height of 720, y = 10 with height 30 covers 680 to 710
                // from the bottom.
                const float y0 = height - r.y - r.height;
                const float y1 = height - r.y;
                const GlUiVertex quad[4] = {{x0, y0, 0.0f, 0.0f, 0.0f}, {x0, y1, 0.0f, 0.0f, 1.0f},
                    {x1, y1, 0.0f, 1.0f, 1.0f}, {x1, y0, 0.0f, 1.0f, 0.0f}};
                for (const int k : {0, 1, 2, 2, 3, 0}) {
                    vertices.push_back(quad[k]);
                }
                batch.count += 6;
            }
        }
        // Every kind but a plain texture carries text. A text field has its background first and
        // its text second, so the text lies on top.
        if (command.kind != GuiCommandKind::Texture) {
            // The margins are 3 at the sides and 2 above and below. A field only 4 wide would give
            // -2, so the size stops at 0.
            const Rect inside = command.kind == GuiCommandKind::TextField ? Rect(r.x + 3.0f, r.y + 2.0f,
                                    std::max(0.0f, r.width - 6.0f), std::max(0.0f, r.height - 4.0f))
                                                                          : r;
            AddText(command.text, inside, height, command.color);
        }
        ++stats->guiCommands;
    }
}

// Uploads the frame's vertices and replays the passes in order. The depth test may hide content
// behind the scene, but depth writes are off, so layering within a pass comes from the order of
// its batches alone.
void CanvasRenderer::State::Draw()
{
    if (vertices.empty()) {
        return;
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const size_t bytes = vertices.size() * sizeof(GlUiVertex);
    if (bytes > bufferCapacity) {
        // Grows at least twofold, so a slowly rising count does not reallocate every frame: from
        // 1000 bytes, a need of 1100 allocates 2000.
        bufferCapacity = std::max(bytes, bufferCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    glUseProgram(program.program);
    glUniform1i(program.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Alpha uses a factor of ONE for the source, so coverage adds up instead of being multiplied
    // by itself: 0.5 over 0 leaves 0.5, not 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    for (const Pass& p : passes) {
        if (p.batchCount == 0) {
            continue;
        }
        glViewport(p.viewportX, p.viewportY, p.viewportWidth, p.viewportHeight);
        glUniformMatrix4fv(program.matrix, 1, GL_FALSE, p.matrix.data());
        if (p.depthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        // Only masks test the stencil, so only a pass with masks needs it cleared: a stencil-only
        // clear of the combined depth and stencil buffer reads and writes every pixel.
        if (stencil && p.masks) {
            // glClear obeys the scissor rectangle and the stencil write mask, so a scissor left
            // from the last batch would leave part of the stencil uncleared.
            glDisable(GL_SCISSOR_TEST);
            glClearStencil(0);
            glStencilMask(0xFF);
            glClear(GL_STENCIL_BUFFER_BIT);
        }
        for (size_t b = p.firstBatch; b < p.firstBatch + p.batchCount; ++b) {
            const Batch& batch = batches[b];
            if (batch.count == 0) {
                continue;
            }
            if (batch.clip.on) {
                // Rounds outwards to keep pixels that are partly covered: 10.3 to 20.1 becomes 10
                // to 21.
                const int x0 = static_cast<int>(std::floor(batch.clip.x0));
                const int y0 = static_cast<int>(std::floor(batch.clip.y0));
                const int x1 = static_cast<int>(std::ceil(batch.clip.x1));
                const int y1 = static_cast<int>(std::ceil(batch.clip.y1));
                // Empty or inverted clips end here; glScissor rejects a negative size.
                if (x1 <= x0 || y1 <= y0) {
                    continue;
                }
                glEnable(GL_SCISSOR_TEST);
                glScissor(x0, y0, x1 - x0, y1 - y0);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            if (stencil && (batch.level > 0 || batch.stencil != StencilOp::Test)) {
                glEnable(GL_STENCIL_TEST);
                switch (batch.stencil) {
                case StencilOp::Test:
                    glStencilFunc(GL_EQUAL, batch.level, 0xFF);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                    break;
                case StencilOp::Push:
                    // Only pixels inside all outer masks hold level - 1, so a nested mask cannot
                    // reach beyond its parent. A pixel raised once no longer matches, so
                    // overlapping triangles of the shape count once.
                    glStencilFunc(GL_EQUAL, batch.level - 1, 0xFF);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
                    break;
                case StencilOp::Pop:
                    // The reverse of Push: a pixel lowered once no longer matches either, so
                    // overlaps do not lower it twice.
                    glStencilFunc(GL_EQUAL, batch.level, 0xFF);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                    break;
                }
            } else {
                glDisable(GL_STENCIL_TEST);
            }
            const GLboolean write = batch.colorWrite ? GL_TRUE : GL_FALSE;
            glColorMask(write, write, write, write);
            if (batch.dissolve >= 0.0f) {
                glActiveTexture(GL_TEXTURE1);
                // The noise sits on texture unit 1. Unit 0 is made active again at once, because
                // the main texture is bound below without choosing a unit.
                glBindTexture(GL_TEXTURE_2D, batch.noise != 0 ? batch.noise : white);
                glActiveTexture(GL_TEXTURE0);
            }
            glUniform1f(program.dissolveThreshold, batch.dissolve);
            if (batch.additive) {
                // Adds the colour weighted by its alpha and leaves the framebuffer's alpha
                // untouched.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            glUniform4f(program.color, batch.color.r, batch.color.g, batch.color.b, batch.color.a);
            glUniform4f(program.textureST, batch.textureST.x, batch.textureST.y, batch.textureST.z,
                batch.textureST.w);
            glDrawArrays(batch.mode, batch.first, batch.count);
            ++stats->drawCalls;
        }
    }
    stats->vertices += static_cast<int32_t>(vertices.size());

    // Back to the state of a fresh context.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
}

// The hooks capture `this`, and the state points at stats_, so the object has to stay where it is
// while they are in use. Without a current Runtime no hook is added, and Render and RenderGui run
// only if called directly.
CanvasRenderer::CanvasRenderer()
    : state_(std::make_unique<State>())
{
    state_->stats = &stats_;
    if (Runtime* runtime = Runtime::current()) {
        renderHook_ = runtime->AddFrameHook(FrameOrder::canvases, [this] { Render(); });
        guiHook_ = runtime->AddFrameHook(FrameOrder::canvasGui, [this] { RenderGui(); });
    }
}

// Removes the hooks, which would otherwise call into a destroyed object. GL objects are not
// released here; that is the work of Shutdown, while the context still exists.
CanvasRenderer::~CanvasRenderer()
{
    if (Runtime* runtime = Runtime::current()) {
        if (renderHook_ != 0) {
            runtime->RemoveFrameHook(renderHook_);
        }
        if (guiHook_ != 0) {
            runtime->RemoveFrameHook(guiHook_);
        }
    }
}

// False until the first Begin with a context has run Init and looked for stencil bits.
bool CanvasRenderer::stencilMasks() const
{
    return state_->stencil;
}

void CanvasRenderer::Shutdown()
{
    State& s = *state_;
    // Deletes the GL objects only while their own context is current, since elsewhere the same
    // numbers may name other objects. Otherwise the names are just forgotten.
    if (s.ready && s.context != nullptr && SDL_GL_GetCurrentContext() == s.context) {
        s.Delete();
    } else {
        s.Forget();
    }
    // With no context remembered, a later Begin sets everything up again.
    s.context = nullptr;
}

// Collects and sorts what is visible, builds the passes of each camera and then one overlay pass,
// and draws them all at once. The counters are reset first, so a frame without a context reports
// zeros.
void CanvasRenderer::Render()
{
    stats_ = {};
    State& s = *state_;
    if (!s.Begin()) {
        return;
    }
    ++s.frame;
    s.canvases.clear();
    s.sprites.clear();
    s.canvasParticles = false;
    if (const RenderWorld* world = FindSubsystem<RenderWorld>()) {
        for (const ParticleSystemRenderer* particles : world->particleRenderers()) {
            if (FindCanvasFrom(particles->transform()) != nullptr) {
                s.canvasParticles = true;
                break;
            }
        }
    }
    if (const UISystem* ui = FindSubsystem<UISystem>()) {
        const LiveList<Canvas>& live = ui->canvases();
        for (size_t i = 0; i < live.size(); ++i) {
            Canvas* canvas = live[i];
            // Only canvases that are their own sorting root are listed. The others are reached
            // through AddTree from the canvas above them, and listing them too would draw them
            // twice.
            if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->sortingRoot() == canvas) {
                s.canvases.push_back(canvas);
            }
        }
    }
    if (const RenderWorld* world = FindSubsystem<RenderWorld>()) {
        for (SpriteRenderer* sprite : world->spriteRenderers()) {
            if (sprite->enabled() && Visible(*sprite) && sprite->sprite()) {
                s.sprites.push_back(sprite);
            }
        }
    }
    // Later sorting orders on top; equal ones in the order they were made. Sprites in the order
    // they were made, for the sort by depth.
    StableSortInPlace(s.canvases.begin(), s.canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) {
            return a->sortingOrder() < b->sortingOrder();
        }
        return a->creationOrder() < b->creationOrder();
    });
    StableSortInPlace(
        s.sprites.begin(), s.sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
            return a->creationOrder() < b->creationOrder();
        });

    Camera::GetAllCameras(s.cameras);
    // Disabled cameras are dropped before the sort. The rest draw by rising depth, so a camera of
    // higher depth paints over the lower ones.
    std::erase_if(s.cameras, [](const Camera* camera) { return !camera->isActiveAndEnabled(); });
    StableSortInPlace(s.cameras.begin(), s.cameras.end(),
        [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (Camera* camera : s.cameras) {
        const Rect r = camera->pixelRect();
        s.BeginPass(camera->projectionMatrix() * camera->worldToCameraMatrix(), static_cast<int32_t>(r.x),
            static_cast<int32_t>(r.y), static_cast<int32_t>(r.width), static_cast<int32_t>(r.height), true);
        s.AddSprites(*camera);
        // Canvases follow the sprites in the same pass and so paint over them, whatever the
        // sorting orders of the two.
        for (Canvas* canvas : s.canvases) {
            const RenderMode mode = canvas->renderMode();
            // A canvas in the world shows in each camera whose mask has its layer. One bound to a
            // camera shows in that camera alone, and its layer is not looked at.
            const bool world = mode == RenderMode::WorldSpace
                && (camera->cullingMask() & (1 << canvas->gameObject()->layer())) != 0;
            const bool onCamera = mode == RenderMode::ScreenSpaceCamera && canvas->worldCamera() == camera;
            if (world || onCamera) {
                s.AddCanvas(*canvas);
            }
        }
        // Debug lines over everything the camera drew.
        s.BeginPass(camera->projectionMatrix() * camera->worldToCameraMatrix(), static_cast<int32_t>(r.x),
            static_cast<int32_t>(r.y), static_cast<int32_t>(r.width), static_cast<int32_t>(r.height), false);
        s.AddDebugLines();
    }
    const int32_t width = Screen::width();
    const int32_t height = Screen::height();
    s.BeginPass(
        PixelMatrix(static_cast<float>(width), static_cast<float>(height)), 0, 0, width, height, false);
    for (Canvas* canvas : s.canvases) {
        const RenderMode mode = canvas->renderMode();
        // A camera canvas without a camera is treated as an overlay, so its positions are read as
        // window pixels.
        if (mode == RenderMode::ScreenSpaceOverlay
            || (mode == RenderMode::ScreenSpaceCamera && canvas->worldCamera() == nullptr)) {
            s.AddCanvas(*canvas);
        }
    }
    s.Draw();
    if (s.frame % kSweepInterval == 0) {
        s.Sweep();
    }
    // Counts the errors raised since Begin emptied the queue, and leaves it empty for the code
    // that follows.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        ++stats_.glErrors;
    }
}

// Draws the GUI in a hook of its own, replacing the vertices and passes of Render. The draw calls,
// vertices and errors add to the counters Render reset, while the GUI count starts anew. The frame
// number is not advanced, so textures used here are stamped with the frame of the last Render.
void CanvasRenderer::RenderGui()
{
    State& s = *state_;
    stats_.guiCommands = 0;
    if (!s.Begin()) {
        return;
    }
    s.AddGui(Screen::width(), Screen::height());
    s.Draw();
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        ++stats_.glErrors;
    }
}

} // namespace engine
