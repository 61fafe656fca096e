#include "sdk/SO/SdkAsset.h"

#include "engine/io/files.h"
#include "sdk/Utilities/SdkLogger.h"

namespace sdk_asset_detail {

std::string Reason(const engine::io::JsonException& error)
{
    // The reader's messages quote the text (where the parser stopped, the value a member was found
    // with): only the member and what it expected are passed on.
    const std::string& message = error.message();
    if (message.starts_with("$")) {
        return message.substr(0, message.find(", found "));
    }
    return "not valid JSON";
}

std::optional<std::string> ReadText(const std::filesystem::path& file)
{
    return engine::io::ReadText(engine::io::FilePath::Absolute(file));
}

void LogUnreadable(std::string_view owner, const std::filesystem::path& file)
{
    SdkLogger::LogError(
        std::string(owner) + ": " + file.filename().string() + " cannot be read; using the defaults");
}

void LogNotARecord(std::string_view owner, const std::filesystem::path& file, std::string_view reason)
{
    SdkLogger::LogError(std::string(owner) + ": " + file.filename().string() + " is not a settings record ("
        + std::string(reason) + "); using the defaults");
}

} // namespace sdk_asset_detail
