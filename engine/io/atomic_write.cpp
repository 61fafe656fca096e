#include "engine/io/atomic_write.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace engine::io {

namespace {

namespace fs = std::filesystem;

std::string SystemError(std::string_view what, const fs::path& path, int error)
{
    std::string text(what);
    text += ' ';
    text += path.string();
    text += ": ";
    text += std::strerror(error);
    return text;
}

// A crash test stops a writer here: when $LANESPLIT_TEST_PAUSE_AT names this point, the writer
// creates the file $LANESPLIT_TEST_PAUSE_MARKER holding the point's name and sleeps until it is
// killed. The marker is written beside its place and renamed into it, so a test that sees it can
// kill the writer at once and still read the whole name.
void PausePoint([[maybe_unused]] const char* name)
{
#ifdef LANESPLIT_DEV
    const char* at = std::getenv("LANESPLIT_TEST_PAUSE_AT");
    if (at == nullptr || std::strcmp(at, name) != 0) {
        return;
    }
    if (const char* marker = std::getenv("LANESPLIT_TEST_PAUSE_MARKER");
        marker != nullptr && *marker != '\0') {
        const std::string part = std::string(marker) + ".part";
        const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, name, std::strlen(name));
            ::close(fd);
            ::rename(part.c_str(), marker);
        }
    }
    for (;;) {
        ::pause();
    }
#endif
}

// Writes all of `bytes` to a new file at `path` and syncs it. A leftover at `path` from a killed
// writer is removed first, never written through: were it a link, the bytes would land wherever it
// points and the link itself would be renamed into the file's place.
std::string WriteSynced(const fs::path& path, const uint8_t* bytes, size_t size)
{
    ::unlink(path.c_str()); // a failure shows in the open below
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return SystemError("cannot create", path, errno);
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            return SystemError("cannot write", path, error);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return SystemError("cannot sync", path, error);
    }
    if (::close(fd) != 0) {
        return SystemError("cannot close", path, errno);
    }
    return {};
}

std::string ReadWhole(const fs::path& path, std::vector<uint8_t>& out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return SystemError("cannot open", path, errno);
    }
    uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            return SystemError("cannot read", path, error);
        }
        if (n == 0) {
            break;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return {};
}

// Makes `backup` hold the current contents of `path`. A hard link costs nothing; where the file
// system has none, the bytes are copied through a synced temporary file.
std::string KeepBackup(const fs::path& path, const fs::path& backup)
{
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
        return SystemError("cannot remove", backup, errno);
    }
    if (::link(path.c_str(), backup.c_str()) == 0) {
        return {};
    }
    std::vector<uint8_t> old;
    if (std::string error = ReadWhole(path, old); !error.empty()) {
        return error;
    }
    fs::path temporary = backup;
    temporary += ".tmp";
    if (std::string error = WriteSynced(temporary, old.data(), old.size()); !error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), backup.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return SystemError("cannot rename to", backup, error);
    }
    return {};
}

std::string SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return SystemError("cannot open folder", folder, errno);
    }
    // Some file systems cannot sync a folder; the rename is done all the same.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        const int error = errno;
        ::close(fd);
        return SystemError("cannot sync folder", folder, error);
    }
    ::close(fd);
    return {};
}

std::string Replace(const fs::path& path, std::span<const uint8_t> bytes)
{
    const fs::path name = path.filename();
    if (name.empty() || name == "." || name == "..") {
        return "not a file name: " + path.string();
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    fs::path temporary = path;
    temporary += ".tmp";
    fs::path backup = path;
    backup += ".bak";

    if (std::string error = WriteSynced(temporary, bytes.data(), bytes.size()); !error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    PausePoint("atomic_write.after_temp");

    struct stat current { };
    if (::lstat(path.c_str(), &current) == 0) {
        if (!S_ISREG(current.st_mode)) {
            ::unlink(temporary.c_str());
            return "not a regular file: " + path.string();
        }
        if (std::string error = KeepBackup(path, backup); !error.empty()) {
            ::unlink(temporary.c_str());
            return error;
        }
    }
    PausePoint("atomic_write.before_rename");

    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return SystemError("cannot rename onto", path, error);
    }
    PausePoint("atomic_write.after_rename");
    return SyncFolder(folder);
}

} // namespace

WriteResult AtomicWrite(const fs::path& path, std::span<const uint8_t> bytes)
{
    WriteResult result{Replace(path, bytes)};
    if (!result.ok()) {
        Debug::LogError("Cannot write " + path.string() + ": " + result.error);
    }
    return result;
}

WriteResult AtomicWrite(const fs::path& path, std::string_view bytes)
{
    return AtomicWrite(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace engine::io
