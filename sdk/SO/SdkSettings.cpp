/*
 * Reads the SDK settings through the same shared templates: Parse returns null for a bad text,
 * while Load and LoadShipped fall back to a default record.
 */
#include "sdk/SO/SdkSettings.h"

#include "engine/io/data_folder.h"
#include "sdk/SO/SdkAsset.h"

std::unique_ptr<SdkSettings> SdkSettings::Parse(std::string_view text, std::string* reason)
{
    return ParseSdkAsset<SdkSettings>(text, reason);
}

std::shared_ptr<const SdkSettings> SdkSettings::Load(const std::filesystem::path& file)
{
    return LoadSdkAsset<SdkSettings>(file, "SdkSettings");
}

std::shared_ptr<const SdkSettings> SdkSettings::LoadShipped()
{
    return Load(engine::io::ContentFolder() / kShippedFile);
}
