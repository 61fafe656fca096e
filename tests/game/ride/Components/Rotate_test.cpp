/*
 * Contrasts two turning components: Rotate adds a fixed angle per frame about the world's up axis
 * and ignores time, while WindMillRotator turns another transform at a rate per second about that
 * transform's own up axis.
 */
#include "game/ride/Components/Rotate.h"

#include "game/ride/Components/WindMillRotator.h"

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

namespace {

using lanesplit::testing::RideTest;

class RotateTest : public RideTest { };

TEST_F(RotateTest, TurnsAboutTheWorldUpAxisBySpeedDegreesEveryFrameWhateverTheTimeScale)
{
    engine::GameObject* object = engine::GameObject::Create("Decor");
    const engine::Quaternion start = engine::Quaternion::Euler(30.0f, 0.0f, 0.0f);
    object->transform()->SetRotation(start);
    EXPECT_FLOAT_EQ(object->AddComponent<Rotate>()->speed, 2.0f);
    engine::Time::SetTimeScale(0.1f);
    // Ten frames at 2 degrees each give 20, although both the time scale and the frame length
    // differ from the usual ones. The turn is multiplied on the left of the start rotation, which
    // makes it a turn about the world's axis.
    Frames(10, 0.05);
    const engine::Quaternion expected = engine::Quaternion::AngleAxis(20.0f, engine::Vector3::up) * start;
    EXPECT_LT(engine::Quaternion::Angle(object->transform()->rotation(), expected), 0.05f);
}

TEST_F(RotateTest, AWindMillTurnsItsRotorAbout150DegreesPerSecondAboutTheRotorsUpAxis)
{
    engine::GameObject* mill = engine::GameObject::Create("Mill");
    engine::GameObject* rotor = engine::GameObject::Create("Rotor");
    rotor->transform()->SetParent(mill->transform());
    const engine::Quaternion start = engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    rotor->transform()->SetRotation(start);
    mill->AddComponent<WindMillRotator>()->rotatorTrans = rotor->transform();
    Frames(10); // 0.2 s
    // 150 degrees per second for 0.2 s give 30. Here the turn stands on the right, so it is about
    // the rotor's own axis, which the start rotation has tipped away from the world's.
    const engine::Quaternion expected = start * engine::Quaternion::AngleAxis(30.0f, engine::Vector3::up);
    EXPECT_LT(engine::Quaternion::Angle(rotor->transform()->rotation(), expected), 0.05f);
    EXPECT_EQ(mill->transform()->rotation(), engine::Quaternion::identity);
    // Without a rotor it does nothing.
    engine::GameObject::Create("Bare")->AddComponent<WindMillRotator>();
    Frame();
}

} // namespace
