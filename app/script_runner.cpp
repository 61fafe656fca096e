/*
 * Turns a text script into a list of commands, then carries them out between frames. Parse checks
 * each line before anything runs and asks the registered verbs and dump kinds, so these have to be
 * added first. Step, called once a frame, releases the last frame's taps and keys, sits out a
 * pending wait and hands commands to Run until one of them needs a frame to pass. Run leans on
 * Parse and converts numbers and key names without testing them again. A failed command leaves its
 * message in error_ and makes Step return false.
 */
#include "app/script_runner.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/key_code.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/json.h"
#include "engine/io/preferences.h"
#include "platform/ads/script_commands.h"
#ifdef LANESPLIT_DEV
#include "platform/console/console.h"
#endif

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace lanesplit {

namespace {

// Stands for the data folder in a screenshot path.
constexpr std::string_view kDataDir = "${DATA_DIR}";

// Takes the whole text or refuses it: "12" gives 12, while "12px", "+3", an empty text and a
// number too large for an int are refused. "12px" still stores 12 before the leftover letters are
// noticed, so the value of out counts only on true.
bool ParseInt(std::string_view text, int& out)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Works as ParseInt does, independent of the locale. It also reads "nan" and "inf"; the range
// checks in Parse are comparisons that nan fails.
bool ParseFloat(std::string_view text, float& out)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// "x,y" in pixels from the bottom-left corner.
bool ParsePoint(std::string_view text, engine::Vector2& out)
{
    // Only the first comma splits, so "1,2,3" fails on "2,3". For the caller false means a widget
    // path, so an object name may hold a comma.
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    return ParseFloat(text.substr(0, comma), out.x) && ParseFloat(text.substr(comma + 1), out.y);
}

// A widget path: object names from a scene root joined by "/", "Name[n]" for the n-th (from 0)
// sibling of that name.
engine::GameObject* FindByPath(std::string_view path)
{
    std::vector<std::pair<std::string, int>> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        int index = 0;
        if (part.ends_with(']')) {
            // For "Row[2]" open is 3 and the number is the 6 - 3 - 2 = 1 character after it. A
            // missing "[" or number, as in "Row[]", makes the whole path invalid.
            const size_t open = part.rfind('[');
            if (open == std::string_view::npos
                || !ParseInt(part.substr(open + 1, part.size() - open - 2), index)) {
                return nullptr;
            }
            part = part.substr(0, open);
        }
        parts.emplace_back(std::string(part), index);
    }
    if (parts.empty()) {
        return nullptr;
    }
    engine::GameObject* at = nullptr;
    int seen = 0;
    // Roots are numbered across all the scenes searched, so "Car[1]" may lie in another scene than
    // "Car[0]".
    for (const auto& scene : engine::Runtime::current()->scenes()) {
        if (!scene->isLoaded() && scene->name() != "DontDestroyOnLoad") {
            continue;
        }
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            // seen grows only on a matching name, since && stops before it otherwise; each number
            // comes up once, so no later root can replace the one found.
            if (root->name() == parts[0].first && seen++ == parts[0].second) {
                at = root;
            }
        }
    }
    // Goes down one level for each part, counting same-named children afresh under each parent. A
    // part without a match leaves null, which ends the loop. Nothing here asks whether an object
    // is active; the caller tests the one it gets.
    for (size_t i = 1; i < parts.size() && at != nullptr; ++i) {
        engine::Transform* transform = at->transform();
        engine::GameObject* next = nullptr;
        int count = 0;
        for (int32_t c = 0; c < transform->childCount(); ++c) {
            engine::GameObject* child = transform->GetChild(c)->gameObject();
            if (child->name() == parts[i].first && count++ == parts[i].second) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return at;
}

// One row serves both the script and the developer console. The console is given no check, so run
// can meet words that check has not seen.
struct StandInCommand {
    const char* verb;
    const char* description;
    const char* usage;
    bool (*check)(const std::vector<std::string>&, std::string&);
    bool (*run)(const std::vector<std::string>&, std::string&);
};

constexpr StandInCommand kStandInCommands[] = {
    {"ads", "Drives the simulated ad network", "start|load|show|init|complete|fail|close|click ...",
        platform::ads::CheckScriptCommand, platform::ads::HandleScriptCommand},
};

} // namespace

void AddStandInCommands(ScriptRunner& script)
{
    for (const StandInCommand& command : kStandInCommands) {
        script.AddVerb(command.verb, command.check, command.run);
    }
}

#ifdef LANESPLIT_DEV
void AddStandInCommands(platform::console::Console& console)
{
    for (const StandInCommand& command : kStandInCommands) {
        console.AddCommand(command.verb, command.description, command.usage, command.run);
    }
}
#endif

// Names are not compared with those already added. FindVerb takes the first match, and Parse and
// Run try the built-in verbs before it, so a second verb of one name, or one called "wait", is
// never reached.
void ScriptRunner::AddVerb(std::string verb, VerbFunction check, VerbFunction run)
{
    verbs_.push_back({std::move(verb), std::move(check), std::move(run)});
}

void ScriptRunner::AddDump(std::string kind, DumpFunction fill)
{
    dumps_.emplace_back(std::move(kind), std::move(fill));
}

const ScriptRunner::DumpFunction* ScriptRunner::FindDump(std::string_view kind) const
{
    for (const auto& [name, fill] : dumps_) {
        if (name == kind) {
            return &fill;
        }
    }
    return nullptr;
}

const ScriptRunner::Verb* ScriptRunner::FindVerb(std::string_view name) const
{
    for (const auto& verb : verbs_) {
        if (verb.name == name) {
            return &verb;
        }
    }
    return nullptr;
}

// Stops at the first bad line, with the lines before it still in commands_, so the caller must
// heed the result. What depends on the running game, such as whether a tapped object exists, is
// left to Run.
bool ScriptRunner::Parse(std::string_view text, std::string_view fileName, std::string& error)
{
    fileName_ = fileName;
    commands_.clear();
    int lineNumber = 0;
    while (!text.empty()) {
        // Blank and comment lines count too, so a message gives the number an editor shows.
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1); // a script written on a system that ends lines with CR LF
        }
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = engine::SplitWords(line, " \t");
        if (words.empty()) {
            continue;
        }
        // The words are views into the caller's text. The command copies them because it outlives
        // that text: Load passes a temporary string.
        Command command{lineNumber, std::string(words[0]), {words.begin() + 1, words.end()}};
        const std::string& verb = command.verb;
        const size_t n = command.args.size();
        auto bad = [&](const std::string& usage) {
            error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + usage;
            return false;
        };
        int intValue = 0;
        float floatValue = 0.0f;
        if (verb == "wait") {
            // The count is tested first, so the arguments are read only when they exist. Zero is
            // allowed: 'wait frames 0' runs straight on, while 'wait seconds 0' still ends the
            // current Step.
            if (n != 2
                || !((command.args[0] == "frames" && ParseInt(command.args[1], intValue) && intValue >= 0)
                    || (command.args[0] == "seconds" && ParseFloat(command.args[1], floatValue)
                        && floatValue >= 0))) {
                return bad("expected 'wait frames N' or 'wait seconds S'");
            }
        } else if (verb == "tap" || verb == "hold") {
            if (!(n == 1
                    || (n == 3 && command.args[1] == "pointer" && ParseInt(command.args[2], intValue)))) {
                return bad("expected '" + verb + " PATH|X,Y [pointer ID]'");
            }
        } else if (verb == "release") {
            if (!(n == 0
                    || (n == 2 && command.args[0] == "pointer" && ParseInt(command.args[1], intValue)))) {
                return bad("expected 'release [pointer ID]'");
            }
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            // Some names are of several words ("left shift", "joystick button 3").
            std::string name = n > 0 ? command.args[0] : std::string();
            for (size_t i = 1; i < n; ++i) {
                name += ' ';
                name += command.args[i];
            }
            if (n == 0 || !engine::KeyCodeFromName(name)) {
                return bad("expected '" + verb + " NAME' with a key name such as 'space' or 'f9'");
            }
            // Stored as one argument: "key left shift" leaves args = {"left shift"}, and Run looks
            // up args[0] alone.
            command.args = {std::move(name)};
        } else if (verb == "tilt") {
            // Asked as "not inside the range", so that nan, which fails both comparisons, is
            // refused.
            if (n != 1 || !ParseFloat(command.args[0], floatValue)
                || !(floatValue >= -1.0f && floatValue <= 1.0f)) {
                return bad("expected 'tilt X' with X from -1 to 1");
            }
        } else if (verb == "screenshot") {
            if (n != 1) {
                return bad("expected 'screenshot PATH'");
            }
        } else if (verb == "dump") {
            if (n != 1
                || (command.args[0] != "state" && command.args[0] != "prefs" && command.args[0] != "log"
                    && FindDump(command.args[0]) == nullptr)) {
                std::string kinds = "'dump state', 'dump prefs'";
                for (const auto& extra : dumps_) {
                    kinds += ", 'dump " + extra.first + "'";
                }
                return bad("expected " + kinds + " or 'dump log'");
            }
        } else if (verb == "quit") {
            if (n != 0) {
                return bad("expected 'quit'");
            }
        } else if (const Verb* extra = FindVerb(verb)) {
            std::string why;
            if (extra->check && !extra->check(command.args, why)) {
                return bad(why);
            }
        } else {
            return bad("unknown command '" + verb + "'");
        }
        commands_.push_back(std::move(command));
    }
    return true;
}

