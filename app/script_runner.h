#pragma once
// Scripted sessions: one command a line, run between frames (grammar in the README).

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef LANESPLIT_DEV
namespace platform::console {
class Console;
}
#endif

namespace lanesplit {

class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
    };
    struct Hooks {
        // Writes the current frame to a PNG file; false with a message on failure.
        std::function<bool(const std::string& path, std::string& error)> screenshot;
        // Receives each dump line (one JSON object).
        std::function<void(const std::string& line)> output;
        // The log lines written since the last call: level and message.
        std::function<std::vector<std::pair<std::string, std::string>>()> takeLog;
    };

    // A verb handled elsewhere (a platform stand-in): `check` validates a line's words when the
    // script is parsed, `run` carries it out; both fill `error` when they refuse. Add verbs
    // before parsing.
    using VerbFunction = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
    void AddVerb(std::string verb, VerbFunction check, VerbFunction run);
    // A kind of dump handled elsewhere ("dump race"): `fill` writes the fields of the dump line as
    // a JSON object's text ({"mode": "Endless", ...}), which follow "dump" and "frame" in the line;
    // it fills `error` instead when it refuses. Add kinds before parsing.
    using DumpFunction = std::function<bool(std::string& fields, std::string& error)>;
    void AddDump(std::string kind, DumpFunction fill);

    // Parses a script; false with "FILE:LINE: message" in `error`.
    bool Parse(std::string_view text, std::string_view fileName, std::string& error);
    bool Load(const std::string& path, std::string& error);

    // Runs commands until one waits for frames; call it once before every frame. False once the
    // script has ended (or failed: see error()).
    bool Step(const Hooks& hooks);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool quitRequested() const { return quit_; }

private:
    bool Run(const Command& command, const Hooks& hooks);
    bool Fail(const Command& command, const std::string& message);

    struct Verb {
        std::string name;
        VerbFunction check;
        VerbFunction run;
    };
    const Verb* FindVerb(std::string_view name) const;
    const DumpFunction* FindDump(std::string_view kind) const;

    std::vector<Verb> verbs_;
    std::vector<std::pair<std::string, DumpFunction>> dumps_;
    std::string fileName_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    double waitUntilSeconds_ = -1.0;
    std::vector<int> releaseNextFrame_; // pointers of taps
    std::vector<int> keysToRelease_;
    std::string error_;
    bool quit_ = false;
};

// The commands of the desktop stand-ins ("ads ..." drives the simulated ad network): as verbs of
// a script, and in developer builds as commands of the developer console, where help lists them.
void AddStandInCommands(ScriptRunner& script);
#ifdef LANESPLIT_DEV
void AddStandInCommands(platform::console::Console& console);
#endif

} // namespace lanesplit
