// Scripted sessions (app/script_runner.h) with the simulated ad network's "ads" commands, parsed and
// then run for up to two seconds of frames on a fresh Runtime; the race verbs' lines are checked as
// a script is read (playing them needs a race scene, which tests/sessions/race_endless.txt plays). A refused
// or failing script says where ("fuzz.txt:LINE: ..."); every dump is one JSON object, also when the log holds
// text from outside (the session logs the script's first line as it is, stray bytes and all).
#include "app/race_scene/race_scene.h"
#include "app/script_runner.h"
#include "engine/core/log.h"
#include "platform/ads/script_commands.h"
#include "tests/fuzz/fuzz_support.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

constexpr std::string_view kFile = "fuzz.txt";
constexpr int kFrames = 120;

void CheckWhere(const std::string& error)
{
    if (!error.starts_with(std::string(kFile) + ":")) {
        Fail("an error does not say where: " + Printable(error));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        lanesplit::ScriptRunner withRace;
        withRace.AddVerb("ads", platform::ads::CheckScriptCommand, platform::ads::HandleScriptCommand);
        lanesplit::AddRaceCommands(withRace);
        std::string error;
        if (!withRace.Parse(lanesplit::fuzz::AsText(data, size), kFile, error)) {
            CheckWhere(error);
        }
    }
    lanesplit::ScriptRunner script;
    script.AddVerb("ads", platform::ads::CheckScriptCommand, platform::ads::HandleScriptCommand);
    std::string error;
    if (!script.Parse(lanesplit::fuzz::AsText(data, size), kFile, error)) {
        CheckWhere(error);
        return 0;
    }

    const std::unique_ptr<engine::Runtime> runtime = lanesplit::fuzz::FreshRuntime();
    engine::LogCapture log;
    lanesplit::ScriptRunner::Hooks hooks;
    hooks.screenshot = [](const std::string&, std::string& why) {
        why = "no window to capture";
        return false;
    };
    hooks.output = [](const std::string& line) {
        const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_object()) {
            Fail("a dump is not a JSON object: " + Printable(line));
        }
    };
    hooks.takeLog = [&log] {
        std::vector<std::pair<std::string, std::string>> lines;
        for (const engine::LogEntry& entry : log.entries()) {
            lines.emplace_back(std::string(engine::ToString(entry.type)), entry.message);
        }
        log.Clear();
        return lines;
    };
    const std::string_view text = lanesplit::fuzz::AsText(data, size);
    engine::Debug::LogWarning(text.substr(0, text.find('\n')));
    for (int frame = 0; frame < kFrames; ++frame) {
        const bool more = script.Step(hooks);
        if (script.failed()) {
            CheckWhere(script.error());
            break;
        }
        if (!more || script.quitRequested()) {
            break;
        }
        runtime->RunFrame(1.0 / 60.0);
    }
    return 0;
}
