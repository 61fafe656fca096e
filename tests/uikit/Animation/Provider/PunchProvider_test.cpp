/*
 * Checks that a punch swings a transform's position, rotation or scale away from its start and
 * brings it back. Since start and end are the same value, the tests step frame by frame and keep
 * the extremes they see on the way. Others cover restoring on disable, whole-number snapping and
 * how elasticity limits the swing past the start.
 */
#include "uikit/Animation/Provider/PunchProvider.h"

#include "engine/core/transform.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vector3;
using Plintra::PunchProvider;
using Plintra::TypePunch;

class PunchProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(PunchProviderTest, EachKindSwingsOutAndEndsWhereItStarted)
{
    const struct {
        TypePunch type;
        // The value the punch swings.
        Vector3 (*read)(const engine::Transform&);
    } cases[] = {
        {TypePunch::Position, [](const engine::Transform& t) { return t.localPosition(); }},
        {TypePunch::Rotation,
            [](const engine::Transform& t) { return t.localRotation() * Vector3::forward; }},
        {TypePunch::RotationBlend,
            [](const engine::Transform& t) { return t.localRotation() * Vector3::forward; }},
        {TypePunch::Scale, [](const engine::Transform& t) { return t.localScale(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        engine::GameObject* button = engine::GameObject::Create("Button");
        button->transform()->SetLocalPosition({2.0f, 3.0f, 0.0f});
        auto* punch = Add<PunchProvider>(button, [&](PunchProvider& p) {
            p.typeShake = c.type;
            // The large y part matters for the rotations: it turns about y, which moves the
            // forward direction. A turn about z alone would leave that direction unchanged and
            // show no swing.
            p.strength = {0.5f, 20.0f, 0.5f};
        });
        const Vector3 start = c.read(*button->transform());
        float swing = 0.0f;
        for (int i = 0; i < 10; ++i) {
            Frame();
            // The peak has to be caught on the way, because by the tenth frame the value is back
            // at the start.
            swing = std::max(swing, Vector3::Distance(c.read(*button->transform()), start));
        }
        EXPECT_GT(swing, 0.01f);
        EXPECT_LT(Vector3::Distance(c.read(*button->transform()), start), 1e-3f);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(punch->GetStartValue(), engine::Boxed(0));
        // The fixture's counter runs on across the loop, and each kind expects exactly 1.
        completed = 0;
    }
}

TEST_F(PunchProviderTest, StoppingPutsBackPositionRotationAndScale)
{
    engine::GameObject* root = engine::GameObject::Create("Card");
    root->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    root->transform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    root->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* punch = Add<PunchProvider>([root](PunchProvider& p) {
        // The root is another object than the provider's own, so the swing and the restore both
        // have to reach the root.
        p.settings.root = root->transform();
        p.typeShake = TypePunch::Scale;
        p.isRandom = true;
    });
    // Three of ten frames, so the punch is stopped in mid swing and the restored scale cannot come
    // from the punch having ended by itself.
    Frames(3);
    EXPECT_NE(root->transform()->localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    punch->SetEnabled(false);
    EXPECT_EQ(root->transform()->localPosition(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_LT(Vector3::Distance(root->transform()->localEulerAngles(), {0.0f, 0.0f, 30.0f}), 1e-3f);
    EXPECT_EQ(root->transform()->localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(PunchProviderTest, DefaultsAreThoseTemplatesStartFrom)
{
    engine::GameObject* object = engine::GameObject::Create("Button");
    object->SetActive(false);
    const auto* punch = object->AddComponent<PunchProvider>();
    EXPECT_EQ(punch->typeShake, TypePunch::Position);
    EXPECT_FALSE(punch->isRandom);
    EXPECT_EQ(punch->strength, Vector3::one);
    EXPECT_EQ(punch->vibrato, 10);
    EXPECT_EQ(punch->elasticity, 1.0f);
    EXPECT_FALSE(punch->snapping);
}

TEST_F(PunchProviderTest, ASnappingPositionPunchKeepsToWholeNumbers)
{
    engine::GameObject* button = engine::GameObject::Create("Button");
    // The resting position is whole too, so whole offsets keep the sum whole. The fractional
    // strength below would show through if it were not rounded.
    button->transform()->SetLocalPosition({2.0f, 3.0f, 0.0f});
    Add<PunchProvider>(button, [](PunchProvider& p) {
        p.strength = {5.5f, -7.3f, 0.0f};
        p.snapping = true;
    });
    ExpectWholeNumbersWhileMoving(*button->transform(), 9);
}

TEST_F(PunchProviderTest, ElasticitySetsHowFarTheSwingsGoPastTheStart)
{
    for (const float elasticity : {0.0f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        engine::GameObject* button = engine::GameObject::Create("Button");
        button->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
        Add<PunchProvider>(button, [elasticity](PunchProvider& p) {
            // One second is fifty frames, enough samples to catch the peaks of the swings on both
            // sides.
            p.settings.duration = 1.0f;
            p.strength = {4.0f, 0.0f, 0.0f};
            p.elasticity = elasticity;
        });
        float lowest = 2.0f;
        float highest = 2.0f;
        for (int i = 0; i < 50; ++i) {
            Frame();
            lowest = std::min(lowest, button->transform()->localPosition().x);
            highest = std::max(highest, button->transform()->localPosition().x);
        }
        // From a rest at 2 with strength 4 the full reach is 6, so passing 4 means more than half
        // of it was covered.
        EXPECT_GT(highest, 4.0f); // towards the punch
        if (elasticity == 0.0f) {
            EXPECT_GE(lowest, 2.0f - 1e-4f); // only between the punch and the start
        } else {
            // Below 0 is more than 2 past the start, on the side away from the punch.
            EXPECT_LT(lowest, 0.0f); // a full swing to the other side
        }
        EXPECT_LT(std::fabs(button->transform()->localPosition().x - 2.0f), 1e-4f);
    }
}

} // namespace
