/*
 * Moves whole files between the data folder and the storage formats, and decides what becomes of a
 * file whose load fails. A format runs its work inside GuardSave or GuardLoad, which turn
 * exceptions into log lines, while the bytes pass through ReadWhole and WriteWhole. A LoadState,
 * filled in as the load advances, tells the failure path whether the file held anything and
 * whether its text came from decryption. The list damagedInPlace_ links both directions: a failed
 * load may add a name, and the next save under that name must first get the old file out of the
 * way.
 */
#include "framework/Core/Storage/FileFormat.h"

#include "framework/Core/Storage/FileSecurity.h"
#include "framework/Core/Storage/IOUtility.h"
#include "framework/Development/Debug/Logg.h"

#include "engine/io/damaged_file.h"
#include "engine/io/files.h"

#include <algorithm>
#include <optional>

namespace Zarvo {

std::vector<uint8_t> FileFormat::ReadWhole(const std::string& name)
{
    std::optional<std::vector<uint8_t>> bytes = engine::io::ReadBytes(engine::io::FilePath(name));
    // The separate exception type lets KeepIfDamaged tell a file that could not be opened from one
    // with bad content.
    if (!bytes) {
        throw UnreadableFile("the file cannot be read");
    }
    return std::move(*bytes);
}

void FileFormat::WriteWhole(const std::string& name, std::span<const uint8_t> bytes)
{
    const engine::io::FilePath file(name);
    // A name listed here gets another attempt at moving its file. The save goes on when the move
    // succeeds or the file is gone by now; otherwise it throws before a byte is written.
    if (const auto damaged = std::find(damagedInPlace_.begin(), damagedInPlace_.end(), name);
        damaged != damagedInPlace_.end()) {
        const auto full = file.Resolve();
        std::string error;
        if (!full || (engine::io::FileExists(file) && engine::io::MoveDamagedFile(*full, error).empty())) {
            throw engine::Exception("the damaged file " + name + " cannot be kept aside (" + error
                + "), so nothing is saved over it");
        }
        // Dropped before the write, because from here on the name no longer stands for a damaged
        // file, even if the write below fails.
        damagedInPlace_.erase(damaged);
    }
    if (!engine::io::WriteBytes(file, bytes)) {
        throw engine::Exception("the file cannot be written");
    }
}

bool FileFormat::Exists(const std::string& name)
{
    return engine::io::FileExists(engine::io::FilePath(name));
}

void FileFormat::WriteWholeFileForm(const std::string& key, std::vector<uint8_t> bytes, bool isEncrypt)
{
    // Encrypted in memory and written once: no plain copy reaches the disk.
    if (isEncrypt) {
        // The key is fetched before anything is written, so a missing key throws and leaves the
        // stored file as it was.
        bytes = FileSecurity::Encrypt(bytes, IOUtility::encryptKey());
    }
    WriteWhole(IOUtility::LastComponent(key), bytes);
}

std::optional<std::vector<uint8_t>> FileFormat::ReadWholeFileForm(
    const std::string& key, const std::string& path, bool isDecrypt, LoadState& state)
{
    const std::string name = IOUtility::LastComponent(key);
    if (!Exists(name)) {
        Logg::LogError("[Load File Error]: " + key + " NOT found at " + path);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes = ReadWhole(name);
    // Set before decryption, so that a file whose decryption fails still counts as having held
    // bytes.
    state.hadBytes = !bytes.empty();
    if (!isDecrypt) {
        return bytes;
    }
    std::optional<std::vector<uint8_t>> plain = FileSecurity::Decrypt(bytes, IOUtility::encryptKey());
    if (!plain) {
        throw engine::Exception("no data after a failed decryption");
    }
    state.decrypted = true;
    return plain;
}

void FileFormat::DeleteStored(const std::string& name)
{
    IOUtility::DeleteFile(name);
}

void FileFormat::GuardSave(
    const std::string& key, std::string_view separator, const std::function<void()>& save)
{
    try {
        save();
        RefreshEditor();
    } catch (const std::exception& error) {
        Logg::LogError("[Save File Exception]: " + key + std::string(separator) + MessageOf(error));
    }
}

void FileFormat::GuardLoad(const std::string& key, std::string_view separator, bool keepDamaged,
    const std::function<void(LoadState& state)>& load)
{
    // Declared outside the try block so that the handler can still see how far the load got.
    LoadState state;
    try {
        load(state);
    } catch (const std::exception& error) {
        Logg::LogError("[Load File Exception]: " + key + std::string(separator) + MessageOf(error));
        if (keepDamaged) {
            KeepIfDamaged(IOUtility::LastComponent(key), error, state);
        }
    }
}

void FileFormat::KeepIfDamaged(const std::string& name, const std::exception& failure, const LoadState& state)
{
    // An empty file has nothing worth keeping, and an unreadable one may be intact, so both stay
    // where they are.
    if (!state.hadBytes || dynamic_cast<const UnreadableFile*>(&failure) != nullptr) {
        return;
    }
    const auto full = engine::io::FilePath(name).Resolve();
    if (!full) {
        return;
    }
    const std::string reason = MessageOf(failure);
    const std::filesystem::path kept = engine::io::KeepDamagedFile(
        *full, {.owner = "Storage", .reason = reason, .fallback = "loading the default value"});
    // Each name is listed once, because WriteWhole erases a single entry: a second one would make
    // a later save move a good file aside.
    if (kept.empty()
        && std::find(damagedInPlace_.begin(), damagedInPlace_.end(), name) == damagedInPlace_.end()) {
        damagedInPlace_.push_back(name);
    }
}

void FileFormat::ReadValue(
    const ReadText& read, std::string_view text, const LoadState& state, std::string_view decryptedFailure)
{
    // Without decryption the reader's own message may reach the log, so its exception passes
    // through unchanged.
    if (!state.decrypted) {
        read(text);
        return;
    }
    try {
        read(text);
    } catch (const std::exception&) {
        throw engine::Exception(std::string(decryptedFailure));
    }
}

std::string FileFormat::MessageOf(const std::exception& failure)
{
    if (const auto* own = dynamic_cast<const engine::Exception*>(&failure)) {
        return own->message();
    }
    return failure.what();
}

} // namespace Zarvo
