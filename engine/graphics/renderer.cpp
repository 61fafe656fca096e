/*
 * Holds a renderer's material slots and makes private copies of them on demand. A flag beside each
 * slot tells whether it already counts as this renderer's own, so the two vectors must stay the
 * same length. The shared setters clear the flags, the instance setters set them, and Instance
 * copies a slot only while its flag is clear.
 */
#include "engine/graphics/renderer.h"

#include "engine/graphics/material.h"

namespace engine {

// The flags start false rather than being copied, because the slots point at the same materials as
// `other`.
Renderer::Renderer(const Renderer& other)
    : Component(other)
    , enabled_(other.enabled_)
    , materials_(other.materials_)
    , instanced_(other.materials_.size(), false)
    , bounds_(other.bounds_)
    , lightmapIndex_(other.lightmapIndex_)
    , lightmapScaleOffset_(other.lightmapScaleOffset_)
{
}

Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::sharedMaterial() const
{
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        instanced_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        instanced_.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    materials_ = std::move(materials);
    // Sized from the member, since the parameter has been moved from.
    instanced_.assign(materials_.size(), false);
}

// `slot` must be below the size of materials_. Copying "Lit" gives "Lit (Instance)"; later calls
// return that same object. An empty slot stays null but is still marked.
std::shared_ptr<Material> Renderer::Instance(size_t slot)
{
    if (!instanced_[slot] && materials_[slot] != nullptr) {
        auto copy = std::make_shared<Material>(*materials_[slot]);
        copy->SetName(materials_[slot]->name() + " (Instance)");
        materials_[slot] = std::move(copy);
    }
    instanced_[slot] = true;
    return materials_[slot];
}

std::shared_ptr<Material> Renderer::material()
{
    return materials_.empty() ? nullptr : Instance(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material)
{
    SetSharedMaterial(std::move(material));
    // Has to follow the shared setter, which guarantees a first slot and clears its flag. Once
    // marked, material() returns the very object passed in, uncopied.
    instanced_.front() = true;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials()
{
    for (size_t slot = 0; slot < materials_.size(); ++slot) {
        Instance(slot);
    }
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    SetSharedMaterials(std::move(materials));
    instanced_.assign(materials_.size(), true);
}

} // namespace engine
