/*
 * Joins the glyph arrays of a layout into one mesh and keeps a material for each of its
 * sub-meshes. Attach connects the mesh to the object's components, Write fills it, and
 * SyncMaterials then matches the materials to the same layout. The work arrays are members so that
 * their storage is reused from one write to the next.
 */
#include "engine/text/world_text_output.h"

#include "engine/core/game_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shaders.h"
#include "engine/graphics/texture.h"
#include "engine/text/font.h"
#include "engine/text/text_info.h"

#include <string>

namespace engine {

WorldTextOutput::WorldTextOutput()
    : mesh_(std::make_shared<Mesh>("Text Mesh"))
{
}

// Copies the mesh's content but leaves the material list empty, so the copy's first SyncMaterials
// makes its own materials instead of retexturing those of the other text.
WorldTextOutput::WorldTextOutput(const WorldTextOutput& other)
    : mesh_(std::make_shared<Mesh>(*other.mesh_))
{
}

WorldTextOutput::~WorldTextOutput() = default;

void WorldTextOutput::Attach(GameObject& object)
{
    auto* filter = object.GetComponent<MeshFilter>();
    if (filter == nullptr) {
        filter = object.AddComponent<MeshFilter>();
    }
    // A filter that was already on the object is redirected to this mesh.
    if (filter->sharedMesh() != mesh_) {
        filter->SetSharedMesh(mesh_);
    }
    if (object.GetComponent<MeshRenderer>() == nullptr) {
        object.AddComponent<MeshRenderer>();
    }
}

void WorldTextOutput::Write(const TextInfo& info)
{
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    for (const TextMeshInfo& sub : info.meshInfo) {
        const size_t count = sub.vertices.size();
        vertices_.insert(vertices_.end(), sub.vertices.begin(), sub.vertices.end());
        for (size_t v = 0; v < count; ++v) {
            normals_.emplace_back(0.0f, 0.0f, -1.0f);
            // Missing texture coordinates or colours are filled in, which keeps all the arrays as
            // long as the vertex array.
            uvs_.push_back(v < sub.uvs.size() ? sub.uvs[v] : Vector2());
            colors_.push_back(v < sub.colors32.size() ? Color(sub.colors32[v]) : Color::white);
        }
    }
    // Copied into the mesh's arrays, which keep their storage from one layout to the next.
    mesh_->AssignVertices(vertices_);
    mesh_->AssignNormals(normals_);
    mesh_->AssignUv(uvs_);
    mesh_->AssignColors(colors_);
    mesh_->SetSubMeshCount(info.subMeshCount());
    // Triangle indices count from the start of their own sub-mesh, while the mesh has one joined
    // vertex array. If the first sub-mesh has 8 vertices, index 2 of the second becomes 10. This
    // relies on vertexCount() matching the number of vertices appended above.
    int32_t base = 0;
    for (int32_t i = 0; i < info.subMeshCount(); ++i) {
        const TextMeshInfo& sub = info.meshInfo[static_cast<size_t>(i)];
        triangles_.clear();
        for (const int32_t index : sub.triangles) {
            triangles_.push_back(base + index);
        }
        mesh_->AssignTriangles(triangles_, i);
        base += sub.vertexCount();
    }
}

void WorldTextOutput::SyncMaterials(GameObject& object, const TextInfo& info, Font* font)
{
    const auto count = static_cast<size_t>(info.subMeshCount());
    while (materials_.size() < count) {
        auto material = std::make_shared<Material>(std::string(Shaders::text), "Font Material");
        material->SetColor(Color::white);
        materials_.push_back(std::move(material));
    }
    // Drops the surplus materials when the layout now uses fewer pages.
    materials_.resize(count);
    // Without a font the materials keep the textures they have.
    if (font != nullptr) {
        for (size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Texture2D> page = font->atlasTexture(info.meshInfo[i].page);
            if (materials_[i]->mainTexture() != page) {
                materials_[i]->SetMainTexture(page);
            }
        }
    }
    auto* renderer = object.GetComponent<MeshRenderer>();
    // Compares the material pointers, so a new texture in an existing material does not set the
    // list again.
    if (renderer != nullptr && renderer->sharedMaterials() != materials_) {
        renderer->SetSharedMaterials(materials_);
    }
}

} // namespace engine
