#pragma once
// Crash-safe file replacement: every file the game writes goes through AtomicWrite.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine::io {

// The outcome of a write: empty `error` means success.
struct WriteResult {
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Replaces `path` with `bytes` so that a crash at any moment leaves either the old or the new file,
// never a part of one: the bytes go to "<name>.tmp" in the same folder and are synced; the current
// file, if any, is kept as "<name>.bak"; the temporary file is renamed over `path`; the folder is
// synced. The folder must exist. A failure is logged in one line and returned.
WriteResult AtomicWrite(const std::filesystem::path& path, std::span<const uint8_t> bytes);
WriteResult AtomicWrite(const std::filesystem::path& path, std::string_view bytes);

} // namespace engine::io
