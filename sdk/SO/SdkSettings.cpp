#include "sdk/SO/SdkSettings.h"

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "sdk/Utilities/SdkLogger.h"

std::unique_ptr<SdkSettings> SdkSettings::Parse(std::string_view text, std::string* reason)
{
    try {
        return std::make_unique<SdkSettings>(engine::io::FromJson<SdkSettings>(text));
    } catch (const engine::io::JsonException& error) {
        if (reason != nullptr) {
            // The text holds the app's keys, and the reader's messages quote it (where the parser
            // stopped, the value a member was found with): only the member and what it expected
            // are passed on.
            const std::string& message = error.message();
            if (message.starts_with("$")) {
                *reason = message.substr(0, message.find(", found "));
            } else {
                *reason = "not valid JSON";
            }
        }
        return nullptr;
    }
}

std::shared_ptr<const SdkSettings> SdkSettings::Load(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    const std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath::Absolute(file));
    if (!text) {
        SdkLogger::LogError("SdkSettings: " + name + " cannot be read; using the defaults");
        return std::make_shared<const SdkSettings>();
    }
    std::string reason;
    std::unique_ptr<SdkSettings> settings = Parse(*text, &reason);
    if (!settings) {
        SdkLogger::LogError(
            "SdkSettings: " + name + " is not a settings record (" + reason + "); using the defaults");
        return std::make_shared<const SdkSettings>();
    }
    return settings;
}

std::shared_ptr<const SdkSettings> SdkSettings::LoadShipped()
{
    return Load(engine::io::ContentFolder() / kShippedFile);
}
