/*
 * Reads virtual axes from a JSON file and binds them on the current Runtime's input. Failure to
 * read or parse the file stops before any axis is touched; after that, errors are handled name by
 * name, so one bad entry doesn't cost the others.
 */
#include "app/input_axes.h"

#include "engine/core/enum_names.h"
#include "engine/core/exception.h"
#include "engine/core/input.h"
#include "engine/core/key_code.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"

#include <string>
#include <vector>

namespace lanesplit {

namespace {

// The member names listed in the record are the keys looked up in the JSON, so renaming one
// changes the file format.
struct AxisEntry {
    std::string name;
    std::vector<std::string> negative;
    std::vector<std::string> positive;
    std::vector<std::string> controls;
    LANESPLIT_RECORD(AxisEntry, name, negative, positive, controls)
};

struct AxisFile {
    std::vector<AxisEntry> axes;
    LANESPLIT_RECORD(AxisFile, axes)
};

} // namespace

bool RegisterInputAxes(const std::filesystem::path& file)
{
    engine::Runtime* runtime = engine::Runtime::current();
    // Without a Runtime there is no input to bind to; this is the one failure that returns false
    // without a log line.
    if (runtime == nullptr) {
        return false;
    }
    const std::string where = file.filename().string();
    const std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath::Absolute(file));
    if (!text) {
        engine::Debug::LogError("input axes: cannot read " + file.string());
        return false;
    }
    AxisFile contents;
    try {
        contents = engine::io::FromJson<AxisFile>(*text);
    } catch (const engine::io::JsonException& error) {
        engine::Debug::LogError("input axes: " + where + ": " + error.message());
        return false;
    }
    bool clean = true;
    for (const AxisEntry& entry : contents.axes) {
        if (entry.name.empty()) {
            engine::Debug::LogError("input axes: " + where + ": an axis without a name is left out");
            clean = false;
            continue;
        }
        // Logs a bad name and marks the run as failed without leaving the loop. With negative keys
        // "left" and "foo", "left" is bound, "foo" is reported and the result is false.
        const auto bad = [&](const char* kind, const std::string& name) {
            engine::Debug::LogError("input axes: " + where + ": axis \"" + entry.name + "\": \"" + name
                + "\" is no " + kind + "; left out");
            clean = false;
        };
        engine::InputAxis axis;
        axis.name = entry.name;
        // Pairs each list of names with the key list it fills, so both directions share one loop.
        for (const auto& [names, keys] :
            {std::pair{&entry.negative, &axis.negative}, {&entry.positive, &axis.positive}}) {
            for (const std::string& name : *names) {
                if (const std::optional<engine::KeyCode> key = engine::KeyCodeFromName(name)) {
                    keys->push_back(*key);
                } else {
                    bad("key", name);
                }
            }
        }
        for (const std::string& name : entry.controls) {
            const auto control = engine::EnumParse<engine::ControllerControl>(name);
            // Parsing alone is not enough: a value that parses but has no name in the enum is
            // refused as well.
            if (control && !engine::EnumNameOrEmpty(*control).empty()) {
                axis.controls.push_back(*control);
            } else {
                bad("controller control", name);
            }
        }
        // The axis is set even if some or all of its names were left out.
        runtime->input().SetAxis(std::move(axis));
    }
    return clean;
}

bool RegisterInputAxes()
{
    return RegisterInputAxes(engine::io::ContentFolder() / "data" / "input.json");
}

} // namespace lanesplit
