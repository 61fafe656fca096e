/*
 * Checks that a shake moves position, rotation or scale around a resting value and settles there
 * again. When stopped, it returns to the `to` value of a sibling provider of the matching kind if
 * the element has one, and otherwise to the value the root had. Tests with siblings add every
 * provider to an inactive object and activate it afterwards, so that the shake finds them on
 * enable. Other tests cover snapping and the fade-out, which is compared under a fixed random
 * seed.
 */
#include "uikit/Animation/Provider/ShakeProvider.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"
#include "uikit/Animation/Provider/PositionProvider.h"
#include "uikit/Animation/Provider/RotationProvider.h"
#include "uikit/Animation/Provider/ScaleProvider.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vector3;
using Plintra::ShakeProvider;
using Plintra::TypeShake;

class ShakeProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(ShakeProviderTest, ShakesAndDiesDownWhereItStarted)
{
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    icon->transform()->SetLocalPosition({4.0f, 0.0f, 0.0f});
    auto* shake = Add<ShakeProvider>(icon, [](ShakeProvider& p) { p.strength = {5.0f, 5.0f, 0.0f}; });
    EXPECT_EQ(shake->originalPosition, (Vector3{4.0f, 0.0f, 0.0f}));
    float furthest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frame();
        // The offset is tracked over the run, because the last frame alone shows just the resting
        // position.
        furthest
            = std::max(furthest, Vector3::Distance(icon->transform()->localPosition(), {4.0f, 0.0f, 0.0f}));
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LT(Vector3::Distance(icon->transform()->localPosition(), {4.0f, 0.0f, 0.0f}), 1e-4f);
    EXPECT_EQ(completed, 1);
    // A shake has no single start value to report, so it gives a null value, unlike the punch,
    // which gives a boxed 0.
    EXPECT_TRUE(shake->GetStartValue().IsNull());
}

TEST_F(ShakeProviderTest, AfterASiblingAnimationItReturnsToWhereThatEnds)
{
    // A scale provider on the same element: the shake restores its `to`, not the scale it found.
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    // Inactive until both providers are set up and the scale is written, so that enabling sees the
    // finished element.
    badge->SetActive(false);
    auto* scale = Add<Plintra::ScaleProvider>(badge, [](Plintra::ScaleProvider& p) {
        p.settings.playOnEnable = false;
        p.to = {1.5f, 1.5f, 1.5f};
    });
    auto* shake = Add<ShakeProvider>(badge, [](ShakeProvider& p) {
        p.typeShake = TypeShake::Scale;
        p.settings.playOnEnable = false;
    });
    // Differs from the sibling's `to` of 1.5, so the value found at the end tells which of the two
    // was restored.
    badge->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    badge->SetActive(true);
    EXPECT_EQ(shake->scaleProvider, scale);
    shake->Play();
    Frames(3);
    shake->SetEnabled(false);
    // The scale provider was never played. Its target is used all the same, so the badge lands at
    // 1.5 and not at 0.2.
    EXPECT_EQ(badge->transform()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));

    // Without one, the value the root had.
    engine::GameObject* gem = engine::GameObject::Create("Gem");
    gem->transform()->SetLocalEulerAngles({0.0f, 0.0f, 15.0f});
    auto* wobble = Add<ShakeProvider>(gem, [](ShakeProvider& p) {
        p.typeShake = TypeShake::Rotation;
        p.strength = {0.0f, 0.0f, 30.0f};
    });
    // There is no sibling on this object, so the shake falls back on the 15 degrees it found
    // there.
    EXPECT_EQ(wobble->positionProvider, nullptr);
    Frames(3);
    wobble->Stop();
    EXPECT_LT(Vector3::Distance(gem->transform()->localEulerAngles(), {0.0f, 0.0f, 15.0f}), 1e-3f);
}

TEST_F(ShakeProviderTest, DefaultsAreThoseTemplatesStartFrom)
{
    engine::GameObject* object = engine::GameObject::Create("Icon");
    // Keeps the component from being enabled, which would record the root's values over the
    // initial ones checked here.
    object->SetActive(false);
    const auto* shake = object->AddComponent<ShakeProvider>();
    EXPECT_EQ(shake->typeShake, TypeShake::Position);
    EXPECT_FALSE(shake->isRandom);
    EXPECT_EQ(shake->strength, Vector3::one);
    EXPECT_EQ(shake->vibrato, 10);
    EXPECT_EQ(shake->randomness, 90.0f);
    EXPECT_FALSE(shake->snapping);
    EXPECT_TRUE(shake->fadeOut);
    EXPECT_EQ(shake->originalPosition, Vector3::zero);
    EXPECT_EQ(shake->originalRotation, Vector3::zero);
    EXPECT_EQ(shake->originalScale, Vector3::one);
}

