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
#include <optional>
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

    // The ".dat" and ".xml" forms on disk. Writing: the bytes, first encrypted in FileSecurity's
    // whole-file form when `isEncrypt`. Reading: the bytes of the file `key` names (logging
    // "[Load File Error]: <key> NOT found at <path>" and giving nothing when it is missing),
    // decrypted when `isDecrypt`; a failed decryption throws.
    void WriteWholeFileForm(const std::string& key, std::vector<uint8_t> bytes, bool isEncrypt);
    static std::optional<std::vector<uint8_t>> ReadWholeFileForm(
        const std::string& key, const std::string& path, bool isDecrypt, LoadState& state);

    // Runs a save of the file `key`; a failure is logged as "[Save File Exception]: " + key +
    // `separator` + its message, never thrown.
    void GuardSave(const std::string& key, std::string_view separator, const std::function<void()>& save);
    // Runs a load of the file `key`; a failure is logged as "[Load File Exception]: " + key +
    // `separator` + its message, never thrown, and, with `keepDamaged`, a damaged file is moved
    // aside (it held bytes and could be read).
    void GuardLoad(const std::string& key, std::string_view separator, bool keepDamaged,
        const std::function<void(LoadState& state)>& load);
    // Runs the value's reader; when the text was decrypted, a failure's message (which may quote
    // the text) is replaced by `decryptedFailure`.
    static void ReadValue(const ReadText& read, std::string_view text, const LoadState& state,
        std::string_view decryptedFailure);

    // IOUtility::DeleteFile, for the formats' Delete.
    static void DeleteStored(const std::string& name);

    // The message of a failure as the log shows it.
    static std::string MessageOf(const std::exception& failure);

private:
    // After a failed load: moves the file aside when it is damaged (it held bytes and could be read).
    void KeepIfDamaged(const std::string& name, const std::exception& failure, const LoadState& state);

    // Called after every successful save; nothing to refresh in the running game.
    void RefreshEditor() { }

    // Damaged files that could not be moved aside: no save replaces them.
    std::vector<std::string> damagedInPlace_;
};

// The operations every format offers alike, over the format's own `LoadAs<T>(fileName, decrypt,
// keepDamaged)` and `kExtension`.
template <typename Format>
class FileFormatOf : public FileFormat {
public:
    // The stored value; the default value of T (logged) when the file is missing or cannot be read.
    template <typename T>
    T Load(const std::string& fileName, bool isDecrypt)
    {
        return self().template LoadAs<T>(fileName, isDecrypt, true);
    }

    // The stored value read without decryption when `condition` is true, else the default of T
    // without touching the file system. A file that does not read is left where it is.
    template <typename T>
    T Query(const std::string& fileName, bool condition)
    {
        return condition ? self().template LoadAs<T>(fileName, false, false) : T{};
    }

    void Delete(const std::string& fileName) { DeleteStored(fileName + std::string(Format::kExtension)); }

private:
    Format& self() { return static_cast<Format&>(*this); }
};

} // namespace Zarvo
