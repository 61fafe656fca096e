#pragma once
// Whole-file reads and writes, folders and listings, for files under the data folder or anywhere.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::io {

// A path given to the file functions. Made from text it is relative to the data folder and must stay
// inside it: absolute paths, ".." that climb out and symbolic links that lead out are refused with
// a log line, because the game builds file names from stored values. `Absolute` names a path
// anywhere.
class FilePath {
public:
    FilePath(const char* relative)
        : text_(relative != nullptr ? relative : "")
    {
    }
    FilePath(std::string_view relative)
        : text_(relative)
    {
    }
    FilePath(const std::string& relative)
        : text_(relative)
    {
    }
    static FilePath Absolute(std::filesystem::path path);

    // The full path, or nothing (logged) when the path is refused. The empty relative path is the
    // data folder itself.
    std::optional<std::filesystem::path> Resolve() const;
    const std::string& text() const { return text_; }
    bool isAbsolute() const { return absolute_; }

private:
    std::string text_;
    bool absolute_ = false;
};

bool FileExists(const FilePath& path);
bool FolderExists(const FilePath& path);

// Whole-file reads; nothing when the file is missing (no log line) or unreadable (logged).
std::optional<std::vector<uint8_t>> ReadBytes(const FilePath& path);
// UTF-8 text; a leading byte-order mark is dropped.
std::optional<std::string> ReadText(const FilePath& path);
// Lines split at "\n", "\r\n" or "\r"; a final line break ends the last line.
std::optional<std::vector<std::string>> ReadLines(const FilePath& path);

// Whole-file writes through AtomicWrite; false (logged) on failure. The folder must exist.
bool WriteBytes(const FilePath& path, std::span<const uint8_t> bytes);
bool WriteText(const FilePath& path, std::string_view text);
// Each line followed by "\n".
bool WriteLines(const FilePath& path, std::span<const std::string> lines);

// Deletes a file; true when one was deleted. A missing file is no error.
bool DeleteFile(const FilePath& path);
// Makes a folder and its missing parents; true only when the folder was made.
bool CreateFolder(const FilePath& path);
// Removes a folder: an empty one, or with everything inside when `recursive`; true when removed.
// Removing a folder with content otherwise fails with a log line. The data folder itself is refused.
bool RemoveFolder(const FilePath& path, bool recursive = false);
// Names (without folder) of the regular files directly inside a folder, AtomicWrite's "<name>.bak"
// backups included, sorted by byte value; empty when the folder does not exist.
std::vector<std::string> ListFiles(const FilePath& folder);

} // namespace engine::io
