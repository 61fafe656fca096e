#include "engine/io/damaged_file.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::io {

namespace {

namespace fs = std::filesystem;

// Far more than a player will ever collect; past it the file stays where it is.
constexpr int kMaxKept = 1000;

fs::path KeptName(const fs::path& file, int number)
{
    fs::path kept = file;
    kept += number == 1 ? ".damaged" : ".damaged-" + std::to_string(number);
    return kept;
}

// Moves `file` to `kept` unless `kept` exists: 0, or the errno (EEXIST when it exists).
int MoveUnlessTaken(const fs::path& file, const fs::path& kept)
{
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return errno;
    }
    // A file system that cannot rename without replacing: a link fails when the name is taken.
    if (::link(file.c_str(), kept.c_str()) != 0) {
        return errno;
    }
    if (::unlink(file.c_str()) != 0) {
        const int error = errno;
        ::unlink(kept.c_str());
        return error;
    }
    return 0;
}

} // namespace

fs::path MoveDamagedFile(const fs::path& file, std::string& error)
{
    for (int number = 1; number <= kMaxKept; ++number) {
        const fs::path kept = KeptName(file, number);
        const int result = MoveUnlessTaken(file, kept);
        if (result == 0) {
            return kept;
        }
        if (result != EEXIST) {
            error = std::strerror(result);
            return {};
        }
    }
    error = "every name for a kept copy is taken";
    return {};
}

fs::path KeepDamagedFile(const fs::path& file, const DamagedFile& damage)
{
    std::string error;
    const fs::path kept = MoveDamagedFile(file, error);
    std::string line(damage.owner);
    line += ": ";
    line += file.filename().string();
    line += " is damaged (";
    line += damage.reason;
    line += ')';
    if (kept.empty()) {
        line += " and cannot be kept aside (" + error + "); it stays where it is";
    } else {
        line += "; kept as " + kept.filename().string();
    }
    if (!damage.fallback.empty()) {
        line += "; ";
        line += damage.fallback;
    }
    Debug::LogWarning(line);
    return kept;
}

} // namespace engine::io
