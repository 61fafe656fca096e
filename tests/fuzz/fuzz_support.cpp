/*
 * Sets up the process for a fuzz target and gives the targets their runtimes, files, preferences
 * and failure reports. LLVMFuzzerInitialize calls Boot before the first input, which fills the
 * folder paths that Options later hands to a runtime, so no runtime may be made earlier. A failed
 * check ends in Fail, whose abort lets libFuzzer report the current input as a crash.
 */
#include "tests/fuzz/fuzz_support.h"

#include "engine/io/preferences.h"

#include <charconv>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace lanesplit::fuzz {

namespace {

struct Folders {
    std::filesystem::path root;
    std::filesystem::path data;
};

Folders& ProcessFolders()
{
    static Folders folders;
    return folders;
}

void RemoveFolders()
{
    // Being set is enough to keep the folder, even with an empty value. An abort runs no exit
    // handlers, so after Fail the folder stays as well.
    if (std::getenv("LANESPLIT_KEEP_TEST_DATA") != nullptr) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(ProcessFolders().root, ignored);
}

void Boot()
{
    ::setenv("LANESPLIT_OFFLINE", "1", 1);
    ::setenv("LANESPLIT_LOG_QUIET", "1", 1);
    // In memory where the system has a folder for it: a disk that stalls under other work would make
    // inputs look slower than the time limit.
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    const std::filesystem::path base
        = std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0
        ? memory
        : std::filesystem::temp_directory_path();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern then
    // holds the real folder name.
    std::string pattern = (base / "lanesplit-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        Fail("cannot create a temporary folder");
    }
    Folders& folders = ProcessFolders();
    folders.root = pattern;
    folders.data = folders.root / "data";
    std::filesystem::create_directory(folders.data);
    ::setenv("LANESPLIT_DATA_DIR", folders.data.c_str(), 1);
    // Registered after ProcessFolders has built its static: exit work runs in reverse order, so
    // the paths still exist when RemoveFolders reads them.
    std::atexit(&RemoveFolders);
}

engine::RuntimeOptions Options()
{
    engine::RuntimeOptions options;
    options.seed = 12345;
    options.dataDir = DataFolder().string();
    options.offline = true;
    return options;
}

} // namespace

const std::filesystem::path& RootFolder()
{
    return ProcessFolders().root;
}

const std::filesystem::path& DataFolder()
{
    return ProcessFolders().data;
}

engine::Runtime& SharedRuntime()
{
    // Kept until the process ends: tearing it down among the other statics at exit would only
    // test the order of static destructors.
    static engine::Runtime* runtime = [] {
        auto* made = new engine::Runtime(Options());
        made->log().SetConsoleEnabled(false);
        return made;
    }();
    return *runtime;
}

// The caller owns the result. It shares the data folder with the other runtimes, so files left by
// an earlier one are still there.
std::unique_ptr<engine::Runtime> FreshRuntime()
{
    auto runtime = std::make_unique<engine::Runtime>(Options());
    runtime->log().SetConsoleEnabled(false);
    return runtime;
}

void Check(bool condition, std::string_view what)
{
    if (!condition) {
        Fail(what);
    }
}

void Fail(std::string_view what)
{
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Fail("cannot write " + path.string());
    }
}

void WriteSimFile(std::string_view file, std::string_view text)
{
    const std::filesystem::path folder = DataFolder() / "sim";
    std::filesystem::create_directories(folder);
    WriteFile(folder / file, text);
}

// The limit counts written characters, tested before each byte: three line breaks with a limit of
// 5 give \x0A\x0A and then the dots. A backslash is escaped too, so it cannot be mistaken for the
// start of an escape.
std::string Printable(std::string_view text, size_t limit)
{
    std::string out;
    for (size_t i = 0; i < text.size() && out.size() < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    if (out.size() >= limit) {
        out += "...";
    }
    return out;
}

namespace {

// The line "i:coins=12" stores the integer 12 under "coins", while "coins=12" stores the text
// "12". The first equals sign splits the line, so a value may contain more of them; a line without
// one is skipped.
void PutPreference(engine::io::PreferencesStore& store, std::string_view line)
{
    char kind = 's';
    if (line.size() >= 2 && (line[0] == 'i' || line[0] == 'f') && line[1] == ':') {
        kind = line[0];
        line.remove_prefix(2);
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (kind == 'i') {
        int32_t number = 0;
        // On failure from_chars leaves number at 0, so "abc" or an out-of-range value stores 0,
        // while "12abc" stores 12.
        std::from_chars(value.data(), value.data() + value.size(), number);
        store.SetInt(key, number);
    } else if (kind == 'f') {
        float number = 0.0f;
        std::from_chars(value.data(), value.data() + value.size(), number);
        store.SetFloat(key, number);
    } else {
        store.SetString(key, value);
    }
}

} // namespace

void PutPreferences(engine::io::PreferencesStore& store, std::string_view lines)
{
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        PutPreference(store, lines.substr(0, end));
        lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
    }
}

} // namespace lanesplit::fuzz

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    lanesplit::fuzz::Boot();
    return 0;
}

extern "C" const char* __ubsan_default_options()
{
    // Without halt_on_error a recoverable finding would only be printed, and the run would go on
    // past the input that caused it.
    return "print_stacktrace=1:halt_on_error=1";
}
