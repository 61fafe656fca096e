/*
 * Checks that FlashVFX swaps a sprite's material for the flash one and puts it back after a
 * duration of game time, in frames of 0.02 s. The fixture runs one frame after building its
 * object, so the normal material is recorded before a test flashes; the last test builds its own
 * object to flash without that frame.
 */
#include "uikit/VFX/FlashVFX.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite_renderer.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Animations::FlashVFX;

class FlashVFXTest : public lanesplit::testing::HeadlessTest {
protected:
    FlashVFXTest()
    {
        engine::GameObject* object = engine::GameObject::Create("Enemy");
        sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->SetSharedMaterial(normal);
        flash = object->AddComponent<FlashVFX>();
        flash->spriteRenderer = sprite;
        flash->flashMaterial = white;
        flash->duration = 0.5f;
        Frame();
    }

    // Default member initialisers run before the constructor body, so both materials exist when
    // the body hands them out.
    std::shared_ptr<engine::Material> normal
        = std::make_shared<engine::Material>(std::string(engine::Material::spritesDefaultShader), "Normal");
    std::shared_ptr<engine::Material> white = std::make_shared<engine::Material>("Sprites/Flash", "White");
    engine::SpriteRenderer* sprite = nullptr;
    FlashVFX* flash = nullptr;
};

TEST_F(FlashVFXTest, ASecondFlashReplacesTheFirstAndEndsItsDurationLater)
{
    EXPECT_EQ(flash->originalMaterial, normal);
    EXPECT_EQ(flash->Duration(), 0.5f);
    flash->Flash();
    EXPECT_EQ(sprite->sharedMaterial(), white);
    Frames(5);
    flash->Flash();
    EXPECT_EQ(sprite->sharedMaterial(), white);
    // 24 frames are 0.48 s after the second call but 0.58 s after the first. A first routine still
    // running would have restored the material at 0.5 s.
    Frames(24);
    EXPECT_EQ(sprite->sharedMaterial(), white) << "0.58 s after the first call";
    EXPECT_TRUE(flash->flashRoutine);
    Frame();
    EXPECT_EQ(sprite->sharedMaterial(), normal) << "0.6 s after the first call";
    EXPECT_FALSE(flash->flashRoutine);
}

TEST_F(FlashVFXTest, APausedFlashDoesNotEnd)
{
    flash->Flash();
    engine::Time::SetTimeScale(0.0f);
    // At normal speed these frames would make 2 s, four times the duration.
    Frames(100);
    EXPECT_EQ(sprite->sharedMaterial(), white);
    engine::Time::SetTimeScale(1.0f);
    // The full 0.5 s is still due, as the paused frames counted for nothing.
    Frames(25);
    EXPECT_EQ(sprite->sharedMaterial(), normal);
}

TEST_F(FlashVFXTest, AFlashBeforeTheFirstFrameStillEndsOnTheSpritesOwnMaterial)
{
    // Flashed on the frame it appears, before its first frame records the material.
    engine::GameObject* object = engine::GameObject::Create("Spawned");
    auto* spawned = object->AddComponent<engine::SpriteRenderer>();
    spawned->SetSharedMaterial(normal);
    auto* early = object->AddComponent<FlashVFX>();
    early->spriteRenderer = spawned;
    early->flashMaterial = white;
    early->duration = 0.1f;
    early->Flash();
    EXPECT_EQ(spawned->sharedMaterial(), white);
    Frame();
    // The sprite is already white when this frame runs. Recording the material it shows at that
    // moment would leave it white after the flash.
    EXPECT_EQ(early->originalMaterial, normal);
    Frames(5);
    EXPECT_EQ(spawned->sharedMaterial(), normal);
}

} // namespace
