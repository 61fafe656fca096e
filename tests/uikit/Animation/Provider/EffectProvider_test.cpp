/*
 * Drives a particle system from a boolean value and checks when the effect starts and stops and,
 * with isSetActive, when its object is switched on and off.
 */
#include "uikit/Animation/Provider/EffectProvider.h"

#include "engine/particles/particle_system.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

namespace {

using Plintra::EffectProvider;

class EffectProviderTest : public lanesplit::testing::ProviderTest {
protected:
    engine::ParticleSystem* NewSparks()
    {
        return engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    }
};

TEST_F(EffectProviderTest, StartsTheEffectAtTheFirstStepAboveZero)
{
    engine::ParticleSystem* sparks = NewSparks();
    // The effect must be running beforehand, or the next check could not show that adding the
    // provider stops it.
    ASSERT_TRUE(sparks->isPlaying()); // plays on awake
    auto* effect = Add<EffectProvider>([sparks](EffectProvider& p) {
        p.particleSystem = sparks;
        p.to = true;
    });
    EXPECT_FALSE(sparks->isPlaying());
    // One frame lifts the value just above zero, which is enough to start the effect long before
    // the value reaches its end.
    Frame();
    EXPECT_TRUE(sparks->isPlaying());
    effect->Stop();
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_TRUE(sparks->gameObject()->activeSelf());
    EXPECT_EQ(effect->GetStartValue(), engine::Boxed(false));
}

TEST_F(EffectProviderTest, BothFalseNeverStartsIt)
{
    engine::ParticleSystem* sparks = NewSparks();
    // Neither from nor to is set here, so the value stays at zero; the run still lasts its full
    // length and completes once.
    Add<EffectProvider>([sparks](EffectProvider& p) { p.particleSystem = sparks; });
    Frames(12);
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_EQ(completed, 1);
}

TEST_F(EffectProviderTest, SetActiveSwitchesTheEffectOnWhileItRunsAndOffWhenStopped)
{
    engine::ParticleSystem* sparks = NewSparks();
    sparks->gameObject()->SetActive(false);
    auto* effect = Add<EffectProvider>([sparks](EffectProvider& p) {
        p.particleSystem = sparks;
        p.isSetActive = true;
        p.from = true;
        p.to = true;
    });
    Frame();
    EXPECT_TRUE(sparks->gameObject()->activeSelf());
    EXPECT_TRUE(sparks->isPlaying());
    // This deactivates the provider's object, not the sparks' own, so the sparks go inactive only
    // because the provider switches them off.
    effect->gameObject()->SetActive(false);
    EXPECT_FALSE(sparks->gameObject()->activeSelf());
}

} // namespace
