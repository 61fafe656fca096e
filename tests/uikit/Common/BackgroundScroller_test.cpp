/*
 * Checks that a scroller shifts its image's UV rectangle by speed times scaled time, leaves the
 * size alone and copes with having no image.
 */
#include "uikit/Common/BackgroundScroller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/raw_image.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace {

class BackgroundScrollerTest : public lanesplit::testing::HeadlessTest { };

TEST_F(BackgroundScrollerTest, TheTextureWindowMovesOnScaledTimeKeepingItsSize)
{
    engine::GameObject* object = engine::GameObject::Create("Background");
    auto* image = object->AddComponent<engine::RawImage>();
    image->SetUvRect({0.5f, 0.0f, 3.0f, 2.0f});
    auto* scroller = object->AddComponent<Plintra::BackgroundScroller>();
    EXPECT_FLOAT_EQ(scroller->x, 0.02f);
    EXPECT_FLOAT_EQ(scroller->y, 0.02f);
    scroller->patternImg = image;
    scroller->y = -0.1f;

    // Fifty frames of 0.02 s are one second, so each axis moves by its speed: x from 0.5 to 0.52,
    // y from 0 to -0.1.
    Frames(50);
    EXPECT_NEAR(image->uvRect().x, 0.5f + 0.02f, 1e-5f);
    EXPECT_NEAR(image->uvRect().y, -0.1f, 1e-5f);
    EXPECT_EQ(image->uvRect().width, 3.0f);
    EXPECT_EQ(image->uvRect().height, 2.0f);

    engine::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_NEAR(image->uvRect().x, 0.52f, 1e-5f) << "paused";

    scroller->patternImg = nullptr;
    // The clock runs again, so the frame has time to scroll by but no image to apply it to.
    engine::Time::SetTimeScale(1.0f);
    Frame(); // nothing to scroll
}

} // namespace
