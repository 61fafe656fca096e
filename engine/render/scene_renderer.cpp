/*
 * Ties the GL renderer to the runtime's frame: the constructor finds the render world and adds the
 * hook, and each frame's Render passes that world to GlRenderer.
 */
#include "engine/render/scene_renderer.h"

#include "engine/graphics/render_world.h"
#include "engine/render/gl_renderer.h"

namespace engine {

SceneRenderer::SceneRenderer()
    : world_(GetOrAddSubsystem<RenderWorld>())
    , gl_(std::make_unique<GlRenderer>())
{
    if (Runtime* runtime = Runtime::current()) {
        hook_ = runtime->AddFrameHook(FrameOrder::world, [this] { Render(); });
    }
}

SceneRenderer::~SceneRenderer()
{
    // 0 means no hook was added; the runtime may also be gone by now.
    if (hook_ != 0) {
        if (Runtime* runtime = Runtime::current()) {
            runtime->RemoveFrameHook(hook_);
        }
    }
}

void SceneRenderer::Render()
{
    stats_ = RenderStats{};
    if (world_ != nullptr) {
        gl_->Render(*world_, stats_);
    }
}

bool SceneRenderer::DeferWindowClear(const Color& color, int32_t width, int32_t height)
{
    return gl_->DeferWindowClear(color, width, height);
}

void SceneRenderer::Shutdown()
{
    gl_->Release();
}

} // namespace engine
