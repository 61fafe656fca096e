#pragma once
// The one place where remotely configured values are read. Its start-up waits for the analytics
// back end, hands the defaults asset to the remote-configuration service, fetches (no cache),
// activates, and then copies every value the service lists into stored preferences under "rc_" +
// key, so that a later launch without network still sees them. The service answers on another
// thread: the outcome is written there (IsInitialized is atomic) and the completion, its callbacks
// and the cache writes run on the main thread. There is one start-up per run.
//
// The getters may be called at any time, on the main thread, and answer in this order: the value
// fetched in this launch (only once the start-up has succeeded), the value an earlier launch
// cached, the asset's default, the caller's default. For the typed getters an asset default of the
// getter's type replaces the caller's (a Double default also serves GetLong, rounded half to even;
// a Long one serves GetDouble), and a fetched or cached text that does not parse gives that
// default; a fetched empty text is skipped (the cache is read), a cached one is read as it is.

#include "engine/core/action.h"
#include "platform/remote_config/remote_config.h"
#include "sdk/Patterns/SdkSingleton.h"
#include "sdk/Patterns/SdkStaticStatus.h"
#include "sdk/SO/RemoteConfigDefaultSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class FirebaseManager;

class RemoteConfigManager : public SdkSingleton<RemoteConfigManager> {
public:
    using DefaultValue = platform::remote_config::DefaultValue;

    RemoteConfigManager() = default;
    explicit RemoteConfigManager(std::shared_ptr<const RemoteConfigDefaultSettings> defaults)
        : defaultValues(std::move(defaults))
    {
    }

    // Builds the default table from the asset.
    void Awake() override;

    // Any thread: empty while the start-up runs, true once fetched values were activated, false
    // when it ended without them.
    static std::optional<bool> IsInitialized() { return Status::IsInitialized(); }
    // Run once on the main thread when the start-up ends; callbacks are kept.
    static engine::Event<>& OnInitialized() { return Status::OnInitialized(); }
    // Starts the start-up once per run; `onInitialized` (may be none) is added to OnInitialized
    // first, and runs at once when the start-up has already ended.
    void Initialize(engine::Action<> onInitialized = nullptr);

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int64_t GetLong(std::string_view key, std::optional<int64_t> defaultValue = std::nullopt);
    static double GetDouble(std::string_view key, std::optional<double> defaultValue = std::nullopt);
    static bool GetBoolean(std::string_view key, std::optional<bool> defaultValue = std::nullopt);

    // The asset's entries in their types; an entry that does not parse as its type, of a type
    // that is no type, or whose key came before (warned about) is left out.
    static std::map<std::string, DefaultValue> BuildDefaults(const RemoteConfigDefaultSettings& asset);

    const std::map<std::string, DefaultValue>& valDefaults() const { return valDefaults_; }

    // Set in the scene.
    engine::Ref<FirebaseManager> firebaseManager;
    std::shared_ptr<const RemoteConfigDefaultSettings> defaultValues;

private:
    using Status = SdkStaticStatus<RemoteConfigManager, InitializationStatus::Callbacks::Kept>;

    // The analytics back end has finished (either way): go on with the service, or fail.
    void OnFirebaseFinished();
    // The value fetched in this launch, when the start-up succeeded and the service has one.
    static std::optional<std::string> Fetched(std::string_view key);
    // The cached text of an earlier launch.
    static std::optional<std::string> Cached(std::string_view key);
    static const DefaultValue* AssetDefault(std::string_view key);

    // The service, once the start-up reaches it.
    platform::remote_config::RemoteConfig* remoteConfig = nullptr;
    std::map<std::string, DefaultValue> valDefaults_;
};
