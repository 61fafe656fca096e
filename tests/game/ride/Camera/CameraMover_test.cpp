/*
 * Checks how the ride camera answers speed, looks, braking, wheelies, the finish and a crash. The
 * fixture spawns the bike and the rig, runs one frame and then disables the bike, so a test can
 * write the bike's speed and state by hand and step frames to see only the rig react. Most
 * expectations pair a field of the rig with the camera's transform, so both the computed value and
 * its use are covered.
 */
#include "game/ride/Camera/CameraMover.h"

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Hud/InGameHUDManager.h"

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using lanesplit::testing::MotorMoverTest;

// The bike parked (its own driving off) at a speed set by hand; the rig steers the camera.
class CameraMoverTest : public MotorMoverTest {
protected:
    // One frame runs with the bike still enabled, so it has had its first update before its own
    // driving stops. Disabling it earlier would leave the rig following a bike that never ran.
    CameraMoverTest()
    {
        Spawn();
        Frame();
        bike->SetEnabled(false);
    }
    float Fov() const { return camera->fieldOfView(); }
    // Euler angles come back in the range 0 to 360, so a turn to the left by 45 degrees reads as
    // 315. Angles above 180 are moved down by 360, which gives the signed -45 the look tests
    // compare with.
    float Yaw() const
    {
        const float yaw = camera->transform()->eulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }
};

