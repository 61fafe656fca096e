/*
 * Checks the static TikTok and Facebook log calls by the lines they write. Revenue needs a
 * finished TikTok start-up and gives a warning without one, while the plain tracker lines need no
 * tracker object and depend on the switches in the settings. The settings service is therefore
 * woken first in each test, with the switches that test needs.
 */
#include "sdk/Managers/Analytics/TiktokManager.h"

#include "sdk/Managers/Analytics/FacebookManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <cstdint>

namespace {

using lanesplit::testing::Spawn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TiktokManagerTest : public lanesplit::testing::SdkTest {
protected:
    void Wake(const SdkSettings& settings)
    {
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
    }
    // Logging is on in both forms. The argument sets the other switch, the one under which the
    // replaced revenue values are tested.
    static SdkSettings TiktokLogging(bool debug)
    {
        SdkSettings settings;
        settings.TIKTOK_DEBUG_LOG_ENABLE = true;
        settings.TIKTOK_DEBUG_ENABLE = debug;
        return settings;
    }
};

TEST_F(TiktokManagerTest, TiktokRevenueBeforeItsStartUpIsOnlyAWarning)
{
    Wake(TiktokLogging(false));
    // Called once with no object in the scene and once with an object that has not been started.
    // Both give the same warning, and neither may fail.
    TiktokManager::LogAdRevenue({{"revenue", 0.5}});
    Spawn<TiktokManager>("TiktokManager");
    TiktokManager::LogAdRevenue({{"revenue", 0.5}});
    EXPECT_THAT(log().lines(),
        ElementsAre("[SDK]: TiktokManager: LogAdRevenue: SDK not initlized",
            "[SDK]: TiktokManager: LogAdRevenue: SDK not initlized"));
}

TEST_F(TiktokManagerTest, TiktokDebugTurnsAZeroRevenueIntoATokenOneInTheLine)
{
    Wake(TiktokLogging(true));
    TiktokManager* tiktok = Spawn<TiktokManager>("TiktokManager");
    int completions = 0;
    tiktok->Initialize([&completions] { ++completions; });
    // The start-up completes inside the call; no frame is needed.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tiktok->IsInitSuccess(), true);
    // Neither amount is above zero, so both are replaced: revenue 0.0 becomes 0.001 and value -3
    // becomes 1000. The currency passes through unchanged.
    SdkEventParams params{{"revenue", 0.0}, {"value", int64_t{-3}}, {"currency", "USD"}};
    TiktokManager::LogAdRevenue(params);
    const char* line = R"([SDK]: TiktokManager: LogAdRevenue: ad_revenue {"revenue": 0.001, "value": 1000, )"
                       R"("currency": "USD"})";
    EXPECT_THAT(log().lines(), ElementsAre(line));
    // The caller's parameters are the ones changed.
    EXPECT_EQ(params[0].second, engine::Boxed(0.001));
    EXPECT_EQ(params[1].second, engine::Boxed(int64_t{1000}));

    // Parameters that cannot be changed give the same line.
    log().Clear();
    // A const list cannot be written to, so the replaced amounts must live elsewhere: the line
    // shows 0.001 while the list still holds 0.0.
    const SdkEventParams fixed{{"revenue", 0.0}, {"value", int64_t{-3}}, {"currency", "USD"}};
    TiktokManager::LogAdRevenue(fixed);
    EXPECT_THAT(log().lines(), ElementsAre(line));
    EXPECT_EQ(fixed[0].second, engine::Boxed(0.0));

    log().Clear();
    tiktok->Initialize([&completions] { ++completions; });
    // The second call is answered with an error, but its callback runs all the same.
    EXPECT_EQ(completions, 2);
    EXPECT_THAT(log().lines(engine::LogType::Error),
        ElementsAre("[SDK]: TiktokManager: Tiktok was previously initialized"));
}

TEST_F(TiktokManagerTest, TrackerLinesFollowTheirSwitchesUnlessAlwaysLogged)
{
    Wake(SdkSettings{});
    TiktokManager::LogAdClick();
    TiktokManager::LogAdImpression();
    FacebookManager::LogDebug("quiet");
    EXPECT_THAT(log().lines(), IsEmpty());
    // The second argument writes the line whatever the switches say; with these same settings the
    // calls above wrote nothing.
    TiktokManager::LogWarning("loud", true);
    FacebookManager::LogWarning("loud too", true);
    EXPECT_THAT(log().lines(engine::LogType::Warning),
        ElementsAre("[SDK]: TiktokManager: loud", "[SDK]: FacebookManager: loud too"));

    Boot();
    SdkSettings verbose = TiktokLogging(false);
    // Each tracker has a switch of its own, so Facebook's has to be turned on beside TikTok's.
    verbose.FB_DEBUG_LOG_ENABLE = true;
    Wake(verbose);
    TiktokManager::LogAdClick();
    TiktokManager::LogLevelUp();
    FacebookManager::LogDebug("said");
    EXPECT_THAT(log().lines(engine::LogType::Log),
        ElementsAre("[SDK]: TiktokManager: LogAdClick", "[SDK]: TiktokManager: LogLevelUp",
            "[SDK]: FacebookManager: said"));
}

} // namespace
