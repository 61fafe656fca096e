#pragma once
// Files in tests: a file's bytes, a file of given bytes, and a new folder of the test's own inside
// the test process's data folder (which goes, with all it holds, when the test ends).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace lanesplit::testing {

inline std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Spill(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// "<data folder>/<prefix>-XXXXXX", made empty.
inline std::filesystem::path MakeTestFolder(std::string_view prefix)
{
    std::string pattern
        = (std::filesystem::path(std::getenv("LANESPLIT_DATA_DIR")) / (std::string(prefix) + "-XXXXXX"))
              .string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a folder like " << pattern;
    }
    return pattern;
}

// A test's own folder (see MakeTestFolder) and the files in it, named relative to it.
class TestFolder {
public:
    explicit TestFolder(std::string_view prefix)
        : path_(MakeTestFolder(prefix))
    {
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Writes `bytes` to the file `name`, making the folders on its way; its path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const
    {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        Spill(file, bytes);
        return file;
    }
    std::string Read(const std::filesystem::path& name) const { return Slurp(path_ / name); }

    // The names of what the folder holds, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

} // namespace lanesplit::testing
