#pragma once
// Text values kept in files of their own: one file per key in the data folder, named "am_" + the key.
// The key is one file name whatever it holds: "%", "/", "\" and NUL are written as "%25", "%2F",
// "%5C" and "%00", so a key never names a folder or a path outside the data folder, and two keys
// never share a file.

#include <string>
#include <string_view>

class SdkFilePrefs {
public:
    // The file name of a key.
    static std::string NewKey(std::string_view key);
    // The stored text (a byte-order mark dropped), or `defaultValue` when there is none or it cannot
    // be read.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // Replaces the stored text; false when it cannot be written.
    static bool SetString(std::string_view key, std::string_view value);
};
