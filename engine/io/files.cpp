/*
 * Reads, writes, lists and deletes files and folders, by default inside the data folder. Each
 * operation on a FilePath first turns it into a real path through Resolve, which holds the checks
 * on where the path may lead, and gives up when that yields nothing. ReadLines builds on ReadText
 * and that on ReadBytes, while the writers hand the whole content to AtomicWrite. Failures come
 * back as false, an empty optional or a shorter list, with most of them also logged; a file or
 * folder that simply does not exist is not logged.
 */
#include "engine/io/files.h"

#include "engine/core/log.h"
#include "engine/io/atomic_write.h"
#include "engine/io/data_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine::io {

namespace {

namespace fs = std::filesystem;

void LogFailure(std::string_view what, const fs::path& path, const std::error_code& error)
{
    Debug::LogError(std::string(what) + " " + path.string() + ": " + error.message());
}

// Compares the spelling of the two paths only, so "data/x/.." equals "data/" but a link to the
// folder does not match.
bool IsDataFolder(const fs::path& path)
{
    return path.lexically_normal() == DataFolder().lexically_normal();
}

// True when `path` is `folder` or lies inside it, both without links and normalized.
bool IsWithin(const fs::path& path, const fs::path& folder)
{
    // Goes element by element rather than by characters, so "/a/bc" is not taken to be within
    // "/a/b": the second names differ.
    auto inner = path.begin();
    for (auto outer = folder.begin(); outer != folder.end(); ++outer, ++inner) {
        if (outer->empty() && std::next(outer) == folder.end()) {
            break; // the empty last element of a folder written with a final '/'
        }
        // Running out of `path` first means it is a parent of `folder`, not inside it. The test
        // must also come before `*inner` is read.
        if (inner == path.end() || *inner != *outer) {
            return false;
        }
    }
    return true;
}

} // namespace

FilePath FilePath::Absolute(fs::path path)
{
    FilePath result(path.string());
    result.absolute_ = true;
    return result;
}

// An absolute path is checked only for NUL and emptiness; a relative one must stay in the data
// folder both by its text and after following links. The result is the path as spelled, not its
// link-free form, so DeleteFile and RemoveFolder can still see a link as a link.
std::optional<fs::path> FilePath::Resolve() const
{
    // The system reads a path only up to its first NUL, after every check here has read all of it:
    // "..\0x" would pass as a name inside the folder and then name the folder's parent.
    if (text_.find('\0') != std::string::npos) {
        Debug::LogError("Refused a file path that holds a NUL character");
        return std::nullopt;
    }
    if (absolute_) {
        if (text_.empty()) {
            Debug::LogError("Refused an empty file path");
            return std::nullopt;
        }
        return fs::path(text_);
    }
    const fs::path relative = fs::path(text_).lexically_normal();
    // Joining a rooted path with operator/ would replace the data folder instead of extending it.
    if (relative.has_root_path()) {
        Debug::LogError("Refused the file path \"" + text_ + "\": expected a path inside the data folder");
        return std::nullopt;
    }
    // Normalizing leaves ".." only at the front of a relative path, so the first element decides:
    // "a/../../b" becomes "../b" and is refused, "a/../b" becomes "b" and passes.
    if (!relative.empty() && *relative.begin() == "..") {
        Debug::LogError("Refused the file path \"" + text_ + "\": it leaves the data folder");
        return std::nullopt;
    }
    const fs::path folder = DataFolder();
    fs::path full = folder;
    // An empty text, "." or "a/.." means the data folder itself, which is kept without a trailing
    // "." element.
    if (!relative.empty() && relative != ".") {
        full /= relative;
    }
    // Lexically inside; where the existing part of the path has symbolic links, wherever they
    // lead must be inside too, or the game would read, write and delete what they point at.
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist yet, which new files and folders
    // need.
    const fs::path real = fs::weakly_canonical(full, error);
    // Kept apart from `error`, since a successful second call would clear the first one's failure.
    std::error_code folderError;
    const fs::path realFolder = fs::weakly_canonical(folder, folderError);
    if (error || folderError) {
        Debug::LogError("Refused the file path \"" + text_
            + "\": cannot resolve it: " + (error ? error : folderError).message());
        return std::nullopt;
    }
    if (!IsWithin(real, realFolder)) {
        Debug::LogError("Refused the file path \"" + text_
            + "\": it leads out of the data folder through a symbolic link");
        return std::nullopt;
    }
    return full;
}

bool FileExists(const FilePath& path)
{
    const auto full = path.Resolve();
    std::error_code error;
    return full && fs::is_regular_file(*full, error);
}

bool FolderExists(const FilePath& path)
{
    const auto full = path.Resolve();
    std::error_code error;
    return full && fs::is_directory(*full, error);
}

