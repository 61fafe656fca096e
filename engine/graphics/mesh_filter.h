#pragma once
// Hands a mesh to the renderer on the same object.

#include "engine/core/component.h"

#include <memory>

namespace engine {

class Mesh;

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    // A copy shares the mesh, the instance included; its first mesh() makes its own.
    MeshFilter(const MeshFilter& other);
    ~MeshFilter() override;

    // The mesh as assigned, shared with whoever else uses it.
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This filter's own copy, made on first use and named "<name> Instance"; changing it touches
    // no other filter. Setting a mesh assigns it as this filter's own.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
    bool instanced_ = false;
};

} // namespace engine
