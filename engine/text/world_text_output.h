#pragma once
// What a 3D text draws: the mesh of the MeshFilter on its object (glyph quads with vertex colours
// and normals towards -Z, one sub-mesh per atlas page) and, on its MeshRenderer, one material of
// the text shader per sub-mesh with that page's texture. The text owns the mesh and the materials;
// a copy of the text makes its own.

#include "engine/core/color.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Font;
class GameObject;
class Material;
class Mesh;
struct TextInfo;

class WorldTextOutput {
public:
    WorldTextOutput();
    WorldTextOutput(const WorldTextOutput& other);
    WorldTextOutput& operator=(const WorldTextOutput&) = delete;
    ~WorldTextOutput();

    // Adds a MeshFilter and a MeshRenderer to the object where missing; the filter draws this mesh.
    void Attach(GameObject& object);
    // Replaces the mesh's content with the layout's vertex arrays.
    void Write(const TextInfo& info);
    // Gives the renderer one material per sub-mesh, each with its page's current texture.
    void SyncMaterials(GameObject& object, const TextInfo& info, Font* font);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<int32_t> triangles_;
};

} // namespace engine
