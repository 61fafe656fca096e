/*
 * Checks that a graphic provider animates the colour of a UI graphic, and how two of them share
 * one graphic. Alone, a provider writes its colours from `from` to `to` and restores the old
 * colour when disabled. When two run on the same graphic, both log a notice and their changes are
 * summed rather than overwriting each other. The order in which they are stopped then decides
 * which colour is left.
 */
#include "uikit/Animation/Provider/GraphicProvider.h"

#include "engine/ui/image.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color;
using Plintra::GraphicProvider;

constexpr const char* kMixing = "Found multiple GraphicProvider entering color mixing mode!";

// Compares channel by channel with a small tolerance, since summed and interpolated floats need
// not come out exact.
void ExpectColor(const Color& actual, const Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class GraphicProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(GraphicProviderTest, TintsItsOwnGraphicOrTheOneItIsGiven)
{
    auto* own = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
    // No `graphic` is set here, so the provider has to fall back on the Image of its own object.
    // The second half uses a provider that is pointed at an Image on another object.
    auto* tint = Add<GraphicProvider>(own->gameObject(), [](GraphicProvider& p) {
        p.from = Color(1.0f, 0.0f, 0.0f, 1.0f);
        p.to = Color(0.0f, 0.0f, 1.0f, 1.0f);
    });
    ExpectColor(own->color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    Frames(5);
    ExpectColor(own->color(), Color(0.5f, 0.0f, 0.5f, 1.0f));
    tint->SetEnabled(false);
    ExpectColor(own->color(), Color::white);
    EXPECT_EQ(log().Count(kMixing), 0u);

    auto* other = engine::GameObject::Create("Badge")->AddComponent<engine::Image>();
    auto* remote = Add<GraphicProvider>([other](GraphicProvider& p) {
        p.graphic = other;
        p.to = Color(0.0f, 1.0f, 0.0f, 1.0f);
    });
    Frames(10);
    ExpectColor(other->color(), Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(remote->GetEndValue(), engine::Boxed(Color(0.0f, 1.0f, 0.0f, 1.0f)));
}

TEST_F(GraphicProviderTest, TwoProvidersOnOneGraphicAddTheirChangesUp)
{
    auto* image = engine::GameObject::Create("Glow")->AddComponent<engine::Image>();
    engine::GameObject* object = image->gameObject();
    // Kept inactive until both providers are configured, so that they start together on the
    // activation below. Added to an active object, red would already be running before green
    // existed.
    object->SetActive(false);
    auto* red = Add<GraphicProvider>(object, [](GraphicProvider& p) {
        p.from = Color(0.0f, 0.0f, 0.0f, 1.0f);
        p.to = Color(0.4f, 0.0f, 0.0f, 1.0f);
    });
    auto* green = Add<GraphicProvider>(object, [](GraphicProvider& p) {
        p.from = Color(0.0f, 0.0f, 0.0f, 1.0f);
        p.to = Color(0.0f, 0.6f, 0.0f, 1.0f);
    });
    object->SetActive(true);
    // Written at information level, once by each.
    EXPECT_EQ(log().lines(engine::LogType::Log), (std::vector<std::string>{kMixing, kMixing}));
    Frames(5);
    // Halfway, red has added 0.4 / 2 = 0.2 and green 0.6 / 2 = 0.3. Both run from alpha 1 to alpha
    // 1, so alpha gets no change from either.
    ExpectColor(image->color(), Color(0.2f, 0.3f, 0.0f, 1.0f));
    Frames(5);
    ExpectColor(image->color(), Color(0.4f, 0.6f, 0.0f, 1.0f));
    EXPECT_EQ(completed, 2);

    // Each puts back the colour it found: the second one found the first one's start.
    green->Stop();
    ExpectColor(image->color(), Color(0.0f, 0.0f, 0.0f, 1.0f));
    red->Stop();
    ExpectColor(image->color(), Color::white);
}

} // namespace
