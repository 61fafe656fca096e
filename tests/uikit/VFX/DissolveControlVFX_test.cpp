/*
 * Checks on headless frames that DissolveControlVFX gives its drawable a private copy of the
 * material and writes the threshold and the noise texture into that copy. The first test runs the
 * same steps over four kinds of drawable, using a table of functions that add one and read its
 * material back. The others cover an object with nothing to draw, and an object copied after its
 * effect has already made an instance.
 */
#include "uikit/VFX/DissolveControlVFX.h"

#include "engine/core/game_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::GameObject;
using engine::Material;

class DissolveControlVFXTest : public lanesplit::testing::HeadlessTest { };

TEST_F(DissolveControlVFXTest, EachDrawableKindGetsItsOwnCopyDrivenEveryFrame)
{
    // How each kind is given its material and how the material it draws with is read.
    struct Kind {
        const char* name;
        std::function<void(GameObject*, std::shared_ptr<Material>)> add;
        std::function<std::shared_ptr<Material>(GameObject*)> drawn;
    };
    // The renderers take a shared material and the UI graphics a plain one. The function pairs
    // hide that difference, so the checks in the loop are written once.
    const Kind kinds[] = {
        {"mesh renderer",
            [](GameObject* o, std::shared_ptr<Material> m) {
                o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(m));
            },
            [](GameObject* o) { return o->GetComponent<engine::MeshRenderer>()->sharedMaterial(); }},
        {"sprite renderer",
            [](GameObject* o, std::shared_ptr<Material> m) {
                o->AddComponent<engine::SpriteRenderer>()->SetSharedMaterial(std::move(m));
            },
            [](GameObject* o) { return o->GetComponent<engine::SpriteRenderer>()->sharedMaterial(); }},
        {"image",
            [](GameObject* o, std::shared_ptr<Material> m) {
                o->AddComponent<engine::Image>()->SetMaterial(std::move(m));
            },
            [](GameObject* o) { return o->GetComponent<engine::Image>()->material(); }},
        {"raw image",
            [](GameObject* o, std::shared_ptr<Material> m) {
                o->AddComponent<engine::RawImage>()->SetMaterial(std::move(m));
            },
            [](GameObject* o) { return o->GetComponent<engine::RawImage>()->material(); }},
    };
    const auto noise = std::make_shared<engine::Texture2D>(4, 4, "Noise");
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const auto shared = std::make_shared<Material>("Custom/Glow", "Glow");
        // A value set before copying shows that the copy carries over the properties of the
        // source, not just its shader.
        shared->SetFloat("_Glow", 2.0f);
        GameObject* object = GameObject::Create("Card");
        // The drawable and its material are in place before the effect is added, so the effect has
        // something to copy by the end of its first frame.
        kind.add(object, shared);
        auto* dissolve = object->AddComponent<DissolveControlVFX>();
        dissolve->texture = noise;
        Frame();
        std::shared_ptr<Material> copy = kind.drawn(object);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, shared);
        // The component holds the same instance the drawable uses, so a later write to it shows
        // without assigning the material again.
        EXPECT_EQ(copy, dissolve->dissolveMaterialInstance);
        EXPECT_EQ(copy->shaderName(), "Custom/Glow");
        EXPECT_EQ(copy->GetFloat("_Glow"), 2.0f);
        EXPECT_EQ(copy->GetFloat("_DissolveThreshold"), 0.0f);
        EXPECT_EQ(copy->GetTexture("_NoiseTex"), noise);

        dissolve->dissolveValue = 0.4f;
        Frame();
        EXPECT_EQ(copy->GetFloat("_DissolveThreshold"), 0.4f);
        // Other objects may draw with the shared material, and a threshold written there would
        // dissolve them too.
        EXPECT_FALSE(shared->HasProperty("_DissolveThreshold")) << "the shared material is untouched";
        EXPECT_FALSE(shared->HasProperty("_NoiseTex"));

        // The copy goes with the object it was made for.
        const std::weak_ptr<Material> released = copy;
        // The test's own reference has to go first; while it is held, the weak pointer cannot
        // expire.
        copy.reset();
        engine::Object::Destroy(object);
        // Destroy, unlike DestroyImmediate, is given a frame to take effect before the release is
        // checked.
        Frame();
        EXPECT_TRUE(released.expired());
    }
    // None of the four kinds may be reported as incompatible, so the log has to be free of
    // warnings after the whole loop.
    EXPECT_TRUE(log().lines(engine::LogType::Warning).empty());
}

TEST_F(DissolveControlVFXTest, WithoutADrawableItWarnsOnceAndDoesNothing)
{
    GameObject* object = GameObject::Create("Empty");
    auto* dissolve = object->AddComponent<DissolveControlVFX>();
    dissolve->dissolveValue = 0.7f;
    // Several frames are run so that a warning repeated on each update would raise the count above
    // one.
    Frames(5);
    EXPECT_EQ(log().Count("DissolveControlVFX found no compatible renderer"), 1u);
    EXPECT_EQ(log().lines(engine::LogType::Warning).size(), 1u);
    EXPECT_EQ(dissolve->dissolveMaterialInstance, nullptr);
}

TEST_F(DissolveControlVFXTest, ACopiedObjectDissolvesOnItsOwn)
{
    GameObject* object = GameObject::Create("Coin");
    object->AddComponent<engine::SpriteRenderer>();
    auto* dissolve = object->AddComponent<DissolveControlVFX>();
    // Lets the original make its instance before it is copied. The copy is then taken from a
    // component that already holds a material, which is the case where the two could end up
    // sharing it.
    Frame();
    ASSERT_NE(dissolve->dissolveMaterialInstance, nullptr);
    EXPECT_EQ(dissolve->dissolveMaterialInstance->shaderName(), Material::spritesDefaultShader)
        << "a sprite without a material draws with the default one";

    // Instantiating the component copies its whole object, which is why the copy can be asked for
    // its own SpriteRenderer below.
    auto* copy = engine::Object::Instantiate(dissolve);
    copy->dissolveValue = 0.9f;
    Frame();
    ASSERT_NE(copy->dissolveMaterialInstance, nullptr);
    EXPECT_NE(copy->dissolveMaterialInstance, dissolve->dissolveMaterialInstance);
    EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->sharedMaterial(), copy->dissolveMaterialInstance);
    // Different thresholds on the two instances, 0 and 0.9, show that each effect drives only its
    // own.
    EXPECT_EQ(dissolve->dissolveMaterialInstance->GetFloat("_DissolveThreshold"), 0.0f);
    EXPECT_EQ(copy->dissolveMaterialInstance->GetFloat("_DissolveThreshold"), 0.9f);
}

} // namespace
