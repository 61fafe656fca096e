// The 3D renderer at 1280x720 in an offscreen window: one frame of the showcase (road, traffic,
// lit bike, sky, fog, particles, lens flare, bend) against a bare draw of the same meshes (one
// flat-colour program, no lights, fog, sky, particles or sorting), and the two in turn for their
// ratio on a shared machine. Frames per second are the
// "frames" rate; each frame ends with glFinish so the rasteriser's work is counted. "cpu_ms" is the
// CPU time of a frame over every thread of the process (the rasteriser's included), steadier than
// the real time on a loaded machine.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/window.h"

#include "app/showcase/showcase.h"
#include "engine/graphics/camera.h"

#include <GL/glcorearb.h>
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/process_cpu.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs three benchmarks that load the same scene into an offscreen GL context and time it through
// the engine's renderer, through a minimal GL path, or through both in turn. A session object owns
// the runtime and window and draws one full frame at a time. The minimal path walks the live scene
// once, copies its mesh positions and indices into its own GL buffers, and then replays them with
// matrices fixed at that moment. It therefore needs a session whose window opened and whose scene
// is loaded, and it has to be destroyed while that session's context still exists.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The scene advances by this fixed step however long a frame really takes, so a slow machine
// simulates the same sequence of steps as a fast one.
constexpr double kFrame = 1.0 / 60.0;

// Everything a benchmark needs to draw the scene. A null window after construction means that
// opening failed and error holds the reason, so callers test window before the first Frame(),
// which dereferences it.
struct ShowcaseSession {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Window> window;
    std::string error;

    ShowcaseSession()
    {
        // Set before the window opens because Mesa reads it when a context is created. The final 0
        // keeps a value that the caller's environment already has.
        setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 7});
        runtime->log().SetConsoleEnabled(false);
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        window = engine::Window::Open(options, error);
        // The renderer has to be registered here: the benchmark later finds it with FindSubsystem
        // and reads its stats through the pointer.
        engine::GetOrAddSubsystem<engine::SceneRenderer>();
        lanesplit::RegisterShowcase();
        engine::SceneManager::LoadScene("Showcase");
    }
    ~ShowcaseSession()
    {
        // The window goes before the runtime. Member destruction would give the same order, as
        // window is declared after runtime; the explicit resets keep it even if the fields are
        // reordered.
        window.reset();
        runtime.reset();
    }
    void Frame()
    {
        window->Clear(engine::Color(0.08f, 0.10f, 0.14f, 1.0f));
        runtime->RunFrame(kFrame);
        window->Present();
        glFinish();
    }
};

