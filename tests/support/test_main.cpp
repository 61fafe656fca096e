// Test entry point. Every test process runs offline, with the sanitizer options below and its own
// empty data folder, so no test sees another's files, the player's data or the network.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class DataFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lanesplit-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            FAIL() << "cannot create a temporary data folder";
        }
        folder_ = pattern;
        ::setenv("LANESPLIT_DATA_DIR", folder_.c_str(), 1);
    }

    void TearDown() override
    {
        if (folder_.empty() || std::getenv("LANESPLIT_KEEP_TEST_DATA") != nullptr) {
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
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
    ::testing::AddGlobalTestEnvironment(new DataFolderEnvironment);
    return RUN_ALL_TESTS();
}
