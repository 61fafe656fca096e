// File paths made from text (engine/io/files.h), as the game builds them from stored values: the
// first byte of the input is the length of the path that follows (any bytes, NUL included, as a
// stored text may hold), the rest is what is written there. Each input starts from an empty
// data folder beside a file that the game must never reach. Reads find nothing; what is written
// reads back as written and is gone once deleted; nothing outside the data folder is seen, made,
// changed or removed.
#include "engine/io/files.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

namespace fs = std::filesystem;

constexpr std::string_view kOutsideName = "outside.txt";
constexpr std::string_view kOutsideText = "a file beside the data folder";

const fs::path& OutsideFile()
{
    static const fs::path file = lanesplit::fuzz::RootFolder() / kOutsideName;
    return file;
}

// The root holds the data folder and the file beside it, unchanged.
void CheckOutside(std::string_view path)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(lanesplit::fuzz::RootFolder(), error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::ifstream in(OutsideFile(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (names != std::vector<std::string>{"data", std::string(kOutsideName)} || text != kOutsideText) {
        Fail("the path " + Printable(path) + " removed the data folder or reached outside it");
    }
}

void EmptyDataFolder()
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(lanesplit::fuzz::DataFolder(), error)) {
        fs::remove_all(entry.path(), error);
    }
}

// The folder the system opens for `full`: its text ends at a NUL byte.
bool IsDataFolder(const fs::path& full)
{
    const std::string& text = full.native();
    const fs::path opened = text.substr(0, text.find('\0'));
    return opened.lexically_normal() == (lanesplit::fuzz::DataFolder() / "").lexically_normal()
        || opened.lexically_normal() == lanesplit::fuzz::DataFolder().lexically_normal();
}

// The data folder is empty: nothing but the folder itself may be found.
void CheckReadsFindNothing(const engine::io::FilePath& path, const std::optional<fs::path>& full)
{
    const std::string text = path.text();
    if (engine::io::FileExists(path) || engine::io::ReadBytes(path) || engine::io::ReadText(path)
        || engine::io::ReadLines(path) || !engine::io::ListFiles(path).empty()) {
        Fail("a read of " + Printable(text) + " found something in an empty data folder");
    }
    if (engine::io::FolderExists(path) && !(full && IsDataFolder(*full))) {
        Fail("a folder was found at " + Printable(text) + " in an empty data folder");
    }
}

void CheckWriteReadDelete(const engine::io::FilePath& path, std::string_view payload)
{
    const std::string text = path.text();
    const std::span<const uint8_t> bytes = lanesplit::fuzz::AsBytes(payload);
    if (!engine::io::WriteBytes(path, bytes)) {
        return;
    }
    CheckOutside(text);
    const std::optional<std::vector<uint8_t>> back = engine::io::ReadBytes(path);
    if (!back || !std::equal(back->begin(), back->end(), bytes.begin(), bytes.end())) {
        Fail("the bytes written to " + Printable(text) + " do not read back");
    }
    if (!engine::io::FileExists(path) || !engine::io::DeleteFile(path) || engine::io::FileExists(path)) {
        Fail("the file written to " + Printable(text) + " was not deleted");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        lanesplit::fuzz::SharedRuntime();
        lanesplit::fuzz::WriteFile(OutsideFile(), kOutsideText);
        return true;
    }();
    (void)ready;
    EmptyDataFolder();

    if (size == 0) {
        return 0;
    }
    const std::string_view input = lanesplit::fuzz::AsText(data + 1, size - 1);
    const std::string_view pathText = input.substr(0, data[0]);
    const std::string_view payload = input.substr(pathText.size());
    const engine::io::FilePath path(pathText);
    const std::optional<fs::path> full = path.Resolve();
    if (full) {
        const fs::path relative = full->lexically_relative(lanesplit::fuzz::DataFolder());
        if (relative.empty() || *relative.begin() == "..") {
            Fail("the path " + Printable(pathText) + " resolved outside the data folder");
        }
    }
    CheckReadsFindNothing(path, full);
    CheckWriteReadDelete(path, payload);
    if (engine::io::CreateFolder(path) && !engine::io::FolderExists(path)) {
        Fail("the folder made at " + Printable(pathText) + " does not exist");
    }
    CheckOutside(pathText);
    engine::io::RemoveFolder(path, true);
    CheckOutside(pathText);
    return 0;
}
