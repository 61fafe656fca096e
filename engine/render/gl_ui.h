#pragma once
// Shared OpenGL pieces of the 2D passes (internal to engine/render; GL headers stay in the .cpp
// files): the program that draws textured, tinted triangles through one matrix, and the sampling
// state a texture's filter and wrap modes ask for.

#include "engine/graphics/texture.h"

#include <cstdint>

namespace engine {

// The 2D vertex: position (the program's matrix takes it to clip space), UV and colour.
struct GlUiVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

struct GlUiProgram {
    uint32_t program = 0;
    int32_t matrix = -1; // mat4 uMatrix
    int32_t texture = -1; // sampler2D uTexture (unit 0)
    int32_t color = -1; // vec4 uColor, multiplied in
    int32_t textureST = -1; // vec4 uTextureST: UV scale (xy) and offset (zw)
    int32_t noise = -1; // sampler2D uNoiseTex (unit 1), read at the unscaled UV
    int32_t dissolveThreshold = -1; // float uDissolveThreshold: noise below it is not drawn; < 0 off
};

// Compiles and links the program; program 0 (with an error line) when the driver refuses it.
GlUiProgram BuildGlUiProgram();
// Binds the vertex layout of GlUiVertex to the bound vertex array and array buffer.
void SetGlUiVertexLayout();
// Sets the bound 2D texture's filtering and wrapping.
void ApplyGlSampling(FilterMode filter, TextureWrapMode wrap);

} // namespace engine
