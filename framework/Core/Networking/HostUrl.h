#pragma once
// Addresses of the web services the framework asks, built from host settings ("net.*").

#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

// "https://" + the setting's host + path. A setting that names its own scheme ("http://host:port")
// keeps it, so a test can point a service at a loopback server; a trailing "/" is dropped. Empty
// when the setting is missing or empty.
std::string HostUrl(std::string_view settingKey, std::string_view path);

// The entries of a comma-separated text setting, trimmed, empty ones dropped.
std::vector<std::string> SettingList(std::string_view settingKey);

// At most `maxBytes` of the text for a log line, cut on a character boundary; a longer text ends
// with "... (N bytes)".
std::string LogExcerpt(std::string_view text, size_t maxBytes = 512);

} // namespace Zarvo
