#pragma once
// The asset of the UI particles' effects, named by the start-up configuration (uiParticleSO).

#include "framework/View/GUI/EffectSetting.h"

#include "engine/core/object.h"

#include <vector>

namespace Zarvo {

class UIParticleSO : public engine::Object {
public:
    UIParticleSO()
        : Object("UIParticleSO")
    {
    }

    const std::vector<EffectSetting>& EffectSettings() const { return _effectSettings; }

    std::vector<EffectSetting> _effectSettings;
};

} // namespace Zarvo
