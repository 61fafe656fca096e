/*
 * Reads the remote defaults from text, a file or the shipped content file, leaving parsing and
 * error lines to the shared asset templates; LoadShipped goes through Load, so both treat a broken
 * file alike.
 */
#include "sdk/SO/RemoteConfigDefaultSettings.h"

#include "engine/io/data_folder.h"
#include "sdk/SO/SdkAsset.h"

std::unique_ptr<RemoteConfigDefaultSettings> RemoteConfigDefaultSettings::Parse(
    std::string_view text, std::string* reason)
{
    return ParseSdkAsset<RemoteConfigDefaultSettings>(text, reason);
}

std::shared_ptr<const RemoteConfigDefaultSettings> RemoteConfigDefaultSettings::Load(
    const std::filesystem::path& file)
{
    // The name given here begins the error line; the result is then an object with an empty list,
    // not null.
    return LoadSdkAsset<RemoteConfigDefaultSettings>(file, "RemoteConfigDefaultSettings");
}

std::shared_ptr<const RemoteConfigDefaultSettings> RemoteConfigDefaultSettings::LoadShipped()
{
    return Load(engine::io::ContentFolder() / kShippedFile);
}
