/*
 * Compares the pose MeanderVFX writes each frame with one computed from its public time field,
 * then checks that the pose holds while time is stopped.
 */
#include "uikit/VFX/MeanderVFX.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Quaternion;
using engine::Vector3;

class MeanderVFXTest : public lanesplit::testing::HeadlessTest { };

TEST_F(MeanderVFXTest, SwaysAboutItsOwnZAxisAndSlidesSideways)
{
    engine::GameObject* parent = engine::GameObject::Create("Sign");
    // Turning the parent and tilting the child sets the world's, the parent's and the object's own
    // z axes apart, so a sway about the wrong one would fail.
    parent->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine::GameObject* object = engine::GameObject::Create("Leaf");
    object->transform()->SetParent(parent->transform(), false);
    object->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    object->transform()->SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    const Quaternion rest = object->transform()->rotation();
    auto* meander = object->AddComponent<MeanderVFX>();
    meander->pos = 0.5f;
    meander->angle = 20.0f;

    Frame();
    // The first frame has already added 0.02 s; taking it off gives the starting time.
    EXPECT_GE(meander->time - 0.02f, 0.0f);
    EXPECT_LE(meander->time - 0.02f, 10.0f);
    EXPECT_EQ(meander->startPosition, (Vector3{1.0f, 2.0f, 3.0f}));
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        const float s = std::sin(meander->time * 2.0f);
        // Multiplying on the right turns about the object's own axis. The same sine drives the
        // slide, so at s = 1 the object is turned by 20 degrees and its local x is 1.5.
        const Quaternion expected = rest * Quaternion::AngleAxis(20.0f * s, Vector3::forward);
        ASSERT_LT(Quaternion::Angle(object->transform()->rotation(), expected), 0.05f);
        ASSERT_LT(
            Vector3::Distance(object->transform()->localPosition(), {1.0f + 0.5f * s, 2.0f, 3.0f}), 1e-5f);
    }

    engine::Time::SetTimeScale(0.0f);
    const Vector3 held = object->transform()->localPosition();
    Frames(5);
    EXPECT_EQ(object->transform()->localPosition(), held) << "paused";
}

} // namespace