std::optional<std::vector<uint8_t>> ReadBytes(const FilePath& path)
{
    const auto full = path.Resolve();
    if (!full) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::file_status status = fs::status(*full, error);
    // A missing file is an ordinary answer, so the caller gets nothing and no log entry.
    if (status.type() == fs::file_type::not_found) {
        return std::nullopt;
    }
    if (status.type() != fs::file_type::regular) {
        Debug::LogError("Cannot read " + full->string() + ": not a regular file");
        return std::nullopt;
    }
    std::ifstream in(*full, std::ios::binary);
    if (!in) {
        Debug::LogError("Cannot open " + full->string());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Debug::LogError("Cannot read " + full->string());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadText(const FilePath& path)
{
    auto bytes = ReadBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    size_t start = 0;
    // Skips a UTF-8 byte order mark; a file of just these three bytes gives an empty string. The
    // other bytes are passed on undecoded.
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) {
        start = 3;
    }
    return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(start), bytes->end());
}

// Accepts "\n", "\r\n" and a lone "\r" as line ends. A final line end adds no empty line, but
// blank lines in between are kept: "a\r\n\nb\n" gives "a", "" and "b".
std::optional<std::vector<std::string>> ReadLines(const FilePath& path)
{
    const auto text = ReadText(path);
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    const size_t size = text->size();
    for (size_t i = 0; i < size; ++i) {
        const char c = (*text)[i];
        if (c != '\n' && c != '\r') {
            continue;
        }
        lines.emplace_back(*text, start, i - start);
        // Steps over the second half of "\r\n", which would otherwise count as one more, empty
        // line.
        if (c == '\r' && i + 1 < size && (*text)[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        lines.emplace_back(*text, start);
    }
    return lines;
}

bool WriteBytes(const FilePath& path, std::span<const uint8_t> bytes)
{
    const auto full = path.Resolve();
    return full && AtomicWrite(*full, bytes).ok();
}

bool WriteText(const FilePath& path, std::string_view text)
{
    const auto full = path.Resolve();
    return full && AtomicWrite(*full, text).ok();
}

// Ends every line, the last included, with "\n". A line that itself holds a line break comes back
// from ReadLines as several.
bool WriteLines(const FilePath& path, std::span<const std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return WriteText(path, text);
}

bool DeleteFile(const FilePath& path)
{
    const auto full = path.Resolve();
    if (!full) {
        return false;
    }
    std::error_code error;
    // Looks at the link itself, so deleting a link to a folder removes the link and leaves the
    // folder alone.
    const fs::file_status status = fs::symlink_status(*full, error);
    if (status.type() == fs::file_type::not_found) {
        return false;
    }
    if (status.type() == fs::file_type::directory) {
        Debug::LogError("Cannot delete " + full->string() + ": it is a folder");
        return false;
    }
    const bool removed = fs::remove(*full, error);
    if (error) {
        LogFailure("Cannot delete", *full, error);
        return false;
    }
    return removed;
}

// True only when a folder was made, along with any missing parents. A folder that already exists
// gives false without a log entry.
bool CreateFolder(const FilePath& path)
{
    const auto full = path.Resolve();
    if (!full) {
        return false;
    }
    std::error_code error;
    const bool made = fs::create_directories(*full, error);
    if (error) {
        LogFailure("Cannot create the folder", *full, error);
        return false;
    }
    return made;
}

bool RemoveFolder(const FilePath& path, bool recursive)
{
    const auto full = path.Resolve();
    if (!full) {
        return false;
    }
    std::error_code error;
    // A link to a folder does not count as a folder here and gives false.
    if (!fs::is_directory(fs::symlink_status(*full, error))) {
        return false;
    }
    // An empty path or "." resolves to the data folder, and a recursive call would then wipe
    // everything in it.
    if (IsDataFolder(*full)) {
        Debug::LogError("Refused to remove the data folder " + full->string());
        return false;
    }
    if (recursive) {
        fs::remove_all(*full, error);
    } else {
        // Fails on a folder that still has content, which is logged below.
        fs::remove(*full, error);
    }
    if (error) {
        LogFailure("Cannot remove the folder", *full, error);
        return false;
    }
    return true;
}

// Returns bare names, without subfolders or their content. If listing breaks off midway, the names
// found so far are still returned.
std::vector<std::string> ListFiles(const FilePath& folder)
{
    std::vector<std::string> names;
    const auto full = folder.Resolve();
    std::error_code error;
    if (!full || !fs::is_directory(*full, error)) {
        return names;
    }
    for (fs::directory_iterator it(*full, error), end; !error && it != end; it.increment(error)) {
        // A separate code per entry, so one whose type cannot be read is skipped instead of ending
        // the loop.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            names.push_back(it->path().filename().string());
        }
    }
    if (error) {
        LogFailure("Cannot list", *full, error);
    }
    // The system gives entries in no particular order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine::io
