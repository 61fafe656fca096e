/*
 * Checks a network manager that builds no units and fails its start-up. Build spawns the settings,
 * the main-thread executor and then the manager; the test reads its empty state, initializes it
 * twice and asks for an ad in between. Answers are counted frame by frame, because they come on a
 * later drain and not inside the call.
 */
#include "sdk/Managers/Ads/Admob/AdmobNetworkManager.h"

#include "sdk/Data/AdsManagerCallbacks.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/SO/SdkSettings.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using lanesplit::testing::Spawn;
using Mavik::Data::AdUnitConfig;
using Mavik::Data::AdUnitType;

class AdmobNetworkManagerTest : public lanesplit::testing::SdkTest {
protected:
    AdmobNetworkManager* Build()
    {
        // Units configured for this network are not built: it serves no ads here.
        SdkSettings settings;
        // The unit carries the name that the test looks up, so a null result there means that
        // nothing was built, not that the name was unknown.
        AdUnitConfig inter;
        inter.Name = "inter";
        inter.AdUnitIdAndroid = "inter-id";
        inter.Type = AdUnitType::Interstitial;
        settings.ADMOB_AD_UNIT = {inter};
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
        Spawn<MainThreadExecutor>("MainThreadExecutor");
        return Spawn<AdmobNetworkManager>("AdmobNetworkManager");
    }
};

TEST_F(AdmobNetworkManagerTest, ItsStartUpFailsAtOnceAndItHoldsNoUnits)
{
    AdmobNetworkManager* admob = Build();
    EXPECT_EQ(admob->NetworkName(), "Admob");
    EXPECT_FALSE(admob->IsActive());
    EXPECT_EQ(admob->GetInterstitialByName("inter"), nullptr);
    EXPECT_TRUE(admob->nativeAdList.empty());
    EXPECT_FLOAT_EQ(admob->GetAdaptiveBannerHeight(320), 0.1f);

    // Counts over both Initialize calls: 1 after the first drained frame and 2 after the repeated
    // call, so a failed start-up still answers whoever asks again.
    int completions = 0;
    admob->Initialize([&completions] { ++completions; });
    EXPECT_EQ(admob->IsInitialized(), false);
    EXPECT_EQ(completions, 0); // on the next drain
    Frame();
    EXPECT_EQ(completions, 1);
    // A request on the failed network is answered without any ad.
    std::vector<Mavik::Data::AdShowStatus> outcomes;
    admob->ShowInterstitial("win_ui", "inter", 0.0f, 0.0f,
        [&outcomes](Mavik::Data::AdShowStatus status) { outcomes.push_back(status); });
    Frames(2);
    EXPECT_THAT(outcomes, ::testing::ElementsAre(Mavik::Data::AdShowStatus::SdkNotInit));
    // Asked again, it fails again.
    admob->Initialize([&completions] { ++completions; });
    Frame();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(admob->IsInitialized(), false);
}

} // namespace
