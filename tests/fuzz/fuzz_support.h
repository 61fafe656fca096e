#pragma once
// What every fuzz target shares. The support object defines LLVMFuzzerInitialize: each process runs
// offline with its own empty data folder (removed at exit) and a quiet log, as the test main does
// for the unit tests. A target defines only LLVMFuzzerTestOneInput.

#include "engine/core/runtime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine::io {
class PreferencesStore;
}

namespace lanesplit::fuzz {

// The process's folders: `data` is the data folder; `root` holds it and nothing else the game
// may reach, so a target can tell whether anything was touched outside `data`.
const std::filesystem::path& RootFolder();
const std::filesystem::path& DataFolder();

// The process's Runtime (seeded, console output off), made on first use and kept until exit. A
// target that needs a fresh one per input uses FreshRuntime instead, never both.
engine::Runtime& SharedRuntime();
std::unique_ptr<engine::Runtime> FreshRuntime();

// Stops the run with `what` when `condition` is false; libFuzzer then saves the input.
void Check(bool condition, std::string_view what);
[[noreturn]] void Fail(std::string_view what);

inline std::string_view AsText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The input cut at its first N - 1 NUL bytes (the seeds and dictionaries use the same split); the
// parts that are missing are empty, and the last part keeps any further NUL bytes.
template <size_t N>
std::array<std::string_view, N> Split(const uint8_t* data, size_t size)
{
    std::array<std::string_view, N> parts{};
    std::string_view rest = AsText(data, size);
    for (size_t i = 0; i + 1 < N; ++i) {
        const size_t nul = rest.find('\0');
        parts[i] = rest.substr(0, nul);
        rest = nul == std::string_view::npos ? std::string_view{} : rest.substr(nul + 1);
    }
    parts[N - 1] = rest;
    return parts;
}

// Stored preferences from text, one entry a line: "key=text" stores a text, "i:key=number" an
// integer and "f:key=number" a float; a line without "=" is skipped.
void PutPreferences(engine::io::PreferencesStore& store, std::string_view lines);

// Writes `bytes` to `path` as they are (no backup, no sync: the harness's own files).
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// Writes `text` as the stand-in file sim/<file> of the data folder.
void WriteSimFile(std::string_view file, std::string_view text);

// Text for a failure message: printable ASCII as it is, everything else as \xNN, cut at `limit`.
std::string Printable(std::string_view text, size_t limit = 200);

} // namespace lanesplit::fuzz
