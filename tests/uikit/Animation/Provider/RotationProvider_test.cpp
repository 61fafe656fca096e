/*
 * Checks that a rotation provider turns an object in local or world space under a turned parent.
 * On enable the start rotation is applied first and the current rotation recorded after it, so
 * stopping returns to the start of the animation and not to the pose before it. The last test
 * shows how the rotate mode decides the direction of a turn of more than half a circle.
 */
#include "uikit/Animation/Provider/RotationProvider.h"

#include "engine/core/transform.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;
using Plintra::RotationProvider;

class RotationProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(RotationProviderTest, TurnsLocallyOrInTheWorldAndPutsBackWhatItFoundWhenEnabled)
{
    engine::GameObject* parent = engine::GameObject::Create("Wheel");
    parent->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    for (bool isLocal : {true, false}) {
        SCOPED_TRACE(isLocal ? "local" : "world");
        engine::GameObject* spoke = engine::GameObject::Create("Spoke");
        spoke->transform()->SetParent(parent->transform(), false);
        auto* spin = Add<RotationProvider>(spoke, [isLocal](RotationProvider& p) {
            p.isLocal = isLocal;
            p.from = {0.0f, 0.0f, 10.0f};
            p.to = {0.0f, 0.0f, 50.0f};
        });
        engine::Transform* t = spoke->transform();
        // The start is set locally either way; the enable hook recorded the rotation after it.
        EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0.0f, 0.0f, 10.0f)), 0.05f);
        // The parent is turned by 90 degrees, so a local 10 reads as 90 + 10 = 100 in the world.
        // The provider records in the space it animates.
        const Vector3 recorded = isLocal ? Vector3{0.0f, 0.0f, 10.0f} : Vector3{0.0f, 0.0f, 100.0f};
        EXPECT_LT(Vector3::Distance(spin->initialRotation, recorded), 1e-3f);
        Frames(10);
        const Quaternion end = Quaternion::Euler(0.0f, 0.0f, 50.0f);
        // In the world case the spoke ends at 50 in the world, which is a local -40 under this
        // parent, so the reading has to follow the space.
        EXPECT_LT(Quaternion::Angle(isLocal ? t->localRotation() : t->rotation(), end), 0.05f);

        spin->SetEnabled(false);
        EXPECT_LT(
            Quaternion::Angle(isLocal ? t->localRotation() : t->rotation(), Quaternion::Euler(recorded)),
            0.05f);
    }
}

TEST_F(RotationProviderTest, DefaultsAreThoseTemplatesStartFrom)
{
    engine::GameObject* object = engine::GameObject::Create("Wheel");
    object->SetActive(false);
    const auto* spin = object->AddComponent<RotationProvider>();
    EXPECT_TRUE(spin->isLocal);
    EXPECT_EQ(spin->rotateMode, engine::tween::RotateMode::Fast);
    EXPECT_EQ(spin->from, Vector3::zero);
    EXPECT_EQ(spin->to, Vector3::zero);
}

TEST_F(RotationProviderTest, TheRotateModeChoosesTheWayRound)
{
    // To 270 degrees: the shortest way turns back through 359, the full angle forward through 1.
    const struct {
        engine::tween::RotateMode mode;
        bool forward;
    } cases[] = {
        {engine::tween::RotateMode::Fast, false},
        {engine::tween::RotateMode::FastBeyond360, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.mode));
        engine::GameObject* dial = engine::GameObject::Create("Dial");
        Add<RotationProvider>(dial, [&c](RotationProvider& p) {
            p.rotateMode = c.mode;
            // `from` stays at its default of zero, so both modes start from the same angle.
            p.to = {0.0f, 0.0f, 270.0f};
        });
        // A single frame only. Further on, a forward turn also passes 180 degrees and could no
        // longer be told from a backward one.
        Frame();
        const float z = dial->transform()->localEulerAngles().z;
        // Euler angles are read back within 0 to 360, so a small backward turn of -9 shows up as
        // 351. A reading below 180 therefore means forward.
        EXPECT_EQ(z > 0.0f && z < 180.0f, c.forward) << z;
        Frames(10);
        // Either way round, the final orientation is the same.
        EXPECT_LT(
            Quaternion::Angle(dial->transform()->localRotation(), Quaternion::Euler(0.0f, 0.0f, 270.0f)),
            0.05f);
    }
}

} // namespace
