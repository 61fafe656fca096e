/*
 * Holds one mesh pointer and a flag telling whether that mesh is this filter's own; mesh() copies
 * a shared mesh once and then keeps returning the copy.
 */
#include "engine/graphics/mesh_filter.h"

#include "engine/graphics/mesh.h"

namespace engine {

MeshFilter::MeshFilter(const MeshFilter& other)
    : Component(other)
    , mesh_(other.mesh_)
{
}

MeshFilter::~MeshFilter() = default;

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh)
{
    mesh_ = std::move(mesh);
    instanced_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh()
{
    if (!instanced_ && mesh_ != nullptr) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->SetName(mesh_->name() + " Instance");
        mesh_ = std::move(copy);
    }
    // With no mesh the flag stays false, and the call returns null.
    instanced_ = mesh_ != nullptr;
    return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh)
{
    mesh_ = std::move(mesh);
    instanced_ = mesh_ != nullptr;
}

} // namespace engine
