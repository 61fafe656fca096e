#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/shaders.h"
#include "tests/support/golden.h"
#include "tests/support/offscreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// The lit shader's echo tint: a lit material with an "_echoRGBA" vector is drawn in its colour
// times the vector's red, green and blue; a lit material without one is left as it is.
class EchoTintTest : public lanesplit::testing::OffscreenTest {
protected:
    EchoTintTest()
        : OffscreenTest(kWidth, kHeight)
    {
    }

    void SetUp() override
    {
        OffscreenTest::SetUp();
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0.0f, 0.0f, -3.0f});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::black);
        // No light but a white ambient: a lit surface shows exactly its colour.
        RenderSettings::SetAmbientLight(Color::white);
        RenderSettings::SetFog(false);
        echo = std::make_shared<Material>(std::string(Shaders::lit), "Echo");
        echo->SetColor(Color{0.9f, 0.8f, 0.7f, 1.0f});
        plain = std::make_shared<Material>(std::string(Shaders::lit), "Plain");
        plain->SetColor(Color{0.9f, 0.8f, 0.7f, 1.0f});
        Place(echo, -0.7f);
        Place(plain, 0.7f);
    }

    static void Place(std::shared_ptr<Material> material, float x)
    {
        GameObject* quad = Primitives::CreatePrimitive(PrimitiveType::Quad, {}, std::move(material));
        quad->transform()->SetPosition({x, 0.0f, 0.0f});
        quad->transform()->SetLocalScale({1.2f, 1.2f, 1.0f});
    }

    // The middle of the left (echo) and right (plain) quads.
    static Color32 EchoPixel(const FramePixels& frame) { return At(frame, kWidth / 2 - 30, kHeight / 2); }
    static Color32 PlainPixel(const FramePixels& frame) { return At(frame, kWidth / 2 + 30, kHeight / 2); }

    std::shared_ptr<Material> echo;
    std::shared_ptr<Material> plain;
};

TEST_F(EchoTintTest, GoldenTheEchoGroupFollowsTheDiffuseColourOfTwoPresets)
{
    // The diffuse colours of a clear noon and a clear night preset, as the weather sets them.
    const Vector4 noon{1.0f, 0.97f, 0.9f, 1.0f};
    const Vector4 night{0.42f, 0.48f, 0.66f, 1.0f};

    echo->SetVector("_echoRGBA", noon);
    const FramePixels noonFrame = Draw(2);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(noonFrame, "renderer_echo_tint_noon"));
    echo->SetVector("_echoRGBA", night);
    const FramePixels nightFrame = Draw(2);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(nightFrame, "renderer_echo_tint_night"));

    const Color32 plainPixel = PlainPixel(noonFrame);
    const Color32 noonPixel = EchoPixel(noonFrame);
    const Color32 nightPixel = EchoPixel(nightFrame);
    // The colour times the tint, channel by channel; the plain material keeps its colour.
    const float base[3] = {0.9f, 0.8f, 0.7f};
    const float noonTint[3] = {noon.x, noon.y, noon.z};
    const float nightTint[3] = {night.x, night.y, night.z};
    const uint8_t noonAt[3] = {noonPixel.r, noonPixel.g, noonPixel.b};
    const uint8_t nightAt[3] = {nightPixel.r, nightPixel.g, nightPixel.b};
    const uint8_t plainAt[3] = {plainPixel.r, plainPixel.g, plainPixel.b};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_NEAR(plainAt[c], base[c] * 255.0f, 2.0f);
        EXPECT_NEAR(noonAt[c], base[c] * noonTint[c] * 255.0f, 2.0f);
        EXPECT_NEAR(nightAt[c], base[c] * nightTint[c] * 255.0f, 2.0f);
        // The two pictures differ as the two diffuse colours do.
        EXPECT_NEAR(static_cast<float>(nightAt[c]) / static_cast<float>(noonAt[c]),
            nightTint[c] / noonTint[c], 0.02f);
    }
    EXPECT_EQ(PlainPixel(nightFrame), plainPixel);
}

TEST_F(EchoTintTest, ABlackEchoHidesTheColourAndAWhiteOneLeavesIt)
{
    echo->SetVector("_echoRGBA", Vector4{0.0f, 0.0f, 0.0f, 1.0f});
    const Color32 black = EchoPixel(Draw(2));
    EXPECT_LE(black.r + black.g + black.b, 3);
    echo->SetVector("_echoRGBA", Vector4{1.0f, 1.0f, 1.0f, 1.0f});
    const FramePixels white = Draw(2);
    EXPECT_EQ(EchoPixel(white), PlainPixel(white));
}

} // namespace
} // namespace engine
