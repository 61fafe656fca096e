// Test entry point. Every test runs offline, with the sanitizer options below and its own empty
// data folder, so no test sees another's files, the player's data or the network. That holds when
// ctest runs each test in a process of its own and when a binary runs all of its tests at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool KeepTestData()
{
    return std::getenv("LANESPLIT_KEEP_TEST_DATA") != nullptr;
}

// A new folder under `parent`; empty when it cannot be made.
std::string MakeFolder(const fs::path& parent, const char* prefix)
{
    std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// The process's folder holds one data folder per test, made before the test's fixture and removed
// after it. Code that runs outside a test (suite set-up) sees the process's folder.
class DataFolders : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest& /*unit*/) override
    {
        root_ = MakeFolder(fs::temp_directory_path(), "lanesplit-test-");
        if (root_.empty()) {
            std::fprintf(stderr, "cannot create a temporary data folder\n");
            std::abort();
        }
        ::setenv("LANESPLIT_DATA_DIR", root_.c_str(), 1);
    }

    void OnTestStart(const ::testing::TestInfo& /*test*/) override
    {
        folder_ = MakeFolder(root_, "test-");
        if (folder_.empty()) {
            std::fprintf(stderr, "cannot create a temporary data folder under %s\n", root_.c_str());
            std::abort();
        }
        ::setenv("LANESPLIT_DATA_DIR", folder_.c_str(), 1);
    }

    void OnTestEnd(const ::testing::TestInfo& /*test*/) override
    {
        ::setenv("LANESPLIT_DATA_DIR", root_.c_str(), 1);
        if (!KeepTestData()) {
            std::error_code ignored;
            fs::remove_all(folder_, ignored);
        }
        folder_.clear();
    }

    void OnTestProgramEnd(const ::testing::UnitTest& /*unit*/) override
    {
        if (!KeepTestData()) {
            std::error_code ignored;
            fs::remove_all(root_, ignored);
        }
    }

private:
    std::string root_;
    std::string folder_;
};

} // namespace

extern "C" const char* __asan_default_options()
{
#ifdef LANESPLIT_GL_TESTS
    return "detect_stack_use_after_return=1:detect_leaks=0";
#else
    return "detect_stack_use_after_return=1";
#endif
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

int main(int argc, char** argv)
{
    ::setenv("LANESPLIT_OFFLINE", "1", 1);
#ifdef LANESPLIT_GL_TESTS
    ::setenv("LP_NUM_THREADS", "2", 1);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    // Appended after the printer, so a test's folder exists before the test begins and goes after
    // its result is printed.
    ::testing::UnitTest::GetInstance()->listeners().Append(new DataFolders);
    return RUN_ALL_TESTS();
}
