#pragma once
// The framework's start-up configuration, set in the first scene on the root (Main::configInit).

#include "engine/net/system_info.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zarvo {

class ListViewSO;
class ListSoundSO;
class UIParticleSO;

// The framework's content assets.
struct DataConfigs {
    // The view templates the UI root spawns from.
    std::shared_ptr<ListViewSO> listViewS0;
    // The sound table with its per-type caps.
    std::shared_ptr<ListSoundSO> listSoundSo;
    // The effect settings of the UI particles.
    std::shared_ptr<UIParticleSO> uiParticleSO;
};

struct PathConfigs {
    // Resources path of the localisation table.
    std::string pathLoadFileCsv = "Localization/Localization";
};

// Default player settings; declared with the configuration, held by no ConfigInit.
struct SettingConfigs {
    bool isMusicOnDefault = true;
    bool isSoundOnDefault = true;
    bool isVibrationOnDefault = true;
    bool isCheckInternetDefault = true;
    engine::SystemLanguage languageDefault = engine::SystemLanguage::English;
};

struct ConfigInit {
    int32_t TargetFrameRate = 60;
    bool IsEncryptStorage = false;
    bool IsEnableLogg = true;
    std::string appstoreID;
    std::string googlePlayID;
    DataConfigs data;
    PathConfigs path;
};

} // namespace Zarvo
