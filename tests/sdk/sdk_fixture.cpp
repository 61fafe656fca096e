/*
 * Builds the SDK objects that tests run against and reads back what reached the analytics service.
 * AdsObjects::Spawn assembles the ads part under one inactive object; SdkScene::Build calls it
 * among the other services and links the results to the root. The analytics readers share one
 * path: AnalyticsCalls copies the service's JSON lines, and SentEvents and LastSent parse that
 * copy.
 */
#include "tests/sdk/sdk_fixture.h"

#include "engine/core/rect_transform.h"
#include "engine/io/data_folder.h"
#include "engine/io/json.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "platform/analytics/analytics.h"
#include "sdk/Components/AdBreak.h"
#include "sdk/Components/BannerBackground.h"
#include "sdk/Components/BannerCollapsiable.h"
#include "sdk/Managers/Ads/Admob/AdmobNetworkManager.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/Ads/IronSource/IronSourceNetworkManager.h"
#include "sdk/Managers/Ads/MAX/MaxNetworkManager.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/Analytics/AppsflyerManager.h"
#include "sdk/Managers/Analytics/FacebookManager.h"
#include "sdk/Managers/Analytics/FirebaseManager.h"
#include "sdk/Managers/Analytics/TiktokManager.h"
#include "sdk/Managers/AppTrackingManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/GoogleUmpManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/Managers/MavikSDK.h"
#include "sdk/Managers/RemoteConfigManager.h"

#include <fstream>

namespace lanesplit::testing {

// Opening the stream truncates, so a second call for the same file replaces its text. Binary mode
// keeps the bytes as given, and the folder is made first because ofstream creates no directories.
void SdkTest::WriteSim(std::string_view file, std::string_view text)
{
    const std::filesystem::path sim = engine::io::DataFolder() / "sim";
    std::filesystem::create_directories(sim);
    std::ofstream(sim / file, std::ios::binary) << text;
}

std::vector<std::string> SdkTest::AnalyticsCalls(std::string_view call)
{
    std::vector<std::string> lines
        = engine::GetOrAddSubsystem<platform::analytics::AnalyticsService>()->lines();
    if (!call.empty()) {
        // The prefix ends with the closing quote, so "Log" does not match a "LogEvent" line. This
        // is a plain text match: it holds only while "call" is the first key of a line and is
        // written without spaces.
        const std::string prefix = R"({"call":")" + std::string(call) + '"';
        std::erase_if(lines, [&prefix](const std::string& line) { return !line.starts_with(prefix); });
    }
    return lines;
}

std::vector<std::string> SdkTest::SentEvents()
{
    std::vector<std::string> names;
    for (const std::string& line : AnalyticsCalls()) {
        // A line that does not parse is skipped, while a LogEvent without a name still adds an
        // empty string.
        const std::optional<engine::io::JsonTree> call = engine::io::TryParseJson(line);
        if (call && call->value("call", "") == "LogEvent") {
            names.push_back(call->value("name", ""));
        }
    }
    return names;
}

std::string SdkTest::LastSent(std::string_view eventName)
{
    std::string last;
    for (const std::string& line : AnalyticsCalls()) {
        const std::optional<engine::io::JsonTree> call = engine::io::TryParseJson(line);
        if (call && call->value("call", "") == "LogEvent" && call->value("name", "") == eventName) {
            // Each later match overwrites the earlier one, so after events A, B, A the second A
            // line is returned, as raw JSON and not just the name.
            last = line;
        }
    }
    return last;
}

