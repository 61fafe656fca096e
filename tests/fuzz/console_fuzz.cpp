// Lines typed into the developer console (platform/console/console.h), against commands of every
// argument kind. A line runs at most one command, once (or one of the console's own, help and
// quit), and Execute says whether it ran; a line that does not run says why in a warning.
#include "engine/core/log.h"
#include "platform/console/console.h"
#include "tests/fuzz/fuzz_support.h"

#include <functional>
#include <string>

namespace {

int ran = 0;

void Ran(int32_t = 0, bool = false)
{
    ++ran;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::console::Console& console = [] {
        lanesplit::fuzz::SharedRuntime();
        platform::console::Console& made = *engine::GetOrAddSubsystem<platform::console::Console>();
        made.AddCommand("fuzz_none", "no arguments", std::function<void()>([] { Ran(); }));
        made.AddCommand("fuzz_int", "an integer", std::function<void(int32_t)>([](int32_t i) { Ran(i); }));
        made.AddCommand("fuzz_bool", "a boolean", std::function<void(bool)>([](bool b) { Ran(0, b); }));
        made.AddCommand("fuzz_pair", "an integer and a boolean", std::function<void(int32_t, bool)>(&Ran));
        return std::ref(made);
    }();
    const std::string_view line = lanesplit::fuzz::AsText(data, size);
    ran = 0;
    const engine::LogCapture log;
    const bool done = console.Execute(line);
    // The console's own commands run none of ours.
    const bool builtIn
        = line.find("help") != std::string_view::npos || line.find("quit") != std::string_view::npos;
    if (done ? ran != 1 && !builtIn : ran != 0) {
        lanesplit::fuzz::Fail("Execute said " + std::string(done ? "true" : "false") + " after "
            + std::to_string(ran) + " runs of a command: " + lanesplit::fuzz::Printable(line));
    }
    // Blank lines (spaces, tabs, line breaks) are ignored without a word.
    const bool blank = line.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (!done && !blank && log.lines(engine::LogType::Warning).empty()) {
        lanesplit::fuzz::Fail(
            "a line that did not run gives no warning: " + lanesplit::fuzz::Printable(line));
    }
    return 0;
}
