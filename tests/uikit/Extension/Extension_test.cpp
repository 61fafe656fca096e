/*
 * Exercises the object and vector helpers: fetching or adding a component, drawing a random vector
 * and replacing one coordinate. The random checks cover the range first, then the order of draws,
 * by reseeding the engine's global source and replaying it.
 */
#include "uikit/Extension/Extension.h"

#include "engine/core/random.h"
#include "engine/ui/canvas_group.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class ExtensionTest : public lanesplit::testing::HeadlessTest { };

TEST_F(ExtensionTest, GetOrAddAddsOnceAndReusesAfterwards)
{
    engine::GameObject* object = engine::GameObject::Create("Panel");
    auto* added = Extension::GetOrAdd<engine::CanvasGroup>(object);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Extension::GetOrAdd<engine::CanvasGroup>(object), added);
    // The count shows that the second call left no duplicate behind.
    EXPECT_EQ(object->GetComponents<engine::CanvasGroup>().size(), 1u);
}

TEST_F(ExtensionTest, RandomVector3DrawsEachAxisUpToAHairPastTheMaximum)
{
    bool aboveOne = false;
    // The margin is 0.0001 on a span of 2, so roughly one draw in 20,000 exceeds 1; 60,000 draws
    // give about three.
    for (int i = 0; i < 20000; ++i) {
        const Vector3 v = Extension::RandomVector3({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(v[axis], -1.0f);
            EXPECT_LE(v[axis], 1.0001f);
            aboveOne = aboveOne || v[axis] > 1.0f;
        }
    }
    EXPECT_TRUE(aboveOne);

    // A flat range gives its value (plus the margin at most), axis by axis.
    const Vector3 flat = Extension::RandomVector3({2.0f, 3.0f, 4.0f}, {2.0f, 3.0f, 4.0f});
    EXPECT_NEAR(flat.x, 2.0f, 1e-4f);
    EXPECT_NEAR(flat.y, 3.0f, 1e-4f);
    EXPECT_NEAR(flat.z, 4.0f, 1e-4f);

    // The draws come from the engine's seeded source, x first.
    engine::Random::InitState(7);
    const float x = engine::Random::Range(0.0f, 5.0001f);
    const float y = engine::Random::Range(0.0f, 5.0001f);
    // Reseeding with the same number restarts the sequence, so the vector's draws must repeat x
    // and y exactly.
    engine::Random::InitState(7);
    const Vector3 drawn = Extension::RandomVector3(Vector3::zero, {5.0f, 5.0f, 5.0f});
    EXPECT_EQ(drawn.x, x);
    EXPECT_EQ(drawn.y, y);
}

TEST_F(ExtensionTest, WithYReplacesOnlyY)
{
    EXPECT_EQ(Extension::WithY({1.0f, 2.0f, 3.0f}, -5.0f), (Vector3{1.0f, -5.0f, 3.0f}));
}

} // namespace
