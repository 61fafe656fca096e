/*
 * Checks the values a fresh TweenSettings holds and how Clone() treats them. Clone() gives the
 * copy its own plain values, so changing one there does not reach the source, while curve and
 * eventCompleted are shared pointers that end up naming the same objects in both. The second test
 * therefore compares the curve by pointer and proves the shared event by adding a listener on one
 * side and invoking on the other.
 */
#include "uikit/Animation/Provider/TweenSettings.h"

#include "engine/core/game_object.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Plintra::TweenSettings;

class TweenSettingsTest : public lanesplit::testing::HeadlessTest { };

TEST_F(TweenSettingsTest, DefaultsAreThoseAuthoredTemplatesStartFrom)
{
    const TweenSettings settings;
    EXPECT_FALSE(settings.root);
    EXPECT_TRUE(settings.playOnEnable);
    EXPECT_TRUE(settings.setAutoKill);
    EXPECT_FALSE(settings.isPlayBackwards);
    EXPECT_EQ(settings.delay, 0.0f);
    EXPECT_EQ(settings.duration, 1.0f);
    EXPECT_EQ(settings.loopcount, 0);
    EXPECT_EQ(settings.loopType, engine::tween::LoopType::Restart);
    EXPECT_EQ(settings.typeAnim, TweenSettings::TypeAnim::Ease);
    EXPECT_EQ(settings.ease, engine::tween::Ease::Linear);
    EXPECT_EQ(settings.curve, nullptr);
    EXPECT_EQ(settings.updateType, engine::tween::UpdateType::Normal);
    EXPECT_FALSE(settings.useUnscaledTime);
    EXPECT_EQ(settings.eventCompleted, nullptr);
}

TEST_F(TweenSettingsTest, CloneCopiesValuesAndSharesCurveAndEvent)
{
    // The values set below differ from the defaults pinned above, so a field that Clone() left out
    // would show up as its default. The curve and the event start as null and have to be created
    // here, since two null pointers would compare equal and prove nothing about sharing.
    TweenSettings settings;
    settings.root = engine::GameObject::Create("Root")->transform();
    settings.playOnEnable = false;
    settings.delay = 0.25f;
    settings.duration = 3.0f;
    settings.loopcount = -1;
    settings.loopType = engine::tween::LoopType::Yoyo;
    settings.typeAnim = TweenSettings::TypeAnim::Curve;
    settings.ease = engine::tween::Ease::OutBack;
    settings.curve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1));
    settings.updateType = engine::tween::UpdateType::Late;
    settings.useUnscaledTime = true;
    settings.eventCompleted = std::make_shared<engine::Event<>>();

    TweenSettings copy = settings.Clone();
    EXPECT_EQ(copy.root, settings.root);
    EXPECT_FALSE(copy.playOnEnable);
    EXPECT_EQ(copy.delay, 0.25f);
    EXPECT_EQ(copy.duration, 3.0f);
    EXPECT_EQ(copy.loopcount, -1);
    EXPECT_EQ(copy.loopType, engine::tween::LoopType::Yoyo);
    EXPECT_EQ(copy.typeAnim, TweenSettings::TypeAnim::Curve);
    EXPECT_EQ(copy.ease, engine::tween::Ease::OutBack);
    EXPECT_EQ(copy.updateType, engine::tween::UpdateType::Late);
    EXPECT_TRUE(copy.useUnscaledTime);
    // This compares addresses: a second curve with equal keys would fail.
    EXPECT_EQ(copy.curve, settings.curve);

    // A listener added through the copy is heard through the original.
    int heard = 0;
    copy.eventCompleted->Add([&heard] { ++heard; });
    settings.eventCompleted->Invoke();
    EXPECT_EQ(heard, 1);
    // Changing a value of the copy leaves the original alone.
    copy.duration = 9.0f;
    EXPECT_EQ(settings.duration, 3.0f);
}

} // namespace
