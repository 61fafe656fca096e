/*
 * Shakes the three characters of a legacy text and reads the vertex stream back after each frame.
 * Every character gives six stream entries, corners c0 c1 c2 c2 c3 c0, so two corners appear twice
 * and must move together. The tests take a frame at power 0 as the resting layout, then raise the
 * power and look at the differences; the mesh version tells whether a frame rebuilt the mesh.
 */
#include "uikit/Text/TextShake.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "tests/uikit/Text/text_effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector3;
using Plintra::TextShake;

class TextShakeTest : public lanesplit::testing::TextEffectTest {
protected:
    TextShakeTest()
    {
        label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        label->rectTransform()->SetSizeDelta({300.0f, 60.0f});
        label->SetText("go!");
        shake = label->gameObject()->AddComponent<TextShake>();
    }
    // Returns a copy, so a snapshot stays comparable after later frames rebuild the mesh.
    std::vector<Vector3> Positions() const
    {
        std::vector<Vector3> positions;
        for (const engine::UIVertex& vertex : label->vertices()) {
            positions.push_back(vertex.position);
        }
        return positions;
    }

    engine::Text* label = nullptr;
    TextShake* shake = nullptr;
};

TEST_F(TextShakeTest, MovesEachCornerOnItsOwnWithTheTrianglesJoined)
{
    Frame();
    const std::vector<Vector3> still = Positions(); // power 0: rebuilt, nothing moved
    ASSERT_EQ(still.size(), 18u);
    const engine::TextCharacterInfo& g = label->textInfo().characterInfo[0];
    EXPECT_EQ(still[0], g.bottomLeft);
    EXPECT_EQ(still[1], g.topLeft);
    EXPECT_EQ(still[3], g.topRight);
    EXPECT_EQ(still[4], g.bottomRight);
    const uint32_t version = label->meshVersion();
    // Without an interval each frame rebuilds the mesh once, even at power 0, where the positions
    // come out the same.
    Frame();
    EXPECT_EQ(label->meshVersion(), version + 1);
    EXPECT_EQ(Positions(), still);

    shake->_power = 2.0f;
    Frame();
    const std::vector<Vector3> shaken = Positions();
    for (size_t quad = 0; quad < 18; quad += 6) {
        EXPECT_EQ(shaken[quad], shaken[quad + 5]) << quad; // c0
        EXPECT_EQ(shaken[quad + 2], shaken[quad + 3]) << quad; // c2
        for (size_t k = 0; k < 6; ++k) {
            const Vector3 offset = shaken[quad + k] - still[quad + k];
            EXPECT_LE(std::fabs(offset.x), 2.0f) << quad + k;
            EXPECT_LE(std::fabs(offset.y), 2.0f) << quad + k;
            EXPECT_EQ(offset.z, 0.0f) << quad + k;
        }
        // Four corners, four offsets.
        EXPECT_NE(shaken[quad] - still[quad], shaken[quad + 1] - still[quad + 1]);
        EXPECT_NE(shaken[quad + 1] - still[quad + 1], shaken[quad + 2] - still[quad + 2]);
        EXPECT_NE(shaken[quad + 2] - still[quad + 2], shaken[quad + 4] - still[quad + 4]);
    }
}

TEST_F(TextShakeTest, CornersDrawTheirOffsetsInStreamOrderXBeforeY)
{
    Frame();
    const std::vector<Vector3> still = Positions();
    ASSERT_EQ(still.size(), 18u);
    shake->_power = 3.0f;
    // The same seed is set again below, so the test can replay the draws. Each corner takes two
    // numbers, eight per character and 24 for the text; one extra draw in the frame would shift
    // all that follow.
    engine::Random::InitState(42);
    Frame();
    const std::vector<Vector3> shaken = Positions();

    // Per quad: entries 0 and 5 first, then 2 and 3, then 1, then 4.
    engine::Random::InitState(42);
    std::vector<Vector3> expected = still;
    for (size_t quad = 0; quad < still.size(); quad += 6) {
        for (const std::vector<size_t>& corner : {std::vector<size_t>{0, 5}, {2, 3}, {1}, {4}}) {
            // Two statements, because C++ leaves the order of evaluating constructor arguments in
            // parentheses open, and x must take the first number.
            const float x = engine::Random::Range(-3.0f, 3.0f);
            const float y = engine::Random::Range(-3.0f, 3.0f);
            for (const size_t entry : corner) {
                expected[quad + entry] = still[quad + entry] + Vector3(x, y, 0.0f);
            }
        }
    }
    EXPECT_EQ(shaken, expected);
}

TEST_F(TextShakeTest, AnIntervalReshakesAboutEverySeventhFrameAt60FramesASecond)
{
    shake->_power = 1.0f;
    shake->_updateInterval = 0.1f;
    // Shows a first pattern to compare with; the loop counts its frames from here.
    Frame(1.0 / 60.0);
    std::vector<int> rebuilds;
    std::vector<Vector3> shown = Positions();
    uint32_t version = label->meshVersion();
    for (int frame = 1; frame <= 42; ++frame) {
        Frame(1.0 / 60.0);
        if (label->meshVersion() != version) {
            rebuilds.push_back(frame);
            version = label->meshVersion();
            EXPECT_NE(Positions(), shown) << frame; // a new pattern
            shown = Positions();
        } else {
            EXPECT_EQ(Positions(), shown) << frame; // the pattern holds between rebuilds
        }
    }
    // At least five rebuilds give four gaps or more to compare. The wait before the first rebuild
    // is not checked, since it depends on where the timer stood when the loop began.
    ASSERT_GE(rebuilds.size(), 5u);
    for (size_t i = 1; i < rebuilds.size(); ++i) {
        // Six frames of 1/60 s nominally add up to 0.1 s, yet the reshake is expected on the
        // seventh.
        EXPECT_EQ(rebuilds[i] - rebuilds[i - 1], 7) << i;
    }
}

TEST_F(TextShakeTest, TheIntervalCountsGameTimeWhileWithoutOneEveryFrameReshakes)
{
    shake->_power = 1.0f;
    engine::Time::SetTimeScale(0.0f);
    for (const float interval : {0.1f, 0.0f}) {
        SCOPED_TRACE(interval);
        shake->_updateInterval = interval;
        // Whatever this frame does after the change of interval stays out of the count, as the
        // version is read after it.
        Frame();
        const uint32_t version = label->meshVersion();
        Frames(20);
        // Paused, an interval never runs out; without one the mesh is rebuilt on every frame.
        EXPECT_EQ(label->meshVersion() - version, interval > 0.0f ? 0u : 20u);
    }
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
