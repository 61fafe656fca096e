/*
 * Runs one BreathingVFX through headless frames and compares the scale it writes with the sine of
 * its public clock, first over more than a full swing and then with the time scale at zero.
 */
#include "uikit/VFX/BreathingVFX.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class BreathingVFXTest : public lanesplit::testing::HeadlessTest { };

TEST_F(BreathingVFXTest, OneAxisBreathesAroundOneFromARandomPhaseOnScaledTime)
{
    engine::GameObject* object = engine::GameObject::Create("Logo");
    // The other axes are later expected at exactly 1, so the effect replaces this scale of 3 and
    // does not multiply it.
    object->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    auto* breathing = object->AddComponent<BreathingVFX>();
    breathing->asix = BreathingVFX::Asix::Y;
    Frame();
    // Started at a random clock in [-5, 5], then one frame of 0.02 s x 5.
    const float start = breathing->clock - 0.1f;
    EXPECT_GE(start, -5.0f);
    EXPECT_LE(start, 5.0f);

    float low = 2.0f;
    float high = 0.0f;
    for (int frame = 0; frame < 100; ++frame) { // 10 radians: more than a whole swing
        Frame();
        const engine::Vector3 scale = object->transform()->localScale();
        ASSERT_EQ(scale.x, 1.0f);
        ASSERT_EQ(scale.z, 1.0f);
        ASSERT_FLOAT_EQ(scale.y, 1.0f + std::sin(breathing->clock) * 0.1f);
        low = std::min(low, scale.y);
        high = std::max(high, scale.y);
    }
    // Steps of 0.1 radian bring some frame within 0.05 of each peak, where the sine is at least
    // 0.9987 in size. The scale therefore comes within about 0.00013 of 0.9 and 1.1, well inside
    // the 0.001 allowed.
    EXPECT_GE(low, 0.9f);
    EXPECT_LT(low, 0.901f);
    EXPECT_LE(high, 1.1f);
    EXPECT_GT(high, 1.099f);

    engine::Time::SetTimeScale(0.0f);
    const engine::Vector3 held = object->transform()->localScale();
    Frames(10);
    EXPECT_EQ(object->transform()->localScale(), held) << "paused";
}

} // namespace