void BM_ShowcaseFrame(benchmark::State& state)
{
    ShowcaseSession session;
    if (!session.window) {
        state.SkipWithError(("no offscreen window: " + session.error).c_str());
        return;
    }
    // Thirty steps of 1/60 s move the scene on by half a second before anything is measured.
    for (int i = 0; i < 30; ++i) {
        session.Frame(); // scene load, shader builds, uploads, first-frame growth
    }
    const uint64_t before = bench::Allocations();
    const double cpuBefore = bench::ProcessCpuSeconds();
    int64_t frames = 0;
    for (auto _ : state) {
        session.Frame();
        ++frames;
    }
    const double cpu = bench::ProcessCpuSeconds() - cpuBefore;
    // The renderer's stats are read once, after the loop, and are not divided by the frame count
    // as cpu_ms is.
    const engine::RenderStats& stats = engine::FindSubsystem<engine::SceneRenderer>()->stats();
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // With 3 s of CPU time over 200 frames this gives 3 * 1000 / 200 = 15 ms. It can exceed the
    // real time of a frame when several threads work at once.
    state.counters["cpu_ms"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0.0;
    state.counters["draws"] = stats.drawCalls;
    state.counters["indices"] = stats.indices;
    state.counters["renderers"] = stats.renderersDrawn;
    state.counters["particles"] = stats.particles;
    state.counters["allocs_per_frame"]
        = frames > 0 ? static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames) : 0.0;
}
// Real time decides how many iterations run and is the divisor of the "frames" rate; the main
// thread's CPU time would miss work done on other threads.
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Builds the flat-colour program. Attribute location 0 is fixed in the shader source and must
// match the index that BareDraw enables for its positions.
GLuint CompileBare()
{
    const char* vertex = "#version 330 core\nlayout(location = 0) in vec3 aPosition;\nuniform mat4 uMvp;\n"
                         "void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }\n";
    const char* fragment = "#version 330 core\nuniform vec4 uColor;\nout vec4 fragColor;\n"
                           "void main() { fragColor = uColor; }\n";
    const GLuint program = glCreateProgram();
    for (const auto& [type, source] :
        {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion here; GL frees it once the program that
        // holds it is deleted.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

// The same meshes at the same places, drawn by the main camera with nothing else.
class BareDraw {
public:
    // Takes a snapshot: model matrices and the camera are read once, so later frames of the scene
    // do not move the bare draw. Renderers that share a mesh each get their own copy of its
    // buffers.
    BareDraw()
    {
        for (engine::MeshRenderer* renderer : engine::Object::FindObjectsOfType<engine::MeshRenderer>()) {
            const engine::MeshFilter* filter = renderer->meshFilter();
            if (filter == nullptr || filter->sharedMesh() == nullptr) {
                continue;
            }
            const engine::Mesh& mesh = *filter->sharedMesh();
            const std::vector<int32_t> indices = mesh.triangles();
            Draw draw;
            draw.count = static_cast<GLsizei>(indices.size());
            draw.model = renderer->transform()->localToWorldMatrix();
            GLuint vbo = 0;
            GLuint ibo = 0;
            glGenVertexArrays(1, &draw.vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ibo);
            // The vertex array is bound first because it records the attribute setup and the index
            // buffer binding that follow. Frame() then needs to bind nothing else per mesh.
            glBindVertexArray(draw.vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBufferData(GL_ARRAY_BUFFER,
                static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(engine::Vector3)),
                mesh.vertices().data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            // The pointer call latches whichever buffer is bound to GL_ARRAY_BUFFER, so vbo must
            // be bound by now.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vector3), nullptr);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(int32_t)),
                indices.data(), GL_STATIC_DRAW);
            // Unbound before the next mesh, so that a later index buffer binding cannot change
            // this vertex array.
            glBindVertexArray(0);
            buffers_.push_back(vbo);
            buffers_.push_back(ibo);
            draws_.push_back(draw);
            indices_ += draw.count;
        }
        const engine::Camera* camera = engine::Camera::main();
        // Projection times view, later times model: a vertex passes through model, view and
        // projection in that order.
        viewProjection_ = camera->projectionMatrix() * camera->worldToCameraMatrix();
        program_ = CompileBare();
        mvp_ = glGetUniformLocation(program_, "uMvp");
        color_ = glGetUniformLocation(program_, "uColor");
    }
    ~BareDraw()
    {
        glDeleteProgram(program_);
        for (const Draw& draw : draws_) {
            glDeleteVertexArrays(1, &draw.vao);
        }
        glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
    }
    // A copy would delete the same GL names a second time in its destructor.
    BareDraw(const BareDraw&) = delete;
    BareDraw& operator=(const BareDraw&) = delete;

    void Frame(engine::Window& window)
    {
        // Sets the viewport, depth, culling and program state it relies on each time, since a
        // showcase frame may have run in between.
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.5f, 0.6f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        // The meshes' front faces wind clockwise, the opposite of GL's default; with the default,
        // culling would drop the faces meant to be seen.
        glFrontFace(GL_CW);
        glUseProgram(program_);
        glUniform4f(color_, 0.6f, 0.6f, 0.6f, 1.0f);
        for (const Draw& draw : draws_) {
            const engine::Matrix4x4 matrix = viewProjection_ * draw.model;
            glUniformMatrix4fv(mvp_, 1, GL_FALSE, matrix.data());
            glBindVertexArray(draw.vao);
            // The null pointer is a byte offset of 0 into the index buffer recorded in the vertex
            // array.
            glDrawElements(GL_TRIANGLES, draw.count, GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        glUseProgram(0);
        // Depth test, culling and winding go back to GL's defaults, so they do not leak into the
        // next showcase frame.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        window.Present();
        glFinish();
    }

    size_t draws() const { return draws_.size(); }
    int64_t indices() const { return indices_; }

private:
    struct Draw {
        GLuint vao = 0;
        GLsizei count = 0;
        engine::Matrix4x4 model;
    };
    std::vector<Draw> draws_;
    std::vector<GLuint> buffers_;
    int64_t indices_ = 0;
    engine::Matrix4x4 viewProjection_;
    GLuint program_ = 0;
    GLint mvp_ = -1;
    GLint color_ = -1;
};

void BM_BareDrawOfTheSameMeshes(benchmark::State& state)
{
    ShowcaseSession session;
    if (!session.window) {
        state.SkipWithError(("no offscreen window: " + session.error).c_str());
        return;
    }
    session.Frame();
    // Declared after the session, so it is destroyed first, while the context that its GL
    // deletions need is still there.
    BareDraw bare;
    const double cpuBefore = bench::ProcessCpuSeconds();
    int64_t frames = 0;
    for (auto _ : state) {
        bare.Frame(*session.window);
        ++frames;
    }
    const double cpu = bench::ProcessCpuSeconds() - cpuBefore;
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0.0;
    state.counters["draws"] = static_cast<double>(bare.draws());
    state.counters["indices"] = static_cast<double>(bare.indices());
}
BENCHMARK(BM_BareDrawOfTheSameMeshes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// A showcase frame and a bare draw of its meshes in turn, each timed on its own: both see the same
// load of the machine, so "ratio" (showcase over bare draw) holds up where the machine is shared.
void BM_ShowcaseFrameAgainstBareDraw(benchmark::State& state)
{
    ShowcaseSession session;
    if (!session.window) {
        state.SkipWithError(("no offscreen window: " + session.error).c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) {
        session.Frame();
    }
    BareDraw bare;
    using Clock = std::chrono::steady_clock;
    Clock::duration showcase{};
    Clock::duration bareTime{};
    for (auto _ : state) {
        // Both halves end in glFinish, so neither leaves drawing work to be paid for in the
        // other's time. The middle reading closes one half and opens the other.
        const Clock::time_point start = Clock::now();
        session.Frame();
        const Clock::time_point middle = Clock::now();
        bare.Frame(*session.window);
        showcase += middle - start;
        bareTime += Clock::now() - middle;
    }
    const auto frames = static_cast<double>(state.iterations());
    const double showcaseMs = std::chrono::duration<double, std::milli>(showcase).count() / frames;
    const double bareMs = std::chrono::duration<double, std::milli>(bareTime).count() / frames;
    state.counters["showcase_ms"] = showcaseMs;
    state.counters["bare_ms"] = bareMs;
    // 12 ms against 4 ms gives a ratio of 3.
    state.counters["ratio"] = bareMs > 0.0 ? showcaseMs / bareMs : 0.0;
}
BENCHMARK(BM_ShowcaseFrameAgainstBareDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

} // namespace
