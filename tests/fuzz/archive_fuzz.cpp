// Asset archives opened from a folder (engine/io/asset_archive.h). The input is a list of file
// names and contents separated by NUL bytes; the files are written to a fresh folder, the folder is
// opened as an archive, and each asset reads back as the text that was written.
#include "engine/core/runtime.h"
#include "engine/io/asset_archive.h"
#include "engine/io/text_asset.h"
#include "tests/fuzz/fuzz_support.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

namespace fs = std::filesystem;

// Each file costs a frame to load, so an input runs at most 10 frames: one to open, eight to load
// and one for the missing asset.
constexpr size_t kMaxFiles = 8;

// A usable name is one entry directly inside the folder: "." and ".." would name the folder itself
// or its parent, and a slash would need a subfolder.
bool UsableName(std::string_view name)
{
    return !name.empty() && name.size() <= 200 && name != "." && name != ".."
        && name.find('/') == std::string_view::npos;
}

// name -> content, from "name\0content\0name\0content...".
std::map<std::string, std::string> Files(std::string_view input)
{
    std::map<std::string, std::string> files;
    while (!input.empty() && files.size() < kMaxFiles) {
        const size_t nameEnd = input.find('\0');
        const std::string_view name = input.substr(0, nameEnd);
        input = nameEnd == std::string_view::npos ? std::string_view{} : input.substr(nameEnd + 1);
        const size_t contentEnd = input.find('\0');
        const std::string_view content = input.substr(0, contentEnd);
        input = contentEnd == std::string_view::npos ? std::string_view{} : input.substr(contentEnd + 1);
        if (UsableName(name)) {
            // The first of two equal names wins: a, x, a, y gives only a with x. A name with no
            // NUL after it gets empty content.
            files.emplace(name, content);
        }
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Runtime& runtime = lanesplit::fuzz::SharedRuntime();
    static const fs::path folder = lanesplit::fuzz::DataFolder() / "archive";
    std::error_code ignored;
    // The folder is the same for each input, and a file left from the one before would show up in
    // the archive's list.
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);

    const std::map<std::string, std::string> files = Files(lanesplit::fuzz::AsText(data, size));
    // Filled in the map's order, sorted by name; the comparison below is ordered, so the archive
    // must list its assets the same way.
    std::vector<std::string> names;
    for (const auto& [name, content] : files) {
        lanesplit::fuzz::WriteFile(folder / name, content);
        names.push_back(name);
    }

    const auto opening = engine::AssetArchive::LoadFromFileAsync(folder.string());
    runtime.RunFrame(1.0 / 60.0);
    const std::shared_ptr<engine::AssetArchive> archive = opening->archive();
    // Relies on Fail not returning, since the code after it reads through the pointer.
    if (!opening->isDone() || !archive) {
        Fail("a folder did not open as an archive");
    }
    if (archive->GetAllAssetNames() != names) {
        Fail("the archive does not list the files that were written");
    }
    for (const auto& [name, content] : files) {
        const auto loading = archive->LoadAssetAsync(name);
        runtime.RunFrame(1.0 / 60.0);
        // The cast gives null both for no asset and for an asset of another type.
        const auto* asset = dynamic_cast<const engine::TextAsset*>(loading->asset());
        if (!loading->isDone() || asset == nullptr) {
            Fail("the asset " + Printable(name) + " did not load");
        }
        if (asset->text() != content || asset->name() != name) {
            Fail("the asset " + Printable(name) + " does not read back as written");
        }
    }
    // UsableName refuses a slash, so no input can have written this name.
    const auto missing = archive->LoadAssetAsync("not/written");
    runtime.RunFrame(1.0 / 60.0);
    if (missing->asset() != nullptr) {
        Fail("an asset that was not written loaded");
    }
    archive->Unload(true);
    return 0;
}
