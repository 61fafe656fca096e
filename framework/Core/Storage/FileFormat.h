#pragma once
// What the storage formats (".dat", ".json", ".xml") share: whole-file reads and writes of a file
// directly in the data folder, and the damaged-file rule. A stored file that exists but cannot be
// decrypted or read as its value is moved aside as "<name>.damaged" (see engine/io/damaged_file.h)
// before the load gives the default value, so a later save never writes over it; while it cannot
// be moved, saves under its name are refused.

#include "engine/core/exception.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class FileFormat {
protected:
    // A stored file that exists but cannot be read at all (no permission, a folder): not damaged.
    class UnreadableFile : public engine::Exception {
    public:
        using Exception::Exception;
    };

    // What a load has found out about its file, for the damaged-file rule.
    struct LoadState {
        // The file held at least one byte.
        bool hadBytes = false;
        // The bytes were decrypted: messages about their content would show plain text.
        bool decrypted = false;
    };

    // The text a format reads into the value; the value's reader.
    using ReadText = std::function<void(std::string_view text)>;

    // The bytes of the stored file `name` (a last path component). Throws UnreadableFile.
    static std::vector<uint8_t> ReadWhole(const std::string& name);
    // Replaces the stored file `name` with `bytes` (atomically). Throws when it cannot be written,
    // or when a damaged file of that name is still in place.
    void WriteWhole(const std::string& name, std::span<const uint8_t> bytes);
    static bool Exists(const std::string& name);

    // After a failed load: moves the file aside when it is damaged (it held bytes and could be read).
    void KeepIfDamaged(const std::string& name, const std::exception& failure, const LoadState& state);
    // Runs the value's reader; when the text was decrypted, a failure's message (which may quote
    // the text) is replaced by `decryptedFailure`.
    static void ReadValue(const ReadText& read, std::string_view text, const LoadState& state,
        std::string_view decryptedFailure);

    // The message of a failure as the log shows it.
    static std::string MessageOf(const std::exception& failure);

    // Called after every successful save; nothing to refresh in the running game.
    void RefreshEditor() { }

private:
    // Damaged files that could not be moved aside: no save replaces them.
    std::vector<std::string> damagedInPlace_;
};

} // namespace Zarvo