bool ScriptRunner::Load(const std::string& path, std::string& error)
{
    const auto refuse = [&](const std::string& why) {
        error = path + ": cannot read the script: " + why;
        return false;
    };
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    if (code) {
        return refuse(code.message());
    }
    // Asked before opening, because on some systems a folder opens like a file and fails only when
    // read.
    if (std::filesystem::is_directory(status)) {
        return refuse("it is a folder");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return refuse(std::strerror(errno));
    }
    std::ostringstream text;
    // Copying an empty file sets the fail bit of text, not of in, so an empty script loads as one
    // without commands.
    text << in.rdbuf();
    if (in.bad()) {
        return refuse("a read failed");
    }
    return Parse(text.str(), path, error);
}

// Returns false so that Run can fail in a single return. The file and line in front keep error_
// from being empty even when message is, and failed() goes by that.
bool ScriptRunner::Fail(const Command& command, const std::string& message)
{
    error_ = fileName_ + ":" + std::to_string(command.line) + ": " + message;
    return false;
}

bool ScriptRunner::Step(const Hooks& hooks)
{
    engine::InputState& input = engine::Runtime::current()->input();
    // Releases come first, so a tap or key lasts from one Step to the start of the next and is up
    // again before further commands run.
    for (int pointer : releaseNextFrame_) {
        input.EndTouch(pointer);
    }
    releaseNextFrame_.clear();
    for (int key : keysToRelease_) {
        input.ReleaseKey(static_cast<engine::KeyCode>(key));
    }
    keysToRelease_.clear();

    // With 'wait frames 3' the Step that meets the command leaves 2, the next two leave 1 and 0,
    // and the fourth goes on: three frames have passed.
    if (waitFrames_ > 0) {
        --waitFrames_;
        return true;
    }
    if (waitUntilSeconds_ >= 0.0) {
        // A negative deadline means no wait. The nanosecond of slack keeps a rounding error from
        // costing another frame.
        if (engine::Time::realtimeSinceStartupAsDouble() + 1e-9 < waitUntilSeconds_) {
            return true;
        }
        waitUntilSeconds_ = -1.0;
    }
    while (next_ < commands_.size() && !quit_) {
        // The reference points into commands_, so a verb or hook must not parse another script
        // into this runner while it runs.
        const Command& command = commands_[next_++];
        if (!Run(command, hooks)) {
            return false;
        }
        // Whatever needs a frame to pass ends the Step. A tap on the last line returns true here,
        // which asks for one more Step to release it.
        if (waitFrames_ > 0 || waitUntilSeconds_ >= 0.0 || !releaseNextFrame_.empty()
            || !keysToRelease_.empty()) {
            if (waitFrames_ > 0) {
                --waitFrames_; // this frame is the first one waited
            }
            return true;
        }
    }
    return !releaseNextFrame_.empty() || !keysToRelease_.empty();
}

