#include "tests/sdk/sdk_fixture.h"

#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/Analytics/FacebookManager.h"
#include "sdk/Managers/Analytics/TiktokManager.h"
#include "sdk/Managers/AppTrackingManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/GoogleUmpManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/Managers/MavikSDK.h"
#include "sdk/Managers/RemoteConfigManager.h"

namespace lanesplit::testing {

SdkScene SdkScene::Build(const SdkSettings& settings)
{
    SdkScene scene;
    scene.data = Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
    scene.executor = Spawn<MainThreadExecutor>("MainThreadExecutor");
    scene.analytics = Spawn<AnalyticsManager>("AnalyticsManager");
    scene.ads = Spawn<AdsManager>("AdsManager");
    scene.tracking = Spawn<AppTrackingManager>("AppTrackingManager");
    scene.consent = Spawn<GoogleUmpManager>("GoogleUmpManager");
    scene.remoteConfig = Spawn<RemoteConfigManager>("RemoteConfigManager");
    scene.facebook = Spawn<FacebookManager>("FacebookManager");
    scene.tiktok = Spawn<TiktokManager>("TiktokManager");
    scene.root = Spawn<MavikSDK>("MavikSDK");
    scene.root->_analyticsManager = scene.analytics;
    scene.root->_adsManager = scene.ads;
    scene.root->_appTrackingManager = scene.tracking;
    scene.root->_googleUmpManager = scene.consent;
    scene.root->_remoteConfigManager = scene.remoteConfig;
    scene.root->_facebookManager = scene.facebook;
    scene.root->_tiktokManager = scene.tiktok;
    return scene;
}

} // namespace lanesplit::testing
