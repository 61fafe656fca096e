/*
 * Checks the exact text the logging helpers write, by running them against the fixture's captured
 * log. Formatting, colour tags, the two ways of silencing a call and time measurements are covered
 * in turn. The log switch is set through a static call, so the test that turns it off also turns
 * it on again.
 */
#include "framework/Development/Debug/ExLog.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Development/Debug/PerforInfo.h"

#include "engine/core/exception.h"
#include "engine/io/json_record.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The record macro lists the members to serialize, and their names and order appear in the
// expected JSON: name first, then speed.
struct BikeRecord {
    std::string name = "bike";
    float speed = 2.5f;
    LANESPLIT_RECORD(BikeRecord, name, speed)
};

class LoggTest : public testing::FrameworkTest { };

// Splits "<color=#FFFFFFFF>[Zarvo] <label> took <ms> ms</color>", checking the two decimals.
std::pair<std::string, double> ParseMeasurement(const std::string& line)
{
    // An EXPECT records a failure but lets the function go on, and ASSERT cannot be used in a
    // function that returns a value. The same conditions are therefore tested again before the
    // text is cut.
    const std::string head = "<color=#FFFFFFFF>[Zarvo] ";
    const std::string tail = " ms</color>";
    const size_t took = line.find(" took ");
    EXPECT_TRUE(line.starts_with(head) && line.ends_with(tail) && took != std::string::npos) << line;
    if (!line.starts_with(head) || !line.ends_with(tail) || took == std::string::npos) {
        return {};
    }
    // The 6 is the length of " took ". For "load took 500.00 ms" inside its tags, what remains
    // after removing the head, the label, those six characters and the tail is "500.00".
    const std::string number = line.substr(took + 6, line.size() - tail.size() - took - 6);
    const size_t point = number.find('.');
    // The point and two digits make three characters: "500.00" has length 6 with its point at
    // index 3.
    EXPECT_EQ(number.size() - point, 3u) << line;
    return {line.substr(head.size(), took - head.size()), std::stod(number)};
}

// The call is stored rather than run, so the loop can clear the log right before it. The label
// identifies the case in a failure message.
struct LineCase {
    const char* label;
    std::function<void()> write;
    std::string expected;
};

TEST_F(LoggTest, EveryOperationWritesItsPrefixAndColourAsOneInformationLine)
{
    // A colour with all channels zero, or within a tiny distance of it, counts as not given and
    // becomes white. The serialized form is the one case without a colour tag.
    const std::vector<LineCase> cases = {
        {"plain", [] { Logg::Log("hello"); }, "<color=#FFFFFFFF>[Zarvo] hello</color>"},
        {"unset colour", [] { Logg::Log("hello", engine::Color(0, 0, 0, 0)); },
            "<color=#FFFFFFFF>[Zarvo] hello</color>"},
        {"nearly unset colour", [] { Logg::Log("hello", engine::Color(1e-6f, 0, 0, 0)); },
            "<color=#FFFFFFFF>[Zarvo] hello</color>"},
        {"given colour", [] { Logg::Log("hi", engine::Color::cyan); }, "<color=#00FFFFFF>[Zarvo] hi</color>"},
        {"missing message", [] { Logg::Log(engine::Boxed()); }, "<color=#FFFFFFFF>[Zarvo] </color>"},
        {"number", [] { Logg::Log(42); }, "<color=#FFFFFFFF>[Zarvo] 42</color>"},
        {"warning", [] { Logg::LogWarning("careful"); }, "<color=#FFEB04FF>[Zarvo] careful</color>"},
        {"error", [] { Logg::LogError("[InitConfigs] ConfigInit is not set."); },
            "<color=#FF0000FF>[Zarvo] Error [InitConfigs] ConfigInit is not set.</color>"},
        {"exception", [] { Logg::LogException(engine::Exception("boom")); },
            "<color=#FF0000FF>[Zarvo] Exception boom</color>"},
        {"library exception", [] { Logg::LogException(std::runtime_error("bad")); },
            "<color=#FF0000FF>[Zarvo] Exception bad</color>"},
        {"format",
            [] {
                // The flag comes before the arguments. F1 gives one decimal, so 2.0f prints as
                // "2.0" while the integer 1 prints plainly.
                Logg::LogFormat("{0} of {1:F1}", true, {engine::Boxed(1), engine::Boxed(2.0f)});
            },
            "<color=#00FF00FF>[Zarvo] 1 of 2.0</color>"},
        {"format time", [] { Logg::LogFormatTime("at {0}", true, {engine::Boxed("noon")}); },
            "<color=#00FF00FF>[Zarvo] at noon</color>"},
        {"serialized", [] { Logg::LogSerializeObject(BikeRecord{}); },
            R"([Zarvo] {"name":"bike","speed":2.5})"},
        {"null reference", [] { Logg::CheckNullRef(true, "player"); },
            "<color=#FF0000FF>[Zarvo] Error Null Reference: player</color>"},
    };
    for (const LineCase& c : cases) {
        log().Clear();
        c.write();
        const auto entries = log().entries();
        // Must stop the test on failure, because the next lines index the first entry.
        ASSERT_EQ(entries.size(), 1u) << c.label;
        EXPECT_EQ(entries[0].message, c.expected) << c.label;
        // Warnings, errors and exceptions are also recorded with the plain Log type, so only
        // colour and prefix tell them apart. A filter on the error type would not find them.
        EXPECT_EQ(entries[0].type, engine::LogType::Log) << c.label;
    }
}

