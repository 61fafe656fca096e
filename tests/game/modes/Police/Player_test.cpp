#include "game/modes/Police/Player.h"

#include "game/ride/Race/GameManagerPolice.h"
#include "tests/game/modes/Police/PoliceFixture.h"

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"

#include <gmock/gmock.h>

namespace lanesplit::testing {
namespace {

class PlayerTest : public PoliceTest {
protected:
    struct Car : engine::Behaviour, IPoliceCarUnit {
        void InitPoliceCar(MotorMover*) override { }
    };
    engine::Collider* Vehicle(bool police)
    {
        engine::GameObject* object = engine::GameObject::Create("Car");
        object->SetTag("TrafficVehicle");
        if (police) {
            object->AddComponent<Car>();
        }
        return object->AddComponent<engine::BoxCollider>();
    }
    void Press(bool held) { input->attackPressed = held; }
    // The shaker's last hit shake (a landing-sized jolt): its strength, or -1 when there was none.
    float TakeHitShake() { return TakeJolt(0.1f); }
};

TEST_F(PlayerTest, SixHitsCrashTheBikeAndTheBarShowsTheFraction)
{
    SpawnPlayer();
    Frame();
    EXPECT_EQ(player->currentHp, 6);
    for (int hit = 1; hit <= 5; ++hit) {
        player->TakeDamage(hit % 2 == 0);
        EXPECT_FLOAT_EQ(hud->imgHp->fillAmount(), static_cast<float>(6 - hit) / 6.0f) << hit;
        EXPECT_FLOAT_EQ(TakeHitShake(), 200.0f) << hit;
    }
    EXPECT_FALSE(player->isCrashed);
    player->TakeDamage(true);
    EXPECT_TRUE(player->isCrashed);
    EXPECT_EQ(race->crashCount, 1);
    EXPECT_EQ(hud->imgHp->fillAmount(), 0.0f);

    // A seventh blow while the crash is handled changes nothing.
    TakeHitShake();
    TakeCrashJolt();
    player->TakeDamage(true);
    EXPECT_EQ(player->currentHp, 0);
    EXPECT_LT(TakeHitShake(), 0.0f);
    EXPECT_EQ(race->crashCount, 1);

    // A reset restores the hit points; the bar keeps the last value until the next hit.
    player->ResetMotor(false);
    EXPECT_EQ(player->currentHp, 6);
    EXPECT_EQ(hud->imgHp->fillAmount(), 0.0f);
}

TEST_F(PlayerTest, AHitPlaysTheOppositeSideReactionUnlessTheRiderIsAttacking)
{
    SpawnPlayer();
    Frame();
    player->TakeDamage(true); // struck toward the attacker's left: lands on this rider's right
    Frame();
    EXPECT_TRUE(RiderFadesTo("GetHitRight"));
    Frames(40);
    Press(true);
    Frame();
    Press(false);
    ASSERT_TRUE(player->IsAttacking);
    player->TakeDamage(false);
    Frame();
    EXPECT_FALSE(RiderFadesTo("GetHitLeft"));
    EXPECT_EQ(player->currentHp, 4);
}

TEST_F(PlayerTest, AnAttackStrikesTheLeftUnitOnceHalfASecondAfterThePress)
{
    SpawnPlayer();
    UnitProbe* left = AddUnit(0.0f, -1.0f);
    UnitProbe* right = AddUnit(0.0f, 1.0f);
    Frame();
    Press(true);
    Frame();
    EXPECT_TRUE(player->IsAttacking);
    Frames(20);
    EXPECT_TRUE(left->blows.empty());
    Frames(10);
    EXPECT_THAT(left->blows, ::testing::ElementsAre(true));
    EXPECT_TRUE(right->blows.empty());

    // Holding the button attacks once a second.
    Frames(30);
    EXPECT_EQ(left->blows.size(), 1u);
    Frames(30);
    EXPECT_EQ(left->blows.size(), 2u);
    Press(false);
}

TEST_F(PlayerTest, TheStartTestReachesFartherThanTheBlow)
{
    SpawnPlayer();
    UnitProbe* outOfReach = AddUnit(0.0f, 2.0f); // inside 2.3, outside 1.8
    Frame();
    Press(true);
    Frame();
    Press(false);
    Frames(40);
    EXPECT_TRUE(outOfReach->blows.empty());
    EXPECT_FLOAT_EQ(TakeHitShake(), 200.0f); // the blow shakes the camera whether or not it lands

    // An attack with nothing beside the bike still locks the next one for a second.
    engine::Object::DestroyImmediate(outOfReach->gameObject());
    Frames(20);
    Press(true);
    Frame();
    EXPECT_TRUE(player->IsAttacking);
    const float started = player->timerAttack;
    UnitProbe* near = AddUnit(0.0f, 1.0f);
    Frames(20);
    EXPECT_EQ(player->timerAttack, started);
    Frames(60);
    Press(false);
    EXPECT_EQ(near->blows.size(), 1u); // the second press found it and struck right
    EXPECT_THAT(near->blows, ::testing::ElementsAre(false));
}

TEST_F(PlayerTest, AUnitBesideTheBikeBlocksSteeringTowardItAndIsRemembered)
{
    SpawnPlayer();
    UnitProbe* unit = AddUnit(0.0f, 0.1f);
    Steer(1.0f);
    Frames(20);
    EXPECT_TRUE(player->HaveRightBlock());
    EXPECT_FALSE(player->HaveLeftBlock());
    EXPECT_LE(player->curMotorRotation, 0.0f);
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
    EXPECT_EQ(player->eBlockRight(), unit);
    // The body rolls toward -2.5 x tilt degrees instead of -10.
    EXPECT_NEAR(player->motoModel->localEulerAngles().z, 357.5f, 0.05f);

    // Removed, the unit reads as empty but the side clears only when another unit is sensed.
    engine::Object::DestroyImmediate(unit->gameObject());
    Frames(10);
    EXPECT_FALSE(player->HaveRightBlock());
    EXPECT_EQ(player->eBlockRight(), nullptr);
    EXPECT_GT(X(), 0.0f);
}

TEST_F(PlayerTest, BordersPushTheBikeBackInsteadOfCrashing)
{
    SpawnPlayer();
    Steer(1.0f);
    Frame();
    player->SetPos(9.5f, 0.0f, 0.0f);
    SetKmh(150.0f);
    Frame();
    EXPECT_FALSE(player->isCrashed);
    // Placed at the border less a quarter width, then leaning on within the frame.
    EXPECT_GE(X(), 9.0f - kHalfWidth * 0.5f);
    EXPECT_LT(X(), 9.0f);
    EXPECT_NEAR(Kmh(), 137.0f, 0.5f);
    EXPECT_FALSE(player->canPlayHit);
    EXPECT_GE(TakeCrashJolt(), 0.0f);
    EXPECT_TRUE(player->isScrapingRight);
    Frames(10);
    EXPECT_GT(Kmh(), 130.0f); // once only, until well inside again
    EXPECT_LT(TakeCrashJolt(), 0.0f);
    EXPECT_EQ(race->crashCount, 0);
}

TEST_F(PlayerTest, OnlyAPoliceCarCrashesTheBike)
{
    SpawnPlayer();
    Frame();
    player->OnContact(Vehicle(false));
    EXPECT_FALSE(player->isCrashed);
    SetKmh(20.0f);
    player->OnContact(Vehicle(true));
    EXPECT_TRUE(player->isCrashed);
    EXPECT_EQ(race->crashCount, 1);
}

} // namespace
} // namespace lanesplit::testing
