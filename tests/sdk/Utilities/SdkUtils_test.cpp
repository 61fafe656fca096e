/*
 * Checks how SdkUtils reports network reachability, both as a yes or no and as text. The test
 * first asks in the offline state it starts in, then overrides the engine's reachability once for
 * each row of a table.
 */
#include "sdk/Utilities/SdkUtils.h"

#include "engine/core/application.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using engine::NetworkReachability;

class SdkUtilsTest : public lanesplit::testing::SdkTest { };

TEST_F(SdkUtilsTest, ReachabilityByKind)
{
    // Tests run offline: no network.
    EXPECT_FALSE(SdkUtils::IsNetworkReachable());
    EXPECT_EQ(SdkUtils::GetInternetString(), "NotConnect");

    struct Case {
        NetworkReachability reachability;
        bool reachable;
        std::string_view text;
    };
    for (const Case& c : std::vector<Case>{{NetworkReachability::ReachableViaLocalAreaNetwork, true, "Wifi"},
             {NetworkReachability::ReachableViaCarrierDataNetwork, true, "Carrier"},
             {NetworkReachability::NotReachable, false, "NotConnect"}}) {
        // The lambda holds a copy of the enum, not a reference to c, because ApplicationState
        // keeps it after this pass of the loop ends.
        engine::GetOrAddSubsystem<engine::ApplicationState>()->reachability
            = [r = c.reachability] { return r; };
        EXPECT_EQ(SdkUtils::IsNetworkReachable(), c.reachable) << c.text;
        EXPECT_EQ(SdkUtils::GetInternetString(), c.text);
    }
}

} // namespace