bool ScriptRunner::Run(const Command& command, const Hooks& hooks)
{
    engine::Runtime& runtime = *engine::Runtime::current();
    engine::InputState& input = runtime.input();
    const auto& args = command.args;
    const std::string& verb = command.verb;

    if (verb == "wait") {
        if (args[0] == "frames") {
            ParseInt(args[1], waitFrames_);
        } else {
            float seconds = 0.0f;
            ParseFloat(args[1], seconds);
            waitUntilSeconds_ = engine::Time::realtimeSinceStartupAsDouble() + seconds;
        }
        return true;
    }
    if (verb == "tap" || verb == "hold") {
        int pointer = 0;
        if (args.size() == 3) {
            ParseInt(args[2], pointer);
        }
        engine::Vector2 at;
        if (!ParsePoint(args[0], at)) {
            engine::GameObject* widget = FindByPath(args[0]);
            if (widget == nullptr || !widget->activeInHierarchy()) {
                return Fail(command, "no active object at '" + args[0] + "'");
            }
            // x and y are taken as screen pixels with no camera in between, which fits an overlay
            // canvas. They are those of the pivot, so an element with its pivot in a corner is
            // tapped on that corner.
            const engine::Vector3 position = widget->transform()->position();
            at = engine::Vector2(position.x, position.y);
        }
        input.SetMousePosition(at);
        input.BeginTouch(pointer, at);
        if (verb == "tap") {
            releaseNextFrame_.push_back(pointer);
        }
        return true;
    }
    if (verb == "release") {
        int pointer = 0;
        if (args.size() == 2) {
            ParseInt(args[1], pointer);
        }
        input.EndTouch(pointer);
        return true;
    }
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
        // Dereferenced without a test because Parse kept only names that have a key code.
        const engine::KeyCode key = *engine::KeyCodeFromName(args[0]);
        if (verb == "keyup") {
            input.ReleaseKey(key);
        } else {
            input.PressKey(key);
            if (verb == "key") {
                keysToRelease_.push_back(static_cast<int>(key));
            }
        }
        return true;
    }
    if (verb == "tilt") {
        float x = 0.0f;
        ParseFloat(args[0], x);
        input.SetAcceleration(engine::Vector3(x, -1.0f, 0.0f));
        return true;
    }
    if (verb == "screenshot") {
        std::string path = args[0];
        const std::string folder = engine::io::DataFolder().string();
        // The search goes on behind the inserted folder, so a folder whose own path holds the
        // marker is not replaced again and again.
        for (size_t at = path.find(kDataDir); at != std::string::npos;
             at = path.find(kDataDir, at + folder.size())) {
            path.replace(at, kDataDir.size(), folder);
        }
        std::string error;
        if (!hooks.screenshot || !hooks.screenshot(path, error)) {
            return Fail(command, "screenshot failed: " + (error.empty() ? std::string("no window") : error));
        }
        return true;
    }
    if (verb == "dump") {
        nlohmann::ordered_json line;
        line["dump"] = args[0];
        line["frame"] = engine::Time::frameCount();
        if (args[0] == "state") {
            line["time"] = engine::Time::time();
            line["scene"] = runtime.activeScene() != nullptr ? runtime.activeScene()->name() : "";
            nlohmann::ordered_json roots = nlohmann::ordered_json::array();
            if (engine::Scene* scene = runtime.activeScene()) {
                for (engine::GameObject* root : scene->GetRootGameObjects()) {
                    roots.push_back({{"name", root->name()}, {"active", root->activeSelf()}});
                }
            }
            line["objects"] = roots;
        } else if (args[0] == "prefs") {
            engine::io::PreferencesStore* prefs = engine::GetOrAddSubsystem<engine::io::PreferencesStore>();
            line["prefs"] = prefs != nullptr
                ? nlohmann::ordered_json::parse(prefs->Serialize(), nullptr, false)
                : nlohmann::ordered_json::object();
        } else if (const DumpFunction* fill = FindDump(args[0])) {
            std::string fields;
            std::string error;
            if (!(*fill)(fields, error)) {
                return Fail(command, "dump " + args[0] + ": " + error);
            }
            // Without exceptions, malformed text gives a discarded value, which is no object
            // either, so both cases end in the same message.
            const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(fields, nullptr, false);
            if (!parsed.is_object()) {
                return Fail(command, "dump " + args[0] + ": its fields are no JSON object");
            }
            for (const auto& [key, value] : parsed.items()) {
                line[key] = value;
            }
        } else {
            // Only log is left, since Parse let no other kind through. The lines are taken from
            // the hook even when there is no output to write them to.
            nlohmann::ordered_json entries = nlohmann::ordered_json::array();
            if (hooks.takeLog) {
                for (const auto& [level, message] : hooks.takeLog()) {
                    entries.push_back({{"level", level}, {"message", message}});
                }
            }
            line["log"] = entries;
        }
        if (hooks.output) {
            // Log lines and names may hold bytes that are not UTF-8.
            hooks.output(engine::io::DumpJson(line));
        }
        return true;
    }
    if (verb == "quit") {
        // Step tests this before the next command, so later lines do not run and it returns false
        // without an error; quitRequested() tells this from running out of commands.
        quit_ = true;
        return true;
    }
    if (const Verb* extra = FindVerb(verb)) {
        std::string why;
        if (extra->run && !extra->run(args, why)) {
            return Fail(command, why);
        }
        return true;
    }
    return Fail(command, "unknown command '" + verb + "'");
}

} // namespace lanesplit
