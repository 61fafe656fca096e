/*
 * Starts the remote values once per run and answers typed reads of them. Initialize waits for the
 * Firebase manager, then OnFirebaseFinished chains defaults, fetch and activation, each step
 * started from the callback of the one before. Every end of that chain writes the shared status
 * first and then calls Complete, whose posted task reads it on the main thread. Awake has to run
 * before Initialize, because the table it builds is what the service is given as defaults. The
 * getters lean on the same status: until it is true they pass over the service and use the cache
 * or a default.
 */
#include "sdk/Managers/RemoteConfigManager.h"

#include "engine/core/text.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "sdk/Managers/Analytics/FirebaseManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/Patterns/SdkRunStatic.h"
#include "sdk/Utilities/SdkKeys.h"
#include "sdk/Utilities/SdkLogger.h"
#include "sdk/Utilities/SdkNumberUtils.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

using platform::TaskStatus;
using platform::remote_config::LastFetchStatus;
using platform::remote_config::RemoteConfig;

// Whether this run's start-up has begun: there is one per run.
struct StartupBegun {
    // Kept apart from the status, whose value is empty both before the start-up and while it runs
    // and so cannot tell a second Initialize that the first is still under way.
    bool value = false;
};

constexpr std::string_view kFailed = "RemoteConfig: Initialization failed. Reason: ";

// Any thread: the start-up ended. The completion runs on the main thread: the debug line, the
// callbacks, and after a success the "rc_" cache of every value the service lists.
void Complete()
{
    // The status is looked up inside the posted task because SdkRunStatic is for the main thread
    // only, while Complete may be called from the service's thread.
    MainThreadExecutor::Execute([] {
        InitializationStatus& status
            = SdkStaticStatus<RemoteConfigManager, InitializationStatus::Callbacks::Kept>::Get();
        // An empty optional compares unequal to true, so only a stored success counts.
        const bool succeeded = status.value() == true;
        if (DataSdkManager::Analytics::IsDebugLogEnabled()) {
            SdkLogger::Log(
                std::string("RemoteConfig: Initialization ") + (succeeded ? "succeeded" : "failed"));
        }
        // The callbacks run before the cache is written. A callback that calls a getter still sees
        // the new values, since the status is already true and Fetched asks the service first.
        status.Complete();
        if (!succeeded) {
            return;
        }
        if (const RemoteConfig* service = RemoteConfig::defaultInstance()) {
            // Each listed key overwrites its cached text. A key the service has stopped listing
            // keeps its old text, as nothing is removed here.
            for (const auto& [key, value] : service->allValues()) {
                engine::Preferences::SetString(SdkKeys::Prefs::ConvertKeyRemote(key), value);
            }
        }
    });
}

void Fail(InitializationStatus& status, std::string_view reason)
{
    SdkLogger::LogError(std::string(kFailed) + std::string(reason));
    // Set comes before Complete: the posted task reads the status, and would otherwise find it
    // empty and run the callbacks without an outcome.
    status.Set(false);
    Complete();
}

// Lets GetString answer from a default of another type: a Long or Double goes through the number
// conversion, a Boolean takes the engine's spelling.
std::string DefaultText(const RemoteConfigManager::DefaultValue& value)
{
    struct Visitor {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int64_t number) const { return SdkNumberUtils::ConvertNumberToString(number); }
        std::string operator()(double number) const { return SdkNumberUtils::ConvertNumberToString(number); }
        std::string operator()(bool flag) const { return std::string(engine::BoolToString(flag)); }
    };
    return std::visit(Visitor{}, value);
}

// A double default for GetLong: rounded half to even; nothing when it is no 64-bit integer.
std::optional<int64_t> RoundedToLong(double value)
{
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = engine::RoundToEven(value);
    // The upper bound is excluded because the largest int64_t, 9223372036854775807, has no exact
    // double and the next one up is already out of range; the lower bound is exact and allowed.
    // NaN passes both comparisons, so it needs the isfinite test. Casting a value outside the
    // range would be undefined behaviour.
    if (!std::isfinite(rounded) || rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0) {
        return std::nullopt;
    }
    return static_cast<int64_t>(rounded);
}

} // namespace

void RemoteConfigManager::Awake()
{
    SdkSingleton::Awake();
    if (!IsRegisteredInstance()) {
        return;
    }
    // Without an asset the table is empty and the getters fall through to the caller's default.
    // The table is a snapshot: assigning defaultValues after this has no effect on it.
    valDefaults_ = defaultValues ? BuildDefaults(*defaultValues) : std::map<std::string, DefaultValue>{};
}

