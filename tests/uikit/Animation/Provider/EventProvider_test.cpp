/*
 * An EventProvider carries a duration but has no tween, no start or end value and no playing
 * state.
 */
#include "uikit/Animation/Provider/EventProvider.h"

#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

namespace {

using Plintra::EventProvider;

class EventProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(EventProviderTest, LendsItsDurationButBuildsNoTweenAndNeverCompletes)
{
    auto* event = Add<EventProvider>([](EventProvider& p) { p.settings.duration = 1.5f; });
    EXPECT_FALSE(event->Tweener());
    EXPECT_FALSE(event->IsPlaying());
    EXPECT_EQ(event->GetDuration(), 1.5f);
    EXPECT_TRUE(event->GetStartValue().IsNull());
    EXPECT_TRUE(event->GetEndValue().IsNull());
    event->Play();
    // Play has no tween to start, so even a hundred frames bring no completion.
    Frames(100);
    EXPECT_EQ(completed, 0);
}

} // namespace
