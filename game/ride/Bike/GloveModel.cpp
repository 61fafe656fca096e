/*
 * Gives one shared material to all the listed meshes, so a change to that material shows on each
 * of them; an index out of range leaves the gloves as they were.
 */
#include "game/ride/Bike/GloveModel.h"

#include "game/ride/Data/Globals.h"

#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"

GloveModel::~GloveModel() = default;

void GloveModel::OnEnable()
{
    UpdateSkinnedMeshRenderer(Globals::selectedGloveIndex);
}

void GloveModel::UpdateSkinnedMeshRenderer(int32_t index)
{
    if (skinnedMeshRenderer.empty() || index < 0 || static_cast<size_t>(index) >= gloveMaterials.size()) {
        return;
    }
    for (const auto& mesh : skinnedMeshRenderer) {
        if (mesh) {
            mesh->SetSharedMaterial(gloveMaterials[static_cast<size_t>(index)]);
        }
    }
}