std::map<std::string, RemoteConfigManager::DefaultValue> RemoteConfigManager::BuildDefaults(
    const RemoteConfigDefaultSettings& asset)
{
    std::map<std::string, DefaultValue> defaults;
    for (const RemoteParam& param : asset.remoteDefaults) {
        // Looks only at entries already stored. A first entry that did not parse does not hold its
        // key, so a later entry with the same key can still supply the default, without a warning.
        if (defaults.contains(param.key)) {
            SdkLogger::LogWarning("RemoteConfigManager: the remote default \"" + param.key
                + "\" is listed again; the first is kept");
            continue;
        }
        // Stays empty when the text does not parse or the type matches no case, and the entry is
        // then dropped below. For example type Long with "30" stores the int64_t 30, while Long
        // with "abc" stores nothing.
        std::optional<DefaultValue> value;
        switch (param.type) {
        case SdkRemoteParamType::String:
            value = param.value;
            break;
        case SdkRemoteParamType::Long:
            if (const std::optional<int64_t> number = engine::TryParseInt64(param.value)) {
                value = *number;
            }
            break;
        case SdkRemoteParamType::Double:
            if (const std::optional<double> number
                = engine::TryParseDouble(param.value, engine::NumberStyle::Any)) {
                value = *number;
            }
            break;
        case SdkRemoteParamType::Boolean:
            if (const std::optional<bool> flag = engine::TryParseBool(param.value)) {
                value = *flag;
            }
            break;
        }
        if (value) {
            defaults.emplace(param.key, std::move(*value));
        }
    }
    return defaults;
}

void RemoteConfigManager::Initialize(engine::Action<> onInitialized)
{
    InitializationStatus& status = Status::Get();
    // Added before the test for a running start-up, so a call made while one is under way has its
    // callback waiting in the event for Complete.
    status.event().Add(onInitialized);
    bool& begun = SdkRunStatic<RemoteConfigManager, StartupBegun>::Get().value;
    if (begun) {
        // One start-up per run: a later call only waits for it, or hears at once that it ended.
        if (status.value().has_value()) {
            onInitialized.Invoke();
        }
        return;
    }
    // Set before anything can fail, so a failed start-up is not tried again in the same run.
    begun = true;
    SdkLogger::Log("RemoteConfig: Initializing");
    FirebaseManager* firebase = firebaseManager.get();
    if (firebase == nullptr) {
        SdkLogger::LogError("RemoteConfigManager: firebaseManager is not set");
    }
    // A Firebase start-up that has already ended, well or badly, is taken up directly instead of
    // through its event. A missing manager goes the same way, and OnFirebaseFinished turns it into
    // a failure.
    if (firebase == nullptr || firebase->IsInitialized().has_value()) {
        OnFirebaseFinished();
        return;
    }
    firebase->OnInitialized().Add(engine::Action<>(this, &RemoteConfigManager::OnFirebaseFinished));
}

void RemoteConfigManager::OnFirebaseFinished()
{
    InitializationStatus& status = Status::Get();
    const FirebaseManager* firebase = firebaseManager.get();
    // The comparison is with true, so an empty status fails here just as false does.
    if (firebase == nullptr || firebase->IsInitialized() != true) {
        Fail(status, "Unable to initialize Firebase");
        return;
    }
    remoteConfig = RemoteConfig::defaultInstance();
    // The callbacks below capture this local and the status reference, not the component, so they
    // do not reach through `this` from the service's thread. The reference is taken here because
    // Status::Get belongs to the main thread.
    RemoteConfig* service = remoteConfig;
    // Each step answers on the service's thread; the next one starts from there.
    service->SetDefaultsAsync(valDefaults_, [service, &status](TaskStatus) {
        service->FetchAsync(0, [service, &status](TaskStatus fetch) {
            if (fetch != TaskStatus::RanToCompletion) {
                Fail(status,
                    engine::Format(
                        "{0} incomplete: Status '{1}'", {"FetchAsync", platform::ToString(fetch)}));
                return;
            }
            // A fetch task that ran to completion says only that the task ended. Whether values
            // arrived is read from the service's own record of the last fetch.
            const std::optional<platform::remote_config::ConfigInfo> info = service->info();
            if (!info) {
                Fail(status, engine::Format("Fetch {0}", {"ConfigInfo is null"}));
                return;
            }
            if (info->lastFetchStatus != LastFetchStatus::Success) {
                Fail(status,
                    engine::Format("Fetch {0}", {platform::remote_config::ToString(info->lastFetchStatus)}));
                return;
            }
            service->ActivateAsync([&status](TaskStatus, bool) {
                // Success is stored only once activation has called back, so a getter that sees
                // true does not read the service before then.
                status.Set(true);
                Complete();
            });
        });
    });
}