AdsObjects AdsObjects::Spawn()
{
    AdsObjects objects;
    engine::GameObject* object = engine::GameObject::Create("AdsManager");
    // Kept inactive until the wiring is done, because components woken earlier would find null
    // references.
    object->SetActive(false);
    objects.admob = object->AddComponent<AdmobNetworkManager>();
    objects.max = object->AddComponent<MaxNetworkManager>();
    objects.ironSource = object->AddComponent<IronSourceNetworkManager>();
    objects.ads = object->AddComponent<AdsManager>();
    objects.ads->_admobManager = objects.admob;
    objects.ads->_maxManager = objects.max;
    objects.ads->_ironSourceManager = objects.ironSource;
    // Parents the new object before returning it, so the components the caller adds join a
    // hierarchy that is still inactive. RectTransform goes on first, and transform() is read after
    // it.
    const auto child = [](engine::Transform* parent, const char* name) {
        engine::GameObject* made = engine::GameObject::Create(name);
        made->AddComponent<engine::RectTransform>();
        made->transform()->SetParent(parent, false);
        return made;
    };
    engine::GameObject* coverObject = child(object->transform(), "BannerBackground");
    objects.cover = coverObject->AddComponent<BannerBackground>();
    objects.cover->_canvasUI = coverObject->AddComponent<engine::Canvas>();
    engine::GameObject* band = child(coverObject->transform(), "Band");
    objects.cover->_bannerBackground = band->AddComponent<engine::Image>();
    // Relies on the RectTransform that child() added; for any other kind of transform the cast
    // would yield null.
    objects.cover->_rectBackground = dynamic_cast<engine::RectTransform*>(band->transform());
    engine::GameObject* collapsibleObject = child(object->transform(), "BannerCollapsiable");
    objects.collapsible = collapsibleObject->AddComponent<BannerCollapsiable>();
    engine::GameObject* panel = child(collapsibleObject->transform(), "Panel");
    objects.collapsible->_bannerBg = panel->AddComponent<engine::Image>();
    engine::GameObject* close = child(panel->transform(), "Close");
    objects.collapsible->_closeButton = close->AddComponent<engine::Button>();
    objects.collapsible->_closeImage = close->AddComponent<engine::Image>();
    objects.collapsible->_adIconImage = child(panel->transform(), "AdIcon")->AddComponent<engine::Image>();
    objects.adBreak = child(object->transform(), "AdBreak")->AddComponent<AdBreak>();
    objects.ads->_bannerBackgroundCover = objects.cover;
    objects.ads->_bannerCollapsible = objects.collapsible;
    objects.ads->_adBreak = objects.adBreak;
    object->SetActive(true);
    return objects;
}

SdkScene SdkScene::Build(const SdkSettings& settings, const RemoteConfigDefaultSettings& remoteDefaults)
{
    SdkScene scene;
    // The settings are copied into shared ownership, since the argument may be a temporary, as the
    // default {} is.
    scene.data = Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
    scene.executor = Spawn<MainThreadExecutor>("MainThreadExecutor");
    scene.analytics = Spawn<AnalyticsManager>("AnalyticsManager");
    scene.firebase = scene.analytics->gameObject()->AddComponent<FirebaseManager>();
    scene.appsflyer = scene.analytics->gameObject()->AddComponent<AppsflyerManager>();
    scene.analytics->firebaseManager = scene.firebase;
    scene.analytics->appsflyerManager = scene.appsflyer;
    // Only the facade and the three network managers are carried into the scene; the widgets stay
    // reachable through the AdsManager fields that Spawn set.
    const AdsObjects ads = AdsObjects::Spawn();
    scene.ads = ads.ads;
    scene.admob = ads.admob;
    scene.max = ads.max;
    scene.ironSource = ads.ironSource;
    scene.tracking = Spawn<AppTrackingManager>("AppTrackingManager");
    scene.consent = Spawn<GoogleUmpManager>("GoogleUmpManager");
    scene.remoteConfig = Spawn<RemoteConfigManager>(
        "RemoteConfigManager", std::make_shared<const RemoteConfigDefaultSettings>(remoteDefaults));
    scene.remoteConfig->firebaseManager = scene.firebase;
    scene.facebook = Spawn<FacebookManager>("FacebookManager");
    scene.tiktok = Spawn<TiktokManager>("TiktokManager");
    scene.root = Spawn<MavikSDK>("MavikSDK");
    // These references are filled in after the component exists. No frame runs inside Build, so
    // the first frame a test runs afterwards finds them all set.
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
