#pragma once
// A damaged file is never overwritten. A loader that reads a file of the game's and finds it
// unusable (it does not parse, it has the wrong shape) calls KeepDamagedFile before it falls back
// to anything else and before anything can be saved over it:
//
//     if (!Parse(text, values, reason)) {
//         io::KeepDamagedFile(path, {.owner = "Campaign", .reason = reason, .fallback = "starting anew"});
//         ...
//     }
//
// The file is moved, in its own folder, to the first free name of "<name>.damaged",
// "<name>.damaged-2", "<name>.damaged-3", ... No save writes these names and a kept file is never
// replaced, so each damaged file stays as it was found, for the player or a developer to look at.
// One warning says what happened, once, when the file is moved:
//
//     "Campaign: campaign_data.json is damaged (<reason>); kept as campaign_data.json.damaged;
//      starting anew"
//
// With the damaged file out of the way the next save writes a new one, and AtomicWrite keeps no
// backup of the damaged bytes (its ".bak" stays the last good file). A file that cannot be read at
// all (no permission, a folder) is not damaged: leave it where it is.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::io {

struct DamagedFile {
    // Who loads the file; the start of the log line ("Preferences").
    std::string_view owner = {};
    // Why the file cannot be used.
    std::string_view reason = {};
    // What the loader does instead, the end of the line ("read the values of prefs.json.bak",
    // "starting empty"); may be empty.
    std::string_view fallback = {};
};

// Moves the damaged `file` aside and writes the one warning line. Returns the path the file is
// kept under; empty when it could not be moved: the line then says why and that the file stays
// where it is, and the caller must not save over it (call again before a later save).
std::filesystem::path KeepDamagedFile(const std::filesystem::path& file, const DamagedFile& damage);

// The move alone, without a log line: the kept path, or empty with the reason in `error`. For a
// loader that reports several damaged files in one line.
std::filesystem::path MoveDamagedFile(const std::filesystem::path& file, std::string& error);

} // namespace engine::io
