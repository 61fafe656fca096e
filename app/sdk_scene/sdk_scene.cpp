/*
 * Builds a scene of SDK services wired to one another, and gives scripts three verbs to load
 * scenes, request adverts and set the simulated network state. RegisterSdkScene only lists the
 * builder; the objects come into being when the scene is built. Each verb is a pair: the Check
 * function sees the words while the script is parsed and judges their form, and the Run function
 * meets the live game. Whatever depends on the moment, such as the ads facade being there, is
 * therefore tested in Run.
 */
#include "app/sdk_scene/sdk_scene.h"

#include "app/script_runner.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/text.h"
#include "engine/graphics/camera.h"
#include "engine/net/network.h"
#include "sdk/Data/AdUnitConfig.h"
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
#include "sdk/SO/RemoteConfigDefaultSettings.h"
#include "sdk/SO/SdkSettings.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lanesplit {
namespace {

using engine::GameObject;
using Mavik::Data::AdNetwork;
using Mavik::Data::AdShowStatus;
using Mavik::Data::AdUnitConfig;
using Mavik::Data::AdUnitSize;
using Mavik::Data::AdUnitType;

AdUnitConfig Unit(std::string name, AdUnitType type, AdUnitSize size = AdUnitSize::None)
{
    AdUnitConfig config;
    // The name doubles as the Android unit id. It is copied here before the next line moves it
    // away; the other way round the id could end up empty.
    config.AdUnitIdAndroid = name;
    config.Name = std::move(name);
    config.Type = type;
    config.Size = size;
    config.IsPreload = true;
    return config;
}

// The shipped settings, with every format served by the live network and one unit of each.
std::shared_ptr<const SdkSettings> SceneSettings()
{
    // Works on a copy, so the shipped settings keep their own networks and units.
    auto settings = std::make_shared<SdkSettings>(*SdkSettings::LoadShipped());
    settings->BANNER_NETWORK = AdNetwork::AppLovin;
    settings->INTERS_NETWORK = AdNetwork::AppLovin;
    settings->REWARD_NETWORK = AdNetwork::AppLovin;
    settings->OPENAD_NETWORK = AdNetwork::AppLovin;
    settings->AD_AUTO_PRELOAD_ENABLE = true;
    settings->APPLOVIN_AD_UNIT = {Unit("sdk_banner", AdUnitType::Banner, AdUnitSize::Banner),
        Unit("sdk_interstitial", AdUnitType::Interstitial), Unit("sdk_rewarded", AdUnitType::Reward),
        Unit("sdk_open", AdUnitType::OpenAd)};
    return settings;
}

// Makes an object of that name with a single T on it and passes the remaining arguments to T. The
// object is created active, so fields set through the returned pointer come too late for T's
// waking; the ads facade below is put together by hand for that reason.
template <typename T, typename... Args>
T* Spawn(std::string name, Args&&... args)
{
    return GameObject::Create(std::move(name))->AddComponent<T>(std::forward<Args>(args)...);
}

void BuildSdkScene(engine::Scene& /*scene*/)
{
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* view = camera->AddComponent<engine::Camera>();
    view->SetClearFlags(engine::CameraClearFlags::SolidColor);
    view->SetBackgroundColor(engine::Color(0.10f, 0.12f, 0.18f, 1.0f));

    // The data service wakes first: every other service reads the settings through it.
    Spawn<DataSdkManager>("DataSdkManager", SceneSettings());
    Spawn<MainThreadExecutor>("MainThreadExecutor");
    // The analytics managers share one object. The Firebase one is kept in a variable because the
    // remote config manager needs the same instance further down.
    auto* analytics = Spawn<AnalyticsManager>("AnalyticsManager");
    auto* firebase = analytics->gameObject()->AddComponent<FirebaseManager>();
    analytics->firebaseManager = firebase;
    analytics->appsflyerManager = analytics->gameObject()->AddComponent<AppsflyerManager>();

    // The facade chooses its managers when it wakes: its object is activated once they are set.
    GameObject* adsObject = GameObject::Create("AdsManager");
    // Switched off before the first component is added; the facade would otherwise wake with its
    // three manager fields still unset.
    adsObject->SetActive(false);
    auto* admob = adsObject->AddComponent<AdmobNetworkManager>();
    auto* max = adsObject->AddComponent<MaxNetworkManager>();
    auto* ironSource = adsObject->AddComponent<IronSourceNetworkManager>();
    auto* ads = adsObject->AddComponent<AdsManager>();
    ads->_admobManager = admob;
    ads->_maxManager = max;
    ads->_ironSourceManager = ironSource;
    adsObject->SetActive(true);

    auto* remoteConfig
        = Spawn<RemoteConfigManager>("RemoteConfigManager", RemoteConfigDefaultSettings::LoadShipped());
    remoteConfig->firebaseManager = firebase;

    // Comes last, when the services made above exist to be handed over. Its fields are filled
    // after it is spawned, so it cannot count on them while it wakes.
    auto* root = Spawn<MavikSDK>("MavikSDK");
    root->_analyticsManager = analytics;
    root->_adsManager = ads;
    root->_appTrackingManager = Spawn<AppTrackingManager>("AppTrackingManager");
    root->_googleUmpManager = Spawn<GoogleUmpManager>("GoogleUmpManager");
    root->_remoteConfigManager = remoteConfig;
    root->_facebookManager = Spawn<FacebookManager>("FacebookManager");
    root->_tiktokManager = Spawn<TiktokManager>("TiktokManager");
}

bool CheckScene(const std::vector<std::string>& args, std::string& error)
{
    // Only the number of words is judged here; a wrong name passes and is refused by RunScene,
    // which asks the build list.
    if (args.size() != 1) {
        error = "scene needs one scene name";
        return false;
    }
    return true;
}

bool RunScene(const std::vector<std::string>& args, std::string& error)
{
    if (engine::SceneManager::GetBuildIndexByName(args[0]) < 0) {
        error = "no scene named '" + args[0] + "'";
        return false;
    }
    engine::SceneManager::LoadScene(args[0]);
    return true;
}

bool CheckAdvert(const std::vector<std::string>& args, std::string& error)
{
    if (args.size() != 2 || (args[0] != "rewarded" && args[0] != "interstitial")) {
        error = "advert needs a kind (rewarded or interstitial) and a placement";
        return false;
    }
    return true;
}

bool RunAdvert(const std::vector<std::string>& args, std::string& error)
{
    if (AdsManager::Instance() == nullptr) {
        error = "advert needs the ads facade: load the scene '" + std::string(kSdkSceneName) + "' first";
        return false;
    }
    // The answer may come after this function has returned, so both callbacks hold their own copy
    // of the placement. True means only that the advert was asked for: a refused advert does not
    // fail the script, and its status is found in the log.
    const std::string placement = args[1];
    if (args[0] == "rewarded") {
        // As every rewarded request of the game: with the interstitial backup.
        AdsManager::ShowRewarded(
            placement,
            [placement](AdShowStatus status, bool earned) {
                engine::Debug::Log("advert: rewarded '" + placement + "' answered "
                    + std::string(engine::EnumName(status)) + ", reward earned "
                    + std::string(engine::BoolToString(earned)));
            },
            true);
    } else {
        AdsManager::ShowInterstitial(placement, nullptr, 0.0f, [placement](AdShowStatus status) {
            engine::Debug::Log(
                "advert: interstitial '" + placement + "' answered " + std::string(engine::EnumName(status)));
        });
    }
    return true;
}

// Both functions below go by this table, but the message in CheckReachability spells the names
// out, so a new row needs a change there too.
const std::pair<const char*, engine::NetworkReachability> kReachabilities[] = {
    {"lan", engine::NetworkReachability::ReachableViaLocalAreaNetwork},
    {"carrier", engine::NetworkReachability::ReachableViaCarrierDataNetwork},
    {"none", engine::NetworkReachability::NotReachable},
};

bool CheckReachability(const std::vector<std::string>& args, std::string& error)
{
    if (args.size() == 1) {
        for (const auto& [name, value] : kReachabilities) {
            if (args[0] == name) {
                return true;
            }
        }
    }
    error = "reachability needs one of lan, carrier, none";
    return false;
}

bool RunReachability(const std::vector<std::string>& args, std::string& /*error*/)
{
    for (const auto& [name, value] : kReachabilities) {
        // No match is not reported, since CheckReachability has let only names from the table
        // through.
        if (args[0] == name) {
            engine::GetOrAddSubsystem<engine::net::Network>()->SetSimulatedReachability(value);
        }
    }
    return true;
}

} // namespace

void RegisterSdkScene()
{
    // Has to happen before a script's 'scene' command runs, or RunScene finds no scene of that
    // name.
    engine::SceneManager::AddToBuild(kSdkSceneName, BuildSdkScene);
}

// Call it before the script is parsed, because Parse refuses verbs it does not know yet.
void AddSdkSceneCommands(ScriptRunner& script)
{
    script.AddVerb("scene", CheckScene, RunScene);
    script.AddVerb("advert", CheckAdvert, RunAdvert);
    script.AddVerb("reachability", CheckReachability, RunReachability);
}

} // namespace lanesplit
