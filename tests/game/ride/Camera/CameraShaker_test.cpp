/*
 * Exercises the camera shake from its inputs to the view matrix. Speed sets target amounts, jolts
 * overwrite the current amounts, and each frame eases the current ones toward the targets,
 * advances a phase timer and offsets the view without moving the camera. Build makes a posed main
 * camera with the shaker on it and a separate sky camera. The constructor calls it once, and a
 * test that needs another game mode calls Restart, sets the mode and builds again.
 */
#include "game/ride/Camera/CameraShaker.h"

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/game_object.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using lanesplit::testing::RideTest;

class CameraShakerTest : public RideTest {
protected:
    CameraShakerTest() { Build(); }

    void Build()
    {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        // A pose away from the origin and turned on two axes makes the matrix test sensitive to
        // the order in which pose and shake are combined; at the origin, several wrong orders
        // would look the same.
        object->transform()->SetPosition({1.0f, 2.0f, 3.0f});
        object->transform()->SetRotation(engine::Quaternion::Euler(10.0f, 20.0f, 0.0f));
        camera = object->AddComponent<engine::Camera>();
        camera->SetFieldOfView(70.0f);
        engine::GameObject* sky = engine::GameObject::Create("Sky Camera");
        skyCamera = sky->AddComponent<engine::Camera>();
        shaker = object->AddComponent<CameraShaker>();
        shaker->skyCamera = skyCamera;
    }

    engine::Camera* camera = nullptr;
    engine::Camera* skyCamera = nullptr;
    CameraShaker* shaker = nullptr;
};

TEST_F(CameraShakerTest, SpeedSetsTheTargetsAndJoltsSetTheCurrentValues)
{
    shaker->ShakeWithSpeed(100.0f);
    EXPECT_FLOAT_EQ(shaker->targetRotationAmount, 0.01f);
    EXPECT_FLOAT_EQ(shaker->targetShakeAmount, 0.0005f);
    EXPECT_FLOAT_EQ(shaker->targetSpeed, 120.0f);
    EXPECT_FLOAT_EQ(shaker->curShakeAmount, 0.0f) << "targets only";

    // The last three numbers of a case are the current rotation, shake and speed expected right
    // after the jolt, before any frame has eased them.
    struct Case {
        const char* what;
        int jolt; // 0 crash, 1 landing, 2 hit
        float strength, rotation, shake, speed;
    };
    const std::vector<Case> cases{
        {"crash at 80", 0, 80.0f, 0.2f, 0.04f, 100.0f},
        {"landing of 30", 1, 30.0f, 0.1f, 0.015f, 0.03f},
        {"hit of 200", 2, 200.0f, 0.1f, 0.1f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.jolt == 0) {
            shaker->CrashWithSpeed(c.strength);
        } else if (c.jolt == 1) {
            shaker->FallShake(c.strength);
        } else {
            shaker->ShakeGetHit(c.strength);
        }
        EXPECT_FLOAT_EQ(shaker->curRotationAmount, c.rotation);
        EXPECT_FLOAT_EQ(shaker->curShakeAmount, c.shake);
        EXPECT_FLOAT_EQ(shaker->curSpeed, c.speed);
    }
    // A jolt decays toward the targets at the damping rate.
    shaker->CrashWithSpeed(80.0f);
    Frame();
    // One frame covers 8 × 0.02 = 0.16 of the distance to the target, so the rotation goes from
    // 0.2 to 0.2 - 0.19 × 0.16 = 0.1696. The target of 0.01 is still the one set by the speed call
    // at the top. After 100 more frames the remaining distance is negligible.
    EXPECT_NEAR(shaker->curRotationAmount, 0.2f + (0.01f - 0.2f) * 8.0f * 0.02f, 1e-5f);
    Frames(100);
    EXPECT_NEAR(shaker->curRotationAmount, 0.01f, 1e-4f);
    EXPECT_NEAR(shaker->curSpeed, 120.0f, 1e-2f);

    // No speed call is made after this, so the shaker itself has to clear its targets once the
    // race is finished; the current values then ease down to zero.
    GameStateManager::gameState = GameState::Finished;
    Frames(100);
    EXPECT_FLOAT_EQ(shaker->targetShakeAmount, 0.0f);
    EXPECT_FLOAT_EQ(shaker->targetRotationAmount, 0.0f);
    EXPECT_NEAR(shaker->curRotationAmount, 0.0f, 1e-4f);
}

