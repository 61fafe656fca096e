/*
 * Covers the three ways material state is held: properties looked up by name, copies that stand
 * alone, and renderers that share one material until they ask for their own. Reads of unknown
 * properties give neutral values instead of failing, so HasProperty is what tells a missing value
 * from a real zero. The renderer test follows one material from shared use to a private instance
 * and checks on both sides who sees a change.
 */
#include "engine/core/game_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/texture.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using MaterialTest = lanesplit::testing::HeadlessTest;

TEST_F(MaterialTest, PropertiesReadBackWithTheirDefaultsWhenMissing)
{
    Material material{std::string(Material::standardShader)};
    EXPECT_EQ(material.name(), "Standard");
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_TRUE(material.HasProperty("_MainTex"));
    // A built-in property starts at the value its shader gives it, here 0.5, where a name the
    // shader lacks reads as 0.
    EXPECT_FLOAT_EQ(material.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(material.color(), Color::white);
    EXPECT_FALSE(material.HasProperty("_DissolveThreshold"));
    EXPECT_EQ(material.GetFloat("_DissolveThreshold"), 0.0f);
    EXPECT_EQ(material.GetTexture("_NoiseTex"), nullptr);
    EXPECT_EQ(material.GetTextureScale("_NoiseTex"), Vector2::one);

    material.SetFloat("_DissolveThreshold", 0.25f);
    material.SetInt("_Mode", 2);
    material.SetVector("_Wind", Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    auto noise = std::make_shared<Texture2D>(4, 4, "Noise");
    material.SetTexture("_NoiseTex", noise);
    // The offset is set with no main texture assigned. It is still stored, and the scale beside it
    // keeps its default of one.
    material.SetMainTextureOffset({0.5f, 0.0f});
    EXPECT_TRUE(material.HasProperty("_DissolveThreshold"));
    EXPECT_FLOAT_EQ(material.GetFloat("_DissolveThreshold"), 0.25f);
    EXPECT_EQ(material.GetInt("_Mode"), 2);
    EXPECT_FLOAT_EQ(material.GetVector("_Wind").w, 4.0f);
    EXPECT_EQ(material.GetTexture("_NoiseTex"), noise);
    EXPECT_EQ(material.mainTextureOffset(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(material.mainTextureScale(), Vector2::one);

    material.EnableKeyword("_EMISSION");
    // Enabling a keyword twice lists it once, so the single DisableKeyword below is enough to turn
    // it off.
    material.EnableKeyword("_EMISSION");
    material.EnableKeyword("FOG_LINEAR");
    EXPECT_EQ(material.shaderKeywords(), (std::vector<std::string>{"_EMISSION", "FOG_LINEAR"}));
    material.DisableKeyword("_EMISSION");
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(material.IsKeywordEnabled("FOG_LINEAR"));
}

TEST_F(MaterialTest, CopiesDoNotShareChanges)
{
    auto original = std::make_shared<Material>(std::string(Material::unlitColorShader), "Body");
    original->SetColor(Color::red);
    original->SetFloat("_Fill", 0.5f);
    original->EnableKeyword("BEND");

    Material copy(*original);
    EXPECT_EQ(copy.name(), "Body");
    EXPECT_NE(copy.GetInstanceID(), original->GetInstanceID());
    EXPECT_EQ(copy.color(), Color::red);
    // From here on only the copy is changed. A property table or keyword list held in common would
    // show up in the original's values below.
    copy.SetColor(Color::blue);
    copy.SetFloat("_Fill", 0.9f);
    copy.DisableKeyword("BEND");
    EXPECT_EQ(original->color(), Color::red);
    EXPECT_FLOAT_EQ(original->GetFloat("_Fill"), 0.5f);
    EXPECT_TRUE(original->IsKeywordEnabled("BEND"));

    Material other{std::string(Material::uiDefaultShader)};
    other.CopyPropertiesFromMaterial(*original);
    // The copy takes over the shader as well as the values: a UI material becomes an unlit colour
    // one.
    EXPECT_EQ(other.shaderName(), Material::unlitColorShader);
    EXPECT_EQ(other.color(), Color::red);
}

TEST_F(MaterialTest, RendererInstancesLeaveTheSharedMaterialAlone)
{
    auto shared = std::make_shared<Material>(std::string(Material::standardShader), "Paint");
    auto* first = GameObject::Create("First")->AddComponent<Renderer>();
    auto* second = GameObject::Create("Second")->AddComponent<Renderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);

    // Through the shared material both change.
    first->sharedMaterial()->SetColor(Color::green);
    EXPECT_EQ(second->sharedMaterial()->color(), Color::green);

    // Through an instance only the one renderer does.
    std::shared_ptr<Material> own = first->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Paint (Instance)");
    // The first material() call clones the shared material and puts the clone in the renderer's
    // slot. Later calls return that clone, and sharedMaterial() gives it too, so the old shared
    // material can no longer be reached through this renderer.
    EXPECT_EQ(first->material(), own) << "made once";
    EXPECT_EQ(first->sharedMaterial(), own);
    own->SetColor(Color::yellow);
    EXPECT_EQ(shared->color(), Color::green);
    EXPECT_EQ(second->sharedMaterial()->color(), Color::green);

    EXPECT_EQ(first->lightmapIndex(), -1);
    EXPECT_EQ(first->lightmapScaleOffset(), Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    first->SetBounds(Bounds(Vector3::one, Vector3(2.0f, 2.0f, 2.0f)));
    // Bounds takes a centre and a full size: 1 - 2 / 2 = 0 on each axis.
    EXPECT_EQ(first->bounds().min(), Vector3::zero);
}

} // namespace
} // namespace engine
