/*
 * Counts the frames on which NoiseVFX moves its object, with no duration, with one of 0.1 s and
 * with time stopped, and checks each new place against the strength.
 */
#include "uikit/VFX/NoiseVFX.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::Vector3;

class NoiseVFXTest : public lanesplit::testing::HeadlessTest {
protected:
    // Runs frames and counts how often the object moved; every place lies inside the circle.
    int Moves(NoiseVFX* noise, int frames)
    {
        int moves = 0;
        for (int frame = 0; frame < frames; ++frame) {
            const Vector3 before = noise->transform()->localPosition();
            Frame();
            const Vector3 after = noise->transform()->localPosition();
            // Only places the effect has chosen are checked, because the starting place may lie
            // outside the circle.
            if (after != before) {
                ++moves;
                EXPECT_EQ(after.z, 0.0f);
                EXPECT_LE(engine::Vector2(after.x, after.y).magnitude(), noise->strength + 1e-6f);
            }
        }
        return moves;
    }
};

TEST_F(NoiseVFXTest, JumpsEveryDurationAndEveryFrameWithNone)
{
    engine::GameObject* object = engine::GameObject::Create("Warning");
    // This start is outside the circle of radius 3 and off z = 0, so the jumps must be set around
    // the local origin, not added to the starting position.
    object->transform()->SetLocalPosition({5.0f, 5.0f, 5.0f});
    auto* noise = object->AddComponent<NoiseVFX>();
    noise->strength = 3.0f;
    EXPECT_EQ(Moves(noise, 20), 20) << "duration 0: every frame";

    noise->duration = 0.1f;
    noise->currentDuration = 0.0f;
    EXPECT_EQ(Moves(noise, 20), 4) << "every 0.1 s: five frames of 0.02 s";

    // Paused, it stands still even with no duration.
    noise->duration = 0.0f;
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Moves(noise, 10), 0);
}

} // namespace
