/*
 * Makes a resized copy of a texture by drawing it as one quad into a temporary framebuffer and
 * reading the result back, or by sampling it pixel by pixel on the CPU. ScaleTexture creates the
 * target and picks the path; the CPU also takes over when the GPU path reports failure. The GPU
 * path puts back the caller's framebuffer and viewport, but leaves blending, depth test and
 * scissor test off after a draw.
 */
#include "engine/render/texture_scale.h"

#include "engine/core/matrix4x4.h"
#include "engine/render/gl_ui.h"

#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

void ScaleOnCpu(const Texture2D& source, Texture2D& target)
{
    const int32_t width = target.width();
    const int32_t height = target.height();
    std::span<Color32> out = target.pixelData();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The half steps sample at pixel centres. Scaling 4 pixels down to 2 gives u = 0.25
            // and 0.75, which point filtering turns into source columns 1 and 3.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            Color32& pixel = out[static_cast<size_t>(y * width + x)];
            if (source.filterMode() == FilterMode::Point) {
                pixel = source.GetPixel32(
                    static_cast<int32_t>(std::floor(u * static_cast<float>(source.width()))),
                    static_cast<int32_t>(std::floor(v * static_cast<float>(source.height()))));
            } else {
                pixel = Color32(source.GetPixelBilinear(u, v));
            }
        }
    }
}

bool ScaleOnGpu(const Texture2D& source, Texture2D& target)
{
    const GlUiProgram program = BuildGlUiProgram();
    if (program.program == 0) {
        return false;
    }
    GLint previousFramebuffer = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);

    GLuint textures[2] = {};
    glGenTextures(2, textures);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    // Rows are tightly packed. With an alignment of 8 left set elsewhere, a row of 3 pixels (12
    // bytes) would be read as 16 and the image would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source.width(), source.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
        source.pixelData().data());
    ApplyGlSampling(source.filterMode(), source.wrapMode());
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    // The null pointer only allocates storage; the draw below fills it.
    glTexImage2D(
        GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplyGlSampling(FilterMode::Point, TextureWrapMode::Clamp);

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[1], 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // One quad over the whole target, positions already in clip space.
        const GlUiVertex quad[6] = {{-1.0f, -1.0f, 0.0f, 0.0f, 0.0f}, {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
            {1.0f, 1.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f, 1.0f}, {1.0f, -1.0f, 0.0f, 1.0f, 0.0f},
            {-1.0f, -1.0f, 0.0f, 0.0f, 0.0f}};
        GLuint vao = 0;
        GLuint vbo = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
        SetGlUiVertexLayout();
        // The viewport must match the target, so that the quad's -1 to 1 range covers it exactly
        // and each pixel centre gets the same coordinates as on the CPU.
        glViewport(0, 0, target.width(), target.height());
        glUseProgram(program.program);
        const Matrix4x4 identity;
        glUniformMatrix4fv(program.matrix, 1, GL_FALSE, identity.data());
        glUniform1i(program.texture, 0);
        glUniform4f(program.color, 1.0f, 1.0f, 1.0f, 1.0f);
        glUniform4f(program.textureST, 1.0f, 1.0f, 0.0f, 0.0f);
        // Unit 0 still holds the target from its setup. Sampling the texture being drawn into is
        // undefined in OpenGL, so the source is bound again.
        glBindTexture(GL_TEXTURE_2D, textures[0]);
        // Blending would mix the source's alpha into the colours, and a scissor box left by
        // earlier drawing would crop the copy.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // This has to run while the temporary framebuffer is still bound. It waits for the draw to
        // finish, and its rows start at the bottom, as v does, so no flip is needed.
        glReadPixels(
            0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, target.pixelData().data());
        glUseProgram(0);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
    }
    // The cleanup from here on also runs when the framebuffer was incomplete; the false result
    // then sends ScaleTexture to the CPU.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(2, textures);
    glDeleteProgram(program.program);
    return complete;
}

} // namespace

std::shared_ptr<Texture2D> ScaleTexture(const Texture2D& source, int32_t width, int32_t height)
{
    auto target = std::make_shared<Texture2D>(std::max(width, 1), std::max(height, 1), source.name());
    target->SetFilterMode(source.filterMode());
    target->SetWrapMode(source.wrapMode());
    if (SDL_GL_GetCurrentContext() == nullptr || !ScaleOnGpu(source, *target)) {
        ScaleOnCpu(source, *target);
    }
    // Both paths write straight into pixelData(), so Apply comes after whichever one ran.
    target->Apply();
    return target;
}

} // namespace engine
