#pragma once
// The defaults of the remote keys, made once per app: each entry names a key, the type its default
// is held in and the default as text. The shipped values are the content file
// "data/remote_config_defaults.json", for example
//
//   {"remoteDefaults": [{"key": "ad_inters_time_interval", "type": 1, "value": "30"}]}
//
// with the types String 0, Long 1, Double 2, Boolean 3.

#include "engine/core/enum_names.h"
#include "engine/io/json_record.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class SdkRemoteParamType : int32_t {
    String = 0,
    Long = 1,
    Double = 2,
    Boolean = 3,
};
LANESPLIT_ENUM_NAMES(SdkRemoteParamType, String, Long, Double, Boolean)

struct RemoteParam {
    std::string key;
    SdkRemoteParamType type = SdkRemoteParamType::String;
    std::string value;

    LANESPLIT_RECORD(RemoteParam, key, type, value)
};

class RemoteConfigDefaultSettings {
public:
    std::vector<RemoteParam> remoteDefaults;

    LANESPLIT_RECORD(RemoteConfigDefaultSettings, remoteDefaults)

    // The shipped file's name inside the content folder.
    static constexpr std::string_view kShippedFile = "data/remote_config_defaults.json";

    // Reads a defaults text; nothing when it is not such a record (`reason` says why).
    static std::unique_ptr<RemoteConfigDefaultSettings> Parse(
        std::string_view text, std::string* reason = nullptr);
    // Reads a defaults file; a missing or broken one gives no defaults, with one log line.
    static std::shared_ptr<const RemoteConfigDefaultSettings> Load(const std::filesystem::path& file);
    // The shipped defaults of the content folder.
    static std::shared_ptr<const RemoteConfigDefaultSettings> LoadShipped();
};
