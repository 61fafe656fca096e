/*
 * Checks that two back ends with no service to start, Facebook and the attribution one, report
 * failure within the call to Initialize itself. No frame is run before the callbacks are counted,
 * and nothing is logged.
 */
#include "sdk/Managers/Analytics/FacebookManager.h"

#include "sdk/Managers/Analytics/AppsflyerManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

namespace {

using lanesplit::testing::Spawn;
using ::testing::IsEmpty;

// The inactive back ends: Facebook and the attribution service.
class FacebookManagerTest : public lanesplit::testing::SdkTest {
protected:
    void Wake(const SdkSettings& settings)
    {
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
    }
};

TEST_F(FacebookManagerTest, TheInactiveBackEndsFailAtOnceAndRunTheirCallbacks)
{
    Wake(SdkSettings{});
    FacebookManager* facebook = Spawn<FacebookManager>("FacebookManager");
    int facebookDone = 0;
    facebook->Initialize([&facebookDone] { ++facebookDone; });
    EXPECT_EQ(facebook->IsInitialized(), false);
    EXPECT_EQ(facebookDone, 1);

    AppsflyerManager* appsflyer = Spawn<AppsflyerManager>("AppsflyerManager");
    int initialized = 0;
    int firstStart = 0;
    int secondStart = 0;
    // Two callbacks, one for the initialization and one for the start. Both must run although both
    // outcomes are false, or a caller waiting for either would wait for ever.
    appsflyer->Initialize([&initialized] { ++initialized; }, [&firstStart] { ++firstStart; });
    EXPECT_EQ(appsflyer->IsInitialized(), false);
    EXPECT_EQ(appsflyer->IsStarted(), false);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(firstStart, 1);
    // The start callback is replaced, not added; each runs once.
    appsflyer->Initialize(nullptr, [&secondStart] { ++secondStart; });
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(firstStart, 1);
    EXPECT_EQ(secondStart, 1);
    EXPECT_THAT(log().lines(), IsEmpty());
}

} // namespace
