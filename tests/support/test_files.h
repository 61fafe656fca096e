#pragma once
// Files in tests: a file's bytes, a file of given bytes, and a new folder of the test's own inside
// the test process's data folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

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

} // namespace lanesplit::testing