TEST_F(CameraShakerTest, TheShakeMovesTheViewMatrixButNotTheCameraAndTurnsTheSkyCamera)
{
    // The first update runs before the fields are pinned. After that, zero damping keeps the
    // amounts from easing toward their targets, so the values written here are the ones the next
    // frame shakes with.
    Frame();
    shaker->mod1 = 1.0f;
    shaker->mod2 = -1.0f;
    shaker->mod3 = 1.0f;
    shaker->damping = 0.0f;
    shaker->curShakeAmount = 0.3f;
    shaker->curRotationAmount = 2.0f;
    shaker->curSpeed = 10.0f;
    const engine::Vector3 position = camera->transform()->position();
    const engine::Quaternion rotation = camera->transform()->rotation();
    Frame();
    EXPECT_EQ(camera->transform()->position(), position);
    EXPECT_EQ(camera->transform()->rotation(), rotation);
    // With a zero offset the comparison below could pass without any shake being applied.
    ASSERT_NE(shaker->shakePosition, engine::Vector3::zero);
    // Read from right to left: the inverse of the pose takes a world point into camera space, then
    // the left matrix flips z, because view space looks along negative z, turns the point by the
    // shake rotation and shifts it by the opposite of the shake position.
    const engine::Matrix4x4 expected
        = engine::Matrix4x4::TRS(-shaker->shakePosition, shaker->shakeRotation, {1.0f, 1.0f, -1.0f})
        * engine::Matrix4x4::TRS(position, rotation, engine::Vector3::one).inverse();
    const engine::Matrix4x4 view = camera->worldToCameraMatrix();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(view(row, column), expected(row, column), 1e-4f) << row << "," << column;
        }
    }
    // Without shake the view is the camera's own.
    const engine::Matrix4x4 own = engine::Matrix4x4::TRS(position, rotation, {1.0f, 1.0f, -1.0f}).inverse();
    // Column 3 holds the translation. Summing the absolute differences of its three rows lets a
    // shift on one axis suffice and keeps opposite signs from cancelling out.
    EXPECT_GT(std::abs(view(0, 3) - own(0, 3)) + std::abs(view(1, 3) - own(1, 3))
            + std::abs(view(2, 3) - own(2, 3)),
        1e-3f);

    EXPECT_EQ(skyCamera->transform()->rotation(), rotation);
    EXPECT_FLOAT_EQ(skyCamera->fieldOfView(), 70.0f);
}

TEST_F(CameraShakerTest, TheAxesKeepTheirSignsForAFullPhaseAndAreRedrawnAtEachWrap)
{
    shaker->damping = 0.0f;
    shaker->curSpeed = 50.0f; // 1 rad per frame of 0.02 s
    shaker->mod1 = shaker->mod2 = shaker->mod3 = 1.0f;
    // The timer gains 50 × 0.02 = 1 per frame and a full phase is 2π, about 6.28. Six frames reach
    // 6, the seventh passes the end and sets the timer to 0, so a cycle takes 7 frames and 40
    // frames hold 5 whole ones.
    int wraps = 0;
    float previous = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frame();
        // A timer lower than in the frame before means a wrap. It restarts at exactly 0 and drops
        // the remainder, which is what keeps each cycle at 7 frames. The new signs come from the
        // seed drawn at that moment: above 0.5 gives 1, otherwise -1.
        if (shaker->timer < previous) {
            ++wraps;
            EXPECT_FLOAT_EQ(shaker->timer, 0.0f);
            const engine::Vector3 seed = shaker->seed;
            EXPECT_FLOAT_EQ(shaker->mod1, seed.x > 0.5f ? 1.0f : -1.0f);
            EXPECT_FLOAT_EQ(shaker->mod2, seed.y > 0.5f ? 1.0f : -1.0f);
            EXPECT_FLOAT_EQ(shaker->mod3, seed.z > 0.5f ? 1.0f : -1.0f);
        } else if (wraps == 0) {
            EXPECT_FLOAT_EQ(shaker->mod1, 1.0f) << "kept until the first wrap";
        }
        previous = shaker->timer;
    }
    EXPECT_EQ(wraps, 40 / 7);
}

TEST_F(CameraShakerTest, ThePoliceOffsetAndTheDualCountdownFreeze)
{
    for (const GameMode mode : {GameMode::Endless, GameMode::Police}) {
        Restart();
        // The mode is set after the restart and before the build, so that the new shaker finds it
        // in its first frame.
        GameStateManager::gameMode = mode;
        Build();
        Frame();
        EXPECT_EQ(shaker->cameraOffset,
            mode == GameMode::Police ? (engine::Vector3{0.0f, 0.2f, -4.0f}) : engine::Vector3::zero);
    }
    Restart();
    GameStateManager::gameMode = GameMode::Dual;
    Build();
    GameManager* race = engine::GameObject::Create("Race")->AddComponent<GameManager>();
    race->isOnFirstCountdown = true;
    // The jolt is written at once even during the countdown; what the countdown holds back is the
    // easing and the phase timer. That is why the value stays at 0.2 for ten frames and starts to
    // fall in the first frame after the flag is cleared.
    shaker->CrashWithSpeed(100.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(shaker->curRotationAmount, 0.2f) << "nothing moves while the countdown runs";
    EXPECT_FLOAT_EQ(shaker->timer, 0.0f);
    race->isOnFirstCountdown = false;
    Frame();
    EXPECT_LT(shaker->curRotationAmount, 0.2f);
}

} // namespace
