/*
 * Checks that what is sent through the static Debug calls arrives in a LogCapture with its type,
 * context, order, sequence number and stack trace. The fixture holds a Runtime and a capture; a
 * test logs, then reads the capture back through entries() or lines(). Worker threads must be
 * joined before that read. The last test builds a capture without a Runtime and expects a throw.
 */
#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {

// Outside the anonymous namespace, so the stack trace can name it.
[[gnu::noinline]] void RaiseArgumentErrorForLogTest()
{
    // With noinline this function keeps a stack frame of its own; merged into its caller, its name
    // could be absent from the trace that is searched for it.
    throw ArgumentException("bad speed");
}

namespace {

class LogTest : public ::testing::Test {
protected:
    LogTest() { runtime_.log().SetConsoleEnabled(false); }

    Runtime runtime_{RuntimeOptions{.seed = 1}};
    // Declared after runtime_ because members are built in order and a capture needs an existing
    // runtime; it is also destroyed first.
    LogCapture capture_;
};

TEST_F(LogTest, LevelsContextAndOrderReachTheCapture)
{
    Object player("Player");
    Debug::Log("first");
    Debug::LogWarning("second", &player);
    Debug::LogError("third");

    const auto entries = capture_.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].type, LogType::Log);
    EXPECT_EQ(entries[1].type, LogType::Warning);
    EXPECT_EQ(entries[1].context, "Player (Object)");
    EXPECT_EQ(entries[2].type, LogType::Error);
    EXPECT_EQ(capture_.lines(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(capture_.lines(LogType::Warning), std::vector<std::string>{"second"});
    EXPECT_LT(entries[0].sequence, entries[1].sequence);
    EXPECT_EQ(FormatLogLine(entries[1]), "Warning: second [Player (Object)]");
}

TEST_F(LogTest, LinesFromSeveralThreadsKeepEachThreadsOrderAndLoseNothing)
{
    constexpr int threads = 8;
    constexpr int perThread = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) {
                // Thread 3's first line reads "3:0" and its last "3:199", so each message tells
                // where it came from and its place there.
                Debug::Log(std::to_string(t) + ":" + std::to_string(i));
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }

    const auto entries = capture_.entries();
    ASSERT_EQ(entries.size(), static_cast<size_t>(threads * perThread));
    std::vector<int> next(threads, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Numbers start at 1 and have no gaps, so the 1600 entries end with sequence 1600.
        EXPECT_EQ(entries[i].sequence, i + 1) << "capture order is the sink's order";
        const auto colon = entries[i].message.find(':');
        const int thread = std::stoi(entries[i].message.substr(0, colon));
        const int index = std::stoi(entries[i].message.substr(colon + 1));
        // Threads may interleave freely; next[thread] holds the index due from that thread, and
        // the increment moves it on.
        EXPECT_EQ(index, next[thread]++) << "thread " << thread << " lines out of order";
    }
}

TEST_F(LogTest, ExceptionsCarryTypeMessageAndStackTrace)
{
    try {
        RaiseArgumentErrorForLogTest();
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    // This exception is wrapped without being thrown, so the type and message are expected but the
    // trace is empty.
    Debug::LogException(std::make_exception_ptr(std::out_of_range("index 9")));

    const auto entries = capture_.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, LogType::Exception);
    EXPECT_EQ(entries[0].message, "engine::ArgumentException: bad speed");
    EXPECT_NE(entries[0].stackTrace.find("engine::RaiseArgumentErrorForLogTest()"), std::string::npos)
        << entries[0].stackTrace;
    EXPECT_EQ(entries[1].message, "std::out_of_range: index 9");
    EXPECT_TRUE(entries[1].stackTrace.empty());
}

TEST(LogCaptureTest, NeedsARuntime)
{
    EXPECT_THROW(LogCapture{}, InvalidOperationException);
}

} // namespace
} // namespace engine