TEST_F(CameraMoverTest, TheFieldOfViewWidensWithSpeedBetweenTheMinimumAnd85)
{
    struct Case {
        float speed; // held units per second
        float fov;
    };
    // The expected values fit 60 + 0.0333 × speed. A speed of 60 gives 61.998 and 300 gives 69.99,
    // while 900 would give 89.97 and is cut to 85.
    for (const Case& c :
        std::vector<Case>{{0.0f, 60.0f}, {60.0f, 61.998f}, {300.0f, 69.99f}, {900.0f, 85.0f}}) {
        bike->curSpeed = c.speed;
        Frame();
        EXPECT_NEAR(Fov(), c.fov, 1e-3f) << c.speed;
    }
    // A kick's look raises the lower bound to 85 over a quarter second, and back to 60 after.
    bike->curSpeed = 0.0f;
    // Only the sign of the first argument matters: -30 aims at -45 degrees, 7 aims at 45 and 0
    // aims straight ahead. The second argument is stored as the look's duration and the third
    // becomes the lower bound. The 15 frames are 0.3 s, just past the quarter second the bound
    // needs to arrive.
    rig->Look(-30, 10.0f, 85.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(rig->minFov, 85.0f);
    EXPECT_FLOAT_EQ(Fov(), 85.0f);
    EXPECT_FLOAT_EQ(rig->timeDurLookAngle, 10.0f);
    EXPECT_FLOAT_EQ(rig->targetLookAngle, -45.0f);
    rig->Look(0, 3.0f, 60.0f);
    EXPECT_FLOAT_EQ(rig->targetLookAngle, 0.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(Fov(), 60.0f);
    rig->Look(7, 4.0f, 60.0f);
    EXPECT_FLOAT_EQ(rig->targetLookAngle, 45.0f);
}

TEST_F(CameraMoverTest, HoldingALookTurnsTheCamera45DegreesWithinASecondAndReleasingReturnsIt)
{
    rig->LookRight();
    Frames(50);
    // The angle gets a degree of tolerance after its 50 frames, but the yaw is held to a hundredth
    // of a degree against the current angle, because the camera has to show the angle the rig
    // holds at that moment, settled or not.
    EXPECT_NEAR(rig->currentLookAngle, 45.0f, 1.0f);
    EXPECT_NEAR(Yaw(), rig->currentLookAngle, 1e-2f);
    // The look also slides the camera sideways, 0.004 per degree.
    EXPECT_NEAR(rig->oldStrafeX, 45.0f * 0.004f, 0.02f);
    rig->LookForward();
    Frames(50);
    EXPECT_NEAR(rig->currentLookAngle, 0.0f, 1.0f);
    rig->LookLeft();
    Frames(50);
    EXPECT_NEAR(Yaw(), -45.0f, 1.0f);
}

TEST_F(CameraMoverTest, BrakingPullsTheCameraForwardWithSpeedAndAWheelieLiftsIt)
{
    struct Case {
        float kmh;
        float pull;
    };
    // The pull is a thousandth of the speed in km/h up to 0.15, so 250 gives the same pull as 150.
    // The 200 frames let the distance settle before it is read.
    for (const Case& c : std::vector<Case>{{100.0f, 0.1f}, {150.0f, 0.15f}, {250.0f, 0.15f}}) {
        SetKmh(c.kmh);
        input->leftBrakePressed = true;
        Frames(200);
        EXPECT_NEAR(rig->forwardDistance, c.pull, 1e-3f) << c.kmh;
        const float fov = Fov();
        // The field of view also shifts the camera along z, by (fov - 72) / 120: a view of 60 puts
        // it 0.1 further back and one of 84 puts it 0.1 ahead. The measured view goes into the
        // expectation so that the brake's share can be checked alone.
        EXPECT_NEAR(camera->transform()->position().z, Z() + c.pull + (fov - 72.0f) / 120.0f, 1e-3f);
    }
    input->leftBrakePressed = false;
    Frames(600);
    EXPECT_NEAR(rig->forwardDistance, 0.0f, 1e-3f);

    // The coefficients are set here so that the results can be worked out from the wheelie value:
    // 20 × 0.01 lifts the camera by 0.2, and 20 × 0.002 moves it 0.04 sideways, negative because
    // the wheelie is not to the right.
    rig->wheelieHeightCoeff = 0.01f;
    rig->wheelieStrafeCoeff = 0.002f;
    bike->wheelieState = MotorMover::WheelieState::Wheeling;
    bike->curWheelieValue = 20.0f;
    bike->isWheelingRight = false;
    Frames(100);
    EXPECT_NEAR(rig->wheelieHeightTarget, 0.2f, 1e-3f);
    EXPECT_NEAR(camera->transform()->position().y, 0.2f, 1e-3f);
    EXPECT_NEAR(rig->oldStrafeX, -0.04f, 1e-3f) << "pushed to the side the wheelie leans";

    // The brake is still released, so the 0.06 forward comes from the preparing state and not from
    // braking. The height target turns negative as well: the camera dips before the lift.
    bike->wheelieState = MotorMover::WheelieState::Preparing;
    Frames(200);
    EXPECT_NEAR(rig->wheelieHeightTarget, -0.1f, 1e-3f);
    EXPECT_NEAR(rig->forwardDistance, 0.06f, 1e-3f);
}

TEST_F(CameraMoverTest, AfterTheFinishTheViewZoomsTo60UntilTheResultScreenShows)
{
    SetKmh(200.0f);
    Frame();
    // Without this the later fall to 60 could pass on a view that had never been wider.
    ASSERT_GT(Fov(), 60.0f);
    EXPECT_EQ(audio->transform()->localPosition(), camera->transform()->localPosition())
        << "the race audio follows the camera while the race runs";
    GameStateManager::gameState = GameState::Finished;
    const engine::Vector3 held = camera->transform()->position();
    const engine::Vector3 heard = audio->transform()->localPosition();
    // The bike is moved away while the race is finished, so a camera or race audio that still
    // followed it would show up as a changed position.
    bike->transform()->SetPosition({1.0f, 0.0f, 50.0f});
    Frames(100);
    EXPECT_NEAR(Fov(), 60.0f, 1e-3f);
    EXPECT_EQ(camera->transform()->position(), held) << "nothing else moves";
    EXPECT_EQ(audio->transform()->localPosition(), heard);

    InGameHUDManager* hud = engine::GameObject::Create("Hud")->AddComponent<InGameHUDManager>();
    hud->isPanelGameOverActive = true;
    Frame();
    EXPECT_GT(Fov(), 60.0f) << "following the still-riding bike again";
    EXPECT_NEAR(camera->transform()->position().z, 50.0f + (Fov() - 72.0f) / 120.0f, 1e-3f);
    EXPECT_EQ(audio->transform()->localPosition(), heard) << "but the race audio stays once it is over";

    // The result panel is still marked active here, so this shows that the crash flag wins over it
    // and brings the view back to 60.
    bike->isCrashed = true;
    Frames(100);
    EXPECT_NEAR(Fov(), 60.0f, 1e-3f) << "a crashed bike keeps the zoom";
}

TEST_F(CameraMoverTest, ACrashPushesTheHeadWithTheClampedForceAndResetRestores)
{
    // The force fits 200 per km/h held between 10000 and 25000: 40 would give 8000 and is raised,
    // 100 gives 20000 unchanged, and 150 would give 30000 and is cut.
    EXPECT_FLOAT_EQ(CameraMover::PushForce(40.0f), 10000.0f);
    EXPECT_FLOAT_EQ(CameraMover::PushForce(100.0f), 20000.0f);
    EXPECT_FLOAT_EQ(CameraMover::PushForce(150.0f), 25000.0f);

    engine::Rigidbody* body = head->GetComponent<engine::Rigidbody>();
    // Both speeds lie outside the linear part, so the two passes launch with the lowest and the
    // highest force: velocities of 200 and 500 after one step of 0.02 s at mass 1. The second pass
    // reuses the same head, which works only if Reset has undone the first flight.
    for (const float kmh : {40.0f, 150.0f}) {
        SCOPED_TRACE(kmh);
        SetKmh(kmh);
        Frame();
        const engine::Vector3 from = camera->transform()->position();
        // Push brings the head to where the camera is and hangs the camera from it, so the flight
        // starts from the current view without a jump.
        rig->Push();
        EXPECT_EQ(camera->transform()->parent(), head->transform());
        EXPECT_EQ(head->transform()->position(), from);
        // One physics step of the force on a body of mass 1: its velocity is force × step.
        runtime().RunFrame(0.02);
        const float expected = CameraMover::PushForce(kmh) * 0.02f / body->mass();
        const engine::Vector3 velocity = body->velocity();
        EXPECT_NEAR(velocity.magnitude(), expected, expected * 1e-3f);
        EXPECT_NEAR(velocity.x, 0.0f, 1e-2f) << "no tilt: straight up and ahead";
        EXPECT_NEAR(velocity.y / velocity.z, 0.8f, 1e-3f);
        EXPECT_NE(head->transform()->position(), from) << "the camera flies with the head";

        rig->Reset();
        EXPECT_EQ(camera->transform()->parent(), nullptr);
        EXPECT_EQ(camera->transform()->position(), bike->transform()->position());
        EXPECT_EQ(head->transform()->position(), (engine::Vector3{0.0f, 5.0f, -1000.0f}));
        EXPECT_EQ(head->transform()->rotation(), engine::Quaternion::identity);
        EXPECT_EQ(body->velocity(), engine::Vector3::zero) << "parked at rest";
    }
}

TEST_F(CameraMoverTest, AMissingHeadOrAHeadWithoutARigidBodyIsLoggedAndTheFlightIsOff)
{
    for (const bool withObject : {false, true}) {
        SCOPED_TRACE(withObject);
        // The fixture's own head has to go before the new rig is spawned, and the bare replacement
        // has to be there by then, so that the rig meets exactly the faulty setup of this pass. In
        // both cases headObj stays empty and Push must leave the camera where it is, unparented.
        Rebuild();
        engine::Object::DestroyImmediate(head);
        if (withObject) {
            engine::GameObject::Create("Bare head")->SetTag("Head");
        }
        Spawn();
        Frame();
        EXPECT_TRUE(log().Contains(withObject ? "has no rigid body" : "no object tagged Head"));
        EXPECT_FALSE(rig->headObj);
        const engine::Vector3 at = camera->transform()->position();
        rig->Push();
        EXPECT_EQ(camera->transform()->parent(), nullptr);
        EXPECT_EQ(camera->transform()->position(), at);
    }
}

} // namespace
