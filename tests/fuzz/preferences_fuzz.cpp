// Stored preferences (engine/io/preferences.h). The input is a "prefs.json", then, after a NUL
// byte, its "prefs.json.bak" (no backup file when there is no NUL). A text that reads is written and
// read back to the same values; loading the files gives the main file's values, else the backup's,
// else none.
#include "engine/io/preferences.h"
#include "tests/fuzz/fuzz_support.h"

#include <filesystem>
#include <optional>
#include <string>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

namespace fs = std::filesystem;

// The serialized values of a text, or nothing when it is not a preferences file.
std::optional<std::string> Read(const fs::path& file, std::string_view text)
{
    engine::io::PreferencesStore store(file);
    std::string reason;
    if (!store.Deserialize(text, &reason)) {
        if (reason.empty()) {
            Fail("a refused text gives no reason: " + Printable(text));
        }
        if (store.size() != 0) {
            Fail("a refused text changed the values: " + Printable(text));
        }
        return std::nullopt;
    }
    return store.Serialize();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path folder = lanesplit::fuzz::DataFolder() / "preferences";
    static const fs::path file = folder / "prefs.json";
    static const fs::path none = folder / "none.json";
    static const fs::path backup = folder / "prefs.json.bak";
    fs::create_directories(folder);

    const std::string_view text = lanesplit::fuzz::AsText(data, size);
    const size_t nul = text.find('\0');
    const std::string_view mainText = text.substr(0, nul);
    const std::optional<std::string_view> backupText
        = nul == std::string_view::npos ? std::nullopt : std::optional(text.substr(nul + 1));

    const std::optional<std::string> values = Read(none, mainText);
    if (values) {
        const std::optional<std::string> again = Read(none, *values);
        if (!again) {
            Fail("written preferences do not read back: " + Printable(*values));
        }
        if (*again != *values) {
            Fail("preferences changed on their way back: " + Printable(*values) + " became "
                + Printable(*again));
        }
    }

    lanesplit::fuzz::WriteFile(file, mainText);
    std::error_code ignored;
    fs::remove(backup, ignored);
    if (backupText) {
        lanesplit::fuzz::WriteFile(backup, *backupText);
    }
    std::string expected = engine::io::PreferencesStore(none).Serialize();
    if (values) {
        expected = *values;
    } else if (backupText) {
        expected = Read(none, *backupText).value_or(expected);
    }
    const engine::io::PreferencesStore loaded(file);
    if (loaded.Serialize() != expected) {
        Fail(
            "loading the files gave " + Printable(loaded.Serialize()) + " instead of " + Printable(expected));
    }
    return 0;
}
