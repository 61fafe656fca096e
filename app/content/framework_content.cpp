#include "app/content/framework_content.h"

#include "app/content/sound_table.h"

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/UI/ListViewSO.h"

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/text_asset.h"

#include <string>

namespace lanesplit {

void RegisterFrameworkContent()
{
    engine::Resources::RegisterAsset(std::string(kLocalizationPath), []() -> std::shared_ptr<engine::Object> {
        const auto file = engine::io::ContentFolder() / "Localization" / "Localization.csv";
        std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath::Absolute(file));
        if (!text) {
            engine::Debug::LogError("cannot read the localisation table " + file.string());
            return nullptr;
        }
        return std::make_shared<engine::TextAsset>("Localization", std::move(*text));
    });
}

std::shared_ptr<Zarvo::ConfigInit> MakeStartupConfig()
{
    auto config = std::make_shared<Zarvo::ConfigInit>();
    config->TargetFrameRate = 60;
    config->IsEncryptStorage = false;
    config->IsEnableLogg = true;
    config->appstoreID = "6450000000";
    config->googlePlayID = "com.lanesplit.game";
    config->path.pathLoadFileCsv = std::string(kLocalizationPath);
    // The screens add their views to the list as they are built; the list is also a resource.
    auto views = std::make_shared<Zarvo::ListViewSO>();
    engine::Resources::RegisterAsset(std::string(kViewListPath), views);
    config->data.listViewS0 = std::move(views);
    // The sounds the sound module plays by id (the menu and race musics, the interface sounds).
    config->data.listSoundSo = MakeSoundTable();
    return config;
}

} // namespace lanesplit
