#include "framework/Core/Networking/HostUrl.h"

#include "engine/core/ascii.h"
#include "engine/io/settings.h"

namespace Zarvo {

std::string HostUrl(std::string_view settingKey, std::string_view path)
{
    std::string host(engine::Trim(engine::Settings::GetString(settingKey, "")));
    if (host.empty()) {
        return {};
    }
    while (host.ends_with('/')) {
        host.pop_back();
    }
    const bool hasScheme = host.find("://") != std::string::npos;
    return (hasScheme ? "" : "https://") + host + std::string(path);
}

std::vector<std::string> SettingList(std::string_view settingKey)
{
    const std::string text = engine::Settings::GetString(settingKey, "");
    std::vector<std::string> entries;
    std::string_view rest = text;
    for (;;) {
        const size_t comma = rest.find(',');
        const std::string_view entry = engine::Trim(rest.substr(0, comma));
        if (!entry.empty()) {
            entries.emplace_back(entry);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return entries;
}

std::string LogExcerpt(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    size_t cut = maxBytes;
    // Back off continuation bytes so a character is not split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

} // namespace Zarvo
