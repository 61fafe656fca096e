/*
 * Checks that the ironSource binding, spawned with default settings, reports itself inactive, and
 * that a start-up request leaves it uninitialised while still running the completion callback.
 */
#include "sdk/Managers/Ads/IronSource/IronSourceNetworkManager.h"

#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/SO/SdkSettings.h"
#include "tests/sdk/sdk_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lanesplit::testing::Spawn;

class IronSourceNetworkManagerTest : public lanesplit::testing::SdkTest { };

TEST_F(IronSourceNetworkManagerTest, ItsStartUpFailsAndCallsTheCallbackInsideTheRequest)
{
    Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>());
    Spawn<MainThreadExecutor>("MainThreadExecutor");
    auto* ironSource = Spawn<IronSourceNetworkManager>("IronSourceNetworkManager");
    EXPECT_EQ(ironSource->NetworkName(), "ironSource");
    EXPECT_FALSE(ironSource->IsActive());
    EXPECT_FLOAT_EQ(ironSource->GetAdaptiveBannerHeight(320), 50.0f);
    int completions = 0;
    ironSource->Initialize([&completions] { ++completions; });
    EXPECT_EQ(ironSource->IsInitialized(), false);
    // No frame has run since the request, so a count of one means the callback ran before
    // Initialize returned, not from a queue.
    EXPECT_EQ(completions, 1);
    // Nothing else runs it later.
    Frames(3);
    EXPECT_EQ(completions, 1);
    // Asking again without a callback is accepted and leaves the result at false.
    ironSource->Initialize();
    EXPECT_EQ(ironSource->IsInitialized(), false);
}

} // namespace