TEST_F(ShakeProviderTest, EachKindRecordsTheEndOfItsOwnSiblingAnimation)
{
    // Siblings of every kind on one element: each shake kind reads only its own.
    const struct {
        TypeShake type;
        Vector3 restored;
        Vector3 (*read)(const engine::Transform&);
    } cases[] = {
        {TypeShake::Position, {7.0f, 0.0f, 0.0f},
            [](const engine::Transform& t) { return t.localPosition(); }},
        {TypeShake::Rotation, {0.0f, 0.0f, 40.0f},
            [](const engine::Transform& t) { return t.localEulerAngles(); }},
        {TypeShake::Scale, {2.0f, 2.0f, 2.0f}, [](const engine::Transform& t) { return t.localScale(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        engine::GameObject* badge = engine::GameObject::Create("Badge");
        badge->SetActive(false);
        Add<Plintra::PositionProvider>(badge, [](Plintra::PositionProvider& p) {
            // The siblings must not play. The badge then rests at position zero, no rotation and
            // scale one, so a restored target can only have come from a sibling's settings.
            p.settings.playOnEnable = false;
            p.to = {7.0f, 0.0f, 0.0f};
        });
        Add<Plintra::RotationProvider>(badge, [](Plintra::RotationProvider& p) {
            p.settings.playOnEnable = false;
            p.to = {0.0f, 0.0f, 40.0f};
        });
        Add<Plintra::ScaleProvider>(badge, [](Plintra::ScaleProvider& p) {
            p.settings.playOnEnable = false;
            p.to = {2.0f, 2.0f, 2.0f};
        });
        auto* shake = Add<ShakeProvider>(badge, [&c](ShakeProvider& p) {
            p.typeShake = c.type;
            p.settings.playOnEnable = false;
        });
        badge->SetActive(true);
        // Played by hand after the activation, once the shake has had its enable and can know its
        // siblings.
        shake->Play();
        Frames(3);
        shake->Stop();
        EXPECT_LT(Vector3::Distance(c.read(*badge->transform()), c.restored), 1e-3f);
    }
}

TEST_F(ShakeProviderTest, ASnappingPositionShakeKeepsToWholeNumbers)
{
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    // A whole resting position, so that whole offsets give whole coordinates.
    icon->transform()->SetLocalPosition({4.0f, 2.0f, 0.0f});
    Add<ShakeProvider>(icon, [](ShakeProvider& p) {
        p.strength = {6.0f, 6.0f, 0.0f};
        p.snapping = true;
    });
    ExpectWholeNumbersWhileMoving(*icon->transform(), 9);
}

TEST_F(ShakeProviderTest, EveryKindDiesDownTowardsTheEndOnlyWithFadeOut)
{
    const struct {
        TypeShake type;
        Vector3 (*read)(const engine::Transform&);
    } kinds[] = {
        {TypeShake::Position, [](const engine::Transform& t) { return t.localPosition(); }},
        {TypeShake::Rotation, [](const engine::Transform& t) { return t.localRotation() * Vector3::up; }},
        {TypeShake::Scale, [](const engine::Transform& t) { return t.localScale(); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(engine::EnumName(kind.type));
        // Slot 0 holds the largest late swing with fade-out, slot 1 the one without.
        float late[2] = {};
        for (const bool fadeOut : {true, false}) {
            // Both runs begin from the same seed, so they draw the same random numbers and differ
            // only by the fade-out.
            engine::Random::InitState(3);
            engine::GameObject* icon = engine::GameObject::Create("Icon");
            const Vector3 rest = kind.read(*icon->transform());
            Add<ShakeProvider>(icon, [&kind, fadeOut](ShakeProvider& p) {
                p.typeShake = kind.type;
                p.settings.duration = 1.0f;
                // Rotation strength is in degrees: 40 moves the tip of the up vector by a distance
                // comparable with the 0.5 units used for position and scale.
                p.strength = kind.type == TypeShake::Rotation ? Vector3{0.0f, 0.0f, 40.0f}
                                                              : Vector3{0.5f, 0.5f, 0.0f};
                p.fadeOut = fadeOut;
            });
            // The swing in the last tenth of the shake.
            for (int i = 0; i < 49; ++i) {
                Frame();
                if (i >= 44) {
                    late[fadeOut ? 0 : 1] = std::max(
                        late[fadeOut ? 0 : 1], Vector3::Distance(kind.read(*icon->transform()), rest));
                }
            }
        }
        // The unfaded shake must still be swinging clearly, or the comparison below would be
        // between two values close to zero.
        EXPECT_GT(late[1], 0.05f);
        EXPECT_LT(late[0], late[1] / 2.0f);
    }
}

} // namespace
