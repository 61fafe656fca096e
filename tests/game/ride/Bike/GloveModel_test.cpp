/*
 * Checks how the number in Globals::selectedGloveIndex turns into a material on hand meshes. In
 * the race it goes through MotorMover, which looks up a material by name in the resources; in the
 * garage it goes through GloveModel, which picks from its own list. Both halves compare material
 * names, so each test material needs a distinct one.
 */
#include "game/ride/Bike/GloveModel.h"

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/Globals.h"

#include "engine/core/game_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/io/resources.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using lanesplit::testing::MotorMoverTest;

using GloveTest = MotorMoverTest;

std::shared_ptr<engine::Material> Glove(const char* name)
{
    return std::make_shared<engine::Material>(std::string(engine::Material::standardShader), name);
}

TEST_F(GloveTest, TheRaceLoadsTheMaterialNumberedOneAboveTheSelectedGlove)
{
    // The index counts from 0 and the asset names from 1: index 2 asks for GloveMat3.
    engine::Resources::RegisterAsset("_GloveMats/GloveMat3", Glove("Glove three"));
    Globals::selectedGloveIndex = 2;
    auto* left = engine::GameObject::Create("LeftHand")->AddComponent<engine::MeshRenderer>();
    auto* right = engine::GameObject::Create("RightHand")->AddComponent<engine::MeshRenderer>();
    Spawn(0.0f, [&](MotorMover& authored) {
        authored.leftHandMesh = left->gameObject();
        authored.rightHandMesh = right->gameObject();
    });
    Frame();
    ASSERT_TRUE(left->sharedMaterial());
    EXPECT_EQ(left->sharedMaterial()->name(), "Glove three");
    ASSERT_TRUE(right->sharedMaterial());
    EXPECT_EQ(right->sharedMaterial()->name(), "Glove three");
}

TEST_F(GloveTest, AMissingLeftHandIsLoggedAMissingRightHandOrMaterialIsNot)
{
    // With the material present, the missing left hand is the one thing left to report.
    engine::Resources::RegisterAsset("_GloveMats/GloveMat1", Glove("Glove one"));
    Spawn();
    Frame();
    EXPECT_TRUE(log().Contains("leftHandMesh is null."));

    Rebuild();
    Globals::selectedGloveIndex = 5; // no material numbered 6
    Spawn();
    Frame();
    // The left hand is missing here too, so silence means the material is looked up first and its
    // absence ends the step.
    EXPECT_FALSE(log().Contains("leftHandMesh is null."));
}

TEST_F(GloveTest, TheGarageGlovesTakeTheChosenMaterialAndSkipEmptySlots)
{
    engine::GameObject* rider = engine::GameObject::Create("Rider");
    // Held inactive until the lists and the index are set, because enabling applies the glove.
    rider->SetActive(false);
    auto* gloves = rider->AddComponent<GloveModel>();
    auto* mesh = engine::GameObject::Create("Glove")->AddComponent<engine::MeshRenderer>();
    gloves->skinnedMeshRenderer = {mesh, nullptr};
    gloves->gloveMaterials = {Glove("zero"), Glove("one"), Glove("two")};
    Globals::selectedGloveIndex = 1;
    rider->SetActive(true);
    EXPECT_EQ(mesh->sharedMaterial()->name(), "one") << "the selected glove when enabled";
    gloves->UpdateSkinnedMeshRenderer(2);
    EXPECT_EQ(mesh->sharedMaterial()->name(), "two");
    // Three materials make 0 to 2 the valid range; both sides outside it leave "two" in place.
    gloves->UpdateSkinnedMeshRenderer(3); // no such glove
    gloves->UpdateSkinnedMeshRenderer(-1);
    EXPECT_EQ(mesh->sharedMaterial()->name(), "two");
    gloves->skinnedMeshRenderer.clear();
    gloves->UpdateSkinnedMeshRenderer(0);
    EXPECT_EQ(mesh->sharedMaterial()->name(), "two");
}

} // namespace
