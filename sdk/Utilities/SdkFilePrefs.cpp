/*
 * Stores text values through the engine's file helpers; reading and writing both take the path
 * from NewKey, so they agree on the file.
 */
#include "sdk/Utilities/SdkFilePrefs.h"

#include "engine/io/files.h"

#include <optional>

std::string SdkFilePrefs::NewKey(std::string_view key)
{
    std::string name = "am_";
    name.reserve(name.size() + key.size());
    for (const char c : key) {
        switch (c) {
        // Without this case the keys "a/b" and "a%2Fb" would both become "am_a%2Fb".
        case '%':
            name += "%25";
            break;
        case '/':
            name += "%2F";
            break;
        case '\\':
            name += "%5C";
            break;
        case '\0':
            name += "%00";
            break;
        default:
            name += c;
            break;
        }
    }
    return name;
}

std::string SdkFilePrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    const std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath(NewKey(key)));
    // An empty text that was read is returned as empty, not replaced by the default.
    return text ? *text : std::string(defaultValue);
}

bool SdkFilePrefs::SetString(std::string_view key, std::string_view value)
{
    return engine::io::WriteText(engine::io::FilePath(NewKey(key)), value);
}
