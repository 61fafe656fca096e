// libFuzzer target for the campaign progress file "campaign_data.json". The input is the file's
// text; after a first NUL byte, the rest is its backup "campaign_data.json.bak" (no NUL: no backup).
// Each input gets a fresh Runtime whose data folder holds just these files; the campaign manager is
// created as at a launch. A file that reads as progress must be left as it was; any other must be
// kept aside, byte for byte, as "campaign_data.json.damaged", and the manager must still end with a
// progress file that reads back. Round trip: the progress saved, read back and saved again must
// give the same text, the text the records themselves write.
//
// Seeds: corpus/campaign_data/; dictionary: dict/campaign_data.dict.

#include "game/modes/LevelsData/CampaignModeManager.h"
#include "game/ride/Data/RaceRecords.h"
#include "game/ride/Save/GameData.h"
#include "tests/fuzz/fuzz_support.h"

#include "engine/core/runtime.h"
#include "engine/io/json_record.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using lanesplit::fuzz::Check;
using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

std::optional<std::string> Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every campaign file of the data folder removed.
void RemoveCampaignFiles()
{
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(lanesplit::fuzz::DataFolder(), ignored)) {
        if (entry.path().filename().string().starts_with("campaign_data.json")) {
            fs::remove(entry.path(), ignored);
        }
    }
}

std::string Written()
{
    GameData::CampaignStageWrapper wrapper;
    wrapper.Stages = GameData::Stages;
    return engine::io::ToJson(wrapper, engine::io::JsonFormat::Indented);
}

void CheckStars()
{
    for (const auto& stage : GameData::Stages) {
        for (const auto& level : stage.Levels) {
            const auto star = static_cast<int32_t>(level.star);
            Check(star >= 0 && star <= 3, "a level holds a star outside None to Three");
        }
    }
}

void Run(std::string_view file, std::optional<std::string_view> backup)
{
    const fs::path path = GameData::SaveFilePath();
    const fs::path damagedPath = path.string() + ".damaged";
    lanesplit::fuzz::WriteFile(path, file);
    if (backup) {
        lanesplit::fuzz::WriteFile(path.string() + ".bak", *backup);
    }

    CampaignModeManager::Instance();
    CheckStars();
    const std::optional<std::string> damaged = Read(damagedPath);
    const std::optional<std::string> current = Read(path);
    Check(current.has_value(), "no progress file after the launch");
    if (damaged) {
        if (*damaged != file) {
            Fail("the damaged file was not kept as it was:\n" + Printable(*damaged, 400));
        }
    } else if (*current != file) {
        Fail("a file that reads as progress was changed:\n" + Printable(*current, 400));
    }

    // Record a run where there is a level, as the result screen does.
    if (!GameData::Stages.empty() && !GameData::Stages.front().Levels.empty()) {
        GameData::SetDataCampaignLevel(GameData::Stages.front().IDStage,
            GameData::Stages.front().Levels.front().IDLevel, EStar::Two, true);
        CheckStars();
    }
    (void)GameData::TotalStars();

    Check(GameData::SaveToJson(), "the progress was not saved");
    const std::optional<std::string> first = Read(path);
    Check(first.has_value(), "the saved progress cannot be read");
    if (*first != Written()) {
        Fail("the file is not the records' own text:\n" + Printable(*first, 400));
    }
    if (damaged) {
        Check(Read(damagedPath) == damaged, "a save touched the damaged file");
    }
    GameData::Stages.clear();
    Check(GameData::LoadFromJson(), "the saved progress does not load");
    Check(GameData::SaveToJson(), "the loaded progress was not saved");
    const std::optional<std::string> second = Read(path);
    if (second != first) {
        Fail("saved, loaded and saved again, the progress changed:\n" + Printable(*first, 400) + "\n---\n"
            + Printable(second.value_or(""), 400));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input = lanesplit::fuzz::AsText(data, size);
    const size_t nul = input.find('\0');
    const std::string_view file = input.substr(0, nul);
    std::optional<std::string_view> backup;
    if (nul != std::string_view::npos) {
        backup = input.substr(nul + 1);
    }

    ride_records::RestoreRaceRecords();
    {
        std::unique_ptr<engine::Runtime> runtime = lanesplit::fuzz::FreshRuntime();
        RemoveCampaignFiles();
        Run(file, backup);
    }
    RemoveCampaignFiles();
    ride_records::RestoreRaceRecords();
    return 0;
}
