/*
 * Asks the configuration module for its store link, with a static flag shared by all callers that
 * limits Rate, while direct calls to OpenURL bypass it.
 */
#include "framework/Core/Native/AppRate.h"

#include "framework/Core/Main/GameConfigsManager.h"
#include "framework/Core/Main/Main.h"
#include "framework/Development/Debug/Logg.h"

namespace Zarvo {

void AppRate::Rate()
{
    if (_reviewRequested) {
        return;
    }
    _reviewRequested = true;
    OpenURL();
}

void AppRate::OpenURL()
{
    if (const GameConfigsManager* configs = Main::Configs()) {
        configs->GetLinkURL();
    } else {
        Logg::LogError("[AppRate] The configuration module is needed to open the store page");
    }
}

} // namespace Zarvo
