/*
 * Sends values of several kinds through the logger and reads them back from the fixture's captured
 * log. The entries are checked by position, so the order of the calls matters. Together the tests
 * pin the tag, the level and the text form of each argument.
 */
#include "sdk/Utilities/SdkLogger.h"

#include "engine/core/exception.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SdkLoggerTest : public lanesplit::testing::SdkTest { };

TEST_F(SdkLoggerTest, LinesAreTaggedAtTheirLevel)
{
    SdkLogger::Log("AdsManager: Initializing");
    // Arguments need not be strings: the number is logged as 42, and the boolean below as "True"
    // with a capital.
    SdkLogger::LogWarning(42);
    SdkLogger::LogError(true);
    SdkLogger::Log(engine::GameObject::Create("Banner"));
    std::thread worker([] { SdkLogger::Log("from a worker"); });
    // Joining before the entries are read guarantees that the worker's line is there, and that it
    // comes last.
    worker.join();
    const auto entries = log().entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].type, engine::LogType::Log);
    EXPECT_EQ(entries[0].message, "[SDK]: AdsManager: Initializing");
    EXPECT_EQ(entries[1].type, engine::LogType::Warning);
    EXPECT_EQ(entries[1].message, "[SDK]: 42");
    EXPECT_EQ(entries[2].type, engine::LogType::Error);
    EXPECT_EQ(entries[2].message, "[SDK]: True");
    EXPECT_EQ(entries[3].message, "[SDK]: Banner (GameObject)");
    EXPECT_EQ(entries[4].message, "[SDK]: from a worker");
}

TEST_F(SdkLoggerTest, ExceptionsAreLoggedWithTheirTypeAndStack)
{
    SdkLogger::LogException(std::out_of_range("index 3"));
    SdkLogger::LogException(engine::InvalidOperationException("not ready"));
    const auto entries = log().entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, engine::LogType::Exception);
    EXPECT_EQ(entries[0].message, "[SDK]: std::out_of_range: index 3");
    EXPECT_EQ(entries[1].message, "[SDK]: engine::InvalidOperationException: not ready");
    // The stack is asserted for the engine's own exception type, not for the standard one.
    EXPECT_FALSE(entries[1].stackTrace.empty());
}

} // namespace
