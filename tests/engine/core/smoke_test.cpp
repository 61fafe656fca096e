/*
 * Checks that the process environment names an existing, empty data directory and sets the offline
 * flag to "1".
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(TestSupport, EveryTestProcessHasItsOwnEmptyDataFolder)
{
    const char* folder = std::getenv("LANESPLIT_DATA_DIR");
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_STREQ(std::getenv("LANESPLIT_OFFLINE"), "1");
}
