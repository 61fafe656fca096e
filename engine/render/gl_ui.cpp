/*
 * Builds the shader program for 2D drawing and sets the vertex layout and texture sampling that go
 * with it. The attribute locations 0 to 2 in the vertex source, the calls in SetGlUiVertexLayout
 * and the fields of GlUiVertex describe the same data and must change together. Uniform locations
 * travel back in GlUiProgram, so a draw needs no lookups by name. Everything here acts on the
 * current context and its current bindings.
 */
#include "engine/render/gl_ui.h"

#include "engine/core/log.h"

#include <GL/glcorearb.h>

#include <cstddef>
#include <string>

namespace engine {

namespace {

// The noise UV skips uTextureST, so moving or tiling the texture does not shift the dissolve
// pattern.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
uniform vec4 uTextureST;
out vec2 vUV;
out vec2 vNoiseUV;
out vec4 vColor;
void main()
{
    vUV = aUV * uTextureST.xy + uTextureST.zw;
    vNoiseUV = aUV;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// A threshold of 0 discards nothing, since no noise value is below it; 0.5 drops the texels whose
// red is under 0.5.
const char* const kFragment = R"(#version 330 core
in vec2 vUV;
in vec2 vNoiseUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform sampler2D uNoiseTex;
uniform float uDissolveThreshold; // below 0: no dissolve
out vec4 fragColor;
void main()
{
    if (uDissolveThreshold >= 0.0 && texture(uNoiseTex, vNoiseUV).r < uDissolveThreshold) {
        discard;
    }
    fragColor = texture(uTexture, vUV) * vColor * uColor;
}
)";

// Returns 0 on failure, after logging the driver's message and deleting the shader, so the caller
// has nothing to clean up.
GLuint Compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        Debug::LogError(std::string("UI shader does not compile: ") + text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLint Wrap(TextureWrapMode wrap)
{
    switch (wrap) {
    case TextureWrapMode::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror:
    case TextureWrapMode::MirrorOnce: // GL 3.3 has no mirror-once; mirrored repeat is closest
        return GL_MIRRORED_REPEAT;
    case TextureWrapMode::Repeat:
        break;
    }
    return GL_REPEAT;
}

} // namespace

GlUiProgram BuildGlUiProgram()
{
    GlUiProgram result;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragment);
    if (vertex == 0 || fragment == 0) {
        // One of the two may have compiled; glDeleteShader ignores 0, so both can be passed.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return result;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program, so this holds whether or
    // not the link succeeds.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        Debug::LogError("UI shader does not link");
        glDeleteProgram(program);
        return result;
    }
    result.program = program;
    result.matrix = glGetUniformLocation(program, "uMatrix");
    result.texture = glGetUniformLocation(program, "uTexture");
    result.color = glGetUniformLocation(program, "uColor");
    result.textureST = glGetUniformLocation(program, "uTextureST");
    result.noise = glGetUniformLocation(program, "uNoiseTex");
    result.dissolveThreshold = glGetUniformLocation(program, "uDissolveThreshold");
    // No dissolve unless a draw asks for one.
    GLint previous = 0;
    // glUniform calls act on the program in use, so the caller's program is saved here and put
    // back afterwards.
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    glUniform1i(result.noise, 1);
    glUniform1f(result.dissolveThreshold, -1.0f);
    glUseProgram(static_cast<GLuint>(previous));
    return result;
}

void SetGlUiVertexLayout()
{
    const auto stride = static_cast<GLsizei>(sizeof(GlUiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(
        0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlUiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(
        1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlUiVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0 to 255 onto 0.0 to 1.0, so the default 255 leaves the texture's
    // colour unchanged.
    glVertexAttribPointer(
        2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(GlUiVertex, r)));
}

void ApplyGlSampling(FilterMode filter, TextureWrapMode wrap)
{
    // Neither filter uses mipmaps, so a texture with only its base level is still complete.
    const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(wrap));
}

} // namespace engine
