/*
 * Runs the provider over three pairs of from and to, checking the target's active flag at the
 * start, after five frames, after ten, and once the provider is disabled.
 */
#include "uikit/Animation/Provider/ActiveStateProvider.h"

#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

namespace {

using Plintra::ActiveStateProvider;

class ActiveStateProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(ActiveStateProviderTest, TheObjectIsActiveExactlyWhileTheValueIsAboveZero)
{
    // In the second row the value falls from true to false: halfway it is still above zero, so the
    // object stays active until the end.
    const struct {
        bool from;
        bool to;
        bool initial;
        bool atStart;
        bool midway;
        bool atEnd;
    } cases[] = {
        {false, true, true, false, true, true},
        {true, false, false, true, true, false},
        {false, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        engine::GameObject* badge = engine::GameObject::Create("Badge");
        badge->SetActive(c.initial);
        auto* provider = Add<ActiveStateProvider>([&](ActiveStateProvider& p) {
            p.targetObject = badge;
            p.from = c.from;
            p.to = c.to;
        });
        EXPECT_EQ(provider->initialActive, c.initial);
        EXPECT_EQ(badge->activeSelf(), c.atStart);
        Frames(5);
        EXPECT_EQ(badge->activeSelf(), c.midway);
        Frames(5);
        EXPECT_EQ(badge->activeSelf(), c.atEnd);
        // Only the third row ends in a state other than its initial one, so it alone shows that
        // disabling puts the recorded state back.
        provider->SetEnabled(false);
        EXPECT_EQ(badge->activeSelf(), c.initial);
    }
}

} // namespace