TEST_F(LoggTest, NothingIsWrittenWithTheSwitchOffOrTheCallersFlagClear)
{
    // Each entry takes the flag as a parameter, so one list serves both passes: flag clear with
    // the switch on, then flag set with the switch off. Either condition alone must silence the
    // call.
    const std::vector<std::function<void(bool)>> writes = {
        [](bool isLog) { Logg::Log("a", engine::Color::red, isLog); },
        [](bool isLog) { Logg::Log("a", isLog); },
        [](bool isLog) { Logg::LogWarning("a", isLog); },
        [](bool isLog) { Logg::LogError("a", isLog); },
        [](bool isLog) { Logg::LogException(engine::Exception("a"), isLog); },
        [](bool isLog) { Logg::LogFormat("{0}", isLog, {engine::Boxed(1)}); },
        [](bool isLog) { Logg::LogFormatTime("{0}", isLog, {engine::Boxed(1)}); },
        [](bool isLog) { Logg::LogSerializeObject(BikeRecord{}, isLog); },
        [](bool isLog) { Logg::CheckNullRef(true, "a", isLog); },
    };
    for (const auto& write : writes) {
        write(false);
    }
    Logg::SetLogEnabled(false);
    for (const auto& write : writes) {
        write(true);
    }
    Logg::CheckNullRef(false, "a");
    // Back on before the last call, so that its silence can only come from the false condition and
    // not from the switch.
    Logg::SetLogEnabled(true);
    Logg::CheckNullRef(false, "a");
    EXPECT_THAT(log().lines(), IsEmpty());
}

TEST_F(LoggTest, RichTextTagsWrapTheTextAndLeaveAnEmptyTextEmpty)
{
    EXPECT_EQ(ExLog::Bold("x"), "<b>x</b>");
    EXPECT_EQ(ExLog::Italic("x"), "<i>x</i>");
    EXPECT_EQ(ExLog::Size("x", 14), "<size=14>x</size>");
    EXPECT_EQ(ExLog::Time("x"), "<time>x</time>");
    EXPECT_EQ(ExLog::Color("x", engine::Color(0, 0, 0, 0)), "<color=#FFFFFFFF>x</color>");
    EXPECT_EQ(ExLog::Color("x", engine::Color::yellow), "<color=#FFEB04FF>x</color>");
    // Channels are clamped to 0..1 before conversion: 0.2 times 255 is 51, hex 33, while 2.0
    // becomes FF and -1.0 becomes 00.
    EXPECT_EQ(ExLog::Color("x", engine::Color(0.2f, 2.0f, -1.0f, 1.0f)), "<color=#33FF00FF>x</color>");
    // An empty text gets no tags at all, so wrapping a missing text adds no stray markup.
    for (const std::string& empty : {ExLog::Bold(""), ExLog::Italic(""), ExLog::Size("", 3), ExLog::Time(""),
             ExLog::Color("", engine::Color::red)}) {
        EXPECT_EQ(empty, "");
    }
}

TEST_F(LoggTest, AMeasurementLogsItsLabelAndMillisecondsWithTwoDecimals)
{
    // The start is set half a second's worth of ticks in the past, which gives at least 500 ms
    // without the test having to wait.
    PerforInfo started("load", PerforInfo::Timestamp() - PerforInfo::TicksPerSecond() / 2);
    Logg::StopTest(started);
    PerforInfo quick("quick", 0);
    // Has to replace the start value 0 with the current timestamp; otherwise the time would be
    // counted from tick zero.
    Logg::StartTest(quick);
    Logg::StopTest(quick);

    const auto lines = log().lines();
    ASSERT_EQ(lines.size(), 2u);
    const auto [loadLabel, loadMs] = ParseMeasurement(lines[0]);
    EXPECT_EQ(loadLabel, "load");
    // Only a lower bound, since the time between building the record and stopping it is added to
    // the 500 ms.
    EXPECT_GE(loadMs, 500.0);
    const auto [quickLabel, quickMs] = ParseMeasurement(lines[1]);
    EXPECT_EQ(quickLabel, "quick");
    EXPECT_LT(quickMs, 500.0);
}

} // namespace
} // namespace Zarvo
