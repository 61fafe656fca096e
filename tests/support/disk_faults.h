#pragma once
// The failures a real disk gives a writer, made in a test's own folder. Tests run as root, so
// permissions never fail a write; a file or folder in the way does.

#include "tests/support/test_files.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lanesplit::testing {

enum class DiskFault {
    FolderIsAFile, // the data folder is a file: ENOTDIR
    FolderMissing, // the data folder was removed while the game runs
    TargetIsAFolder, // a folder has taken the file's name
    TemporaryIsAFolder, // "<name>.tmp" cannot be created
    BackupIsAFolder, // "<name>.bak" cannot be replaced
};

struct DiskFaultCase {
    DiskFault fault;
    const char* name;
    // Whether the file written before the fault is still on disk while the fault lasts: the fault
    // itself removes it in the other cases.
    bool previousStays;
};

inline const std::vector<DiskFaultCase>& DiskFaults()
{
    static const std::vector<DiskFaultCase> cases{
        {DiskFault::FolderIsAFile, "the data folder is a file", false},
        {DiskFault::FolderMissing, "the data folder is missing", false},
        {DiskFault::TargetIsAFolder, "a folder has the file's name", false},
        {DiskFault::TemporaryIsAFolder, "the temporary file cannot be created", true},
        {DiskFault::BackupIsAFolder, "the backup cannot be replaced", true},
    };
    return cases;
}

inline std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    std::filesystem::path out = path;
    out += std::string(suffix);
    return out;
}

// Puts `fault` in the way of writing `file` inside `folder`.
inline void InjectDiskFault(
    DiskFault fault, const std::filesystem::path& folder, const std::filesystem::path& file)
{
    namespace fs = std::filesystem;
    switch (fault) {
    case DiskFault::FolderIsAFile:
        fs::remove_all(folder);
        Spill(folder, "a file where the data folder should be");
        break;
    case DiskFault::FolderMissing:
        fs::remove_all(folder);
        break;
    case DiskFault::TargetIsAFolder:
        fs::remove(file);
        fs::create_directories(file / "inside");
        break;
    case DiskFault::TemporaryIsAFolder:
        fs::create_directories(WithSuffix(file, ".tmp") / "inside");
        break;
    case DiskFault::BackupIsAFolder:
        fs::remove(WithSuffix(file, ".bak"));
        fs::create_directories(WithSuffix(file, ".bak") / "inside");
        break;
    }
}

// Takes `fault` away again; what the fault removed stays removed.
inline void ClearDiskFault(
    DiskFault fault, const std::filesystem::path& folder, const std::filesystem::path& file)
{
    namespace fs = std::filesystem;
    switch (fault) {
    case DiskFault::FolderIsAFile:
        fs::remove(folder);
        fs::create_directories(folder);
        break;
    case DiskFault::FolderMissing:
        fs::create_directories(folder);
        break;
    case DiskFault::TargetIsAFolder:
        fs::remove_all(file);
        break;
    case DiskFault::TemporaryIsAFolder:
        fs::remove_all(WithSuffix(file, ".tmp"));
        break;
    case DiskFault::BackupIsAFolder:
        fs::remove_all(WithSuffix(file, ".bak"));
        break;
    }
}

} // namespace lanesplit::testing