std::optional<std::string> RemoteConfigManager::Fetched(std::string_view key)
{
    const RemoteConfigManager* instance = Instance();
    // The pointer alone is not enough: it is set before the fetch begins. The status test keeps
    // reads away from the service until activation, and after a failed start-up it sends them to
    // the cache.
    if (IsInitialized() != true || instance == nullptr || instance->remoteConfig == nullptr) {
        return std::nullopt;
    }
    return instance->remoteConfig->GetValue(key);
}

std::optional<std::string> RemoteConfigManager::Cached(std::string_view key)
{
    const std::string cacheKey = SdkKeys::Prefs::ConvertKeyRemote(key);
    // Tells a key that was never stored from one stored with an empty text; the latter is returned
    // as an empty string, not as nothing.
    if (!engine::Preferences::HasKey(cacheKey)) {
        return std::nullopt;
    }
    return engine::Preferences::GetString(cacheKey);
}

const RemoteConfigManager::DefaultValue* RemoteConfigManager::AssetDefault(std::string_view key)
{
    const RemoteConfigManager* instance = Instance();
    if (instance == nullptr) {
        return nullptr;
    }
    const auto it = instance->valDefaults_.find(std::string(key));
    // Points into the instance's own table, so it is good only while that entry exists; the
    // getters use it at once and do not keep it.
    return it != instance->valDefaults_.end() ? &it->second : nullptr;
}

namespace {

// The typed getters' steps 2 to 4: a fetched text that is not empty, else a cached one, parsed with
// the effective default as the fall-back; else that default.
template <typename T, typename Parse>
T ReadTyped(const std::optional<std::string>& fetched, const std::optional<std::string>& cached, T effective,
    Parse parse)
{
    // A fetched text that is not empty ends the search even when it does not parse: with "abc"
    // fetched, "45" cached and 30 as the default, the result is 30, not 45. With an empty text
    // fetched, the result is 45.
    if (fetched && !fetched->empty()) {
        return parse(*fetched, effective);
    }
    if (cached) {
        return parse(*cached, effective);
    }
    return effective;
}

} // namespace

std::string RemoteConfigManager::GetString(std::string_view key, std::string_view defaultValue)
{
    // Unlike the typed getters, this returns a fetched empty text as it is and does not go on to
    // the cache.
    if (std::optional<std::string> fetched = Fetched(key)) {
        return std::move(*fetched);
    }
    if (std::optional<std::string> cached = Cached(key)) {
        return std::move(*cached);
    }
    // A default of any type answers here, as text, and wins over the caller's.
    if (const DefaultValue* asset = AssetDefault(key)) {
        return DefaultText(*asset);
    }
    return std::string(defaultValue);
}

int64_t RemoteConfigManager::GetLong(std::string_view key, std::optional<int64_t> defaultValue)
{
    // Settles the fall-back before any text is read. An asset Double of 2.5 makes it 2; one of
    // 1e19 does not fit and leaves the caller's value, or 0 without one. A String or Boolean asset
    // default is passed over.
    int64_t effective = defaultValue.value_or(0);
    if (const DefaultValue* asset = AssetDefault(key)) {
        if (const auto* number = std::get_if<int64_t>(asset)) {
            effective = *number;
        } else if (const auto* real = std::get_if<double>(asset)) {
            effective = RoundedToLong(*real).value_or(effective);
        }
    }
    // Both lookups are made before ReadTyped chooses, so the preferences are read even when the
    // fetched text wins.
    return ReadTyped(Fetched(key), Cached(key), effective, SdkNumberUtils::ConvertStringToLong);
}

double RemoteConfigManager::GetDouble(std::string_view key, std::optional<double> defaultValue)
{
    double effective = defaultValue.value_or(0.0);
    if (const DefaultValue* asset = AssetDefault(key)) {
        if (const auto* real = std::get_if<double>(asset)) {
            effective = *real;
        } else if (const auto* number = std::get_if<int64_t>(asset)) {
            // Whole numbers beyond 2^53 may lose their last digits: 9007199254740993 becomes
            // 9007199254740992.
            effective = static_cast<double>(*number);
        }
    }
    return ReadTyped(Fetched(key), Cached(key), effective, SdkNumberUtils::ConvertStringToDouble);
}

bool RemoteConfigManager::GetBoolean(std::string_view key, std::optional<bool> defaultValue)
{
    bool effective = defaultValue.value_or(false);
    if (const DefaultValue* asset = AssetDefault(key)) {
        // Only a Boolean default counts; a Long of 1 is not taken as true and leaves the caller's
        // value.
        if (const auto* flag = std::get_if<bool>(asset)) {
            effective = *flag;
        }
    }
    return ReadTyped(Fetched(key), Cached(key), effective, SdkNumberUtils::ConvertStringToBool);
}
