#pragma once
// Reading the SDK's settings assets (content files of JSON records): members a file leaves out keep
// their defaults. A file that cannot be read, or is not such a record, gives the defaults with one
// error line naming the file and the member at fault, never quoting the text (it may hold keys).

#include "engine/io/json_record.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sdk_asset_detail {

// Why a text is not a record: the member and what it expected, or "not valid JSON".
std::string Reason(const engine::io::JsonException& error);
std::optional<std::string> ReadText(const std::filesystem::path& file);
void LogUnreadable(std::string_view owner, const std::filesystem::path& file);
void LogNotARecord(std::string_view owner, const std::filesystem::path& file, std::string_view reason);

} // namespace sdk_asset_detail

// The record in `text`; nothing when it is not one (`reason` says why).
template <typename T>
std::unique_ptr<T> ParseSdkAsset(std::string_view text, std::string* reason)
{
    try {
        return std::make_unique<T>(engine::io::FromJson<T>(text));
    } catch (const engine::io::JsonException& error) {
        if (reason != nullptr) {
            *reason = sdk_asset_detail::Reason(error);
        }
        return nullptr;
    }
}

// The record in `file`, or the defaults with one line that `owner` ("SdkSettings") begins.
template <typename T>
std::shared_ptr<const T> LoadSdkAsset(const std::filesystem::path& file, std::string_view owner)
{
    const std::optional<std::string> text = sdk_asset_detail::ReadText(file);
    if (!text) {
        sdk_asset_detail::LogUnreadable(owner, file);
        return std::make_shared<const T>();
    }
    std::string reason;
    std::unique_ptr<T> record = ParseSdkAsset<T>(*text, &reason);
    if (!record) {
        sdk_asset_detail::LogNotARecord(owner, file, reason);
        return std::make_shared<const T>();
    }
    return record;
}
