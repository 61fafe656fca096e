/*
 * Binds the popup's two buttons on waking: one handler opens the Wi-Fi settings through
 * SdkNativePlugin, the other hands closing to InternetChecker, so the popup does not remove
 * itself.
 */
#include "sdk/Components/InternetCheckerObject.h"

#include "engine/core/action.h"
#include "engine/ui/button.h"
#include "sdk/Managers/InternetChecker.h"
#include "sdk/Utilities/SdkNativePlugin.h"

void InternetCheckerObject::Awake()
{
    if (_openSettings) {
        _openSettings->onClick().Add(engine::Action<>(this, &InternetCheckerObject::OpenSettings));
    }
    if (_closeButton) {
        _closeButton->onClick().Add(engine::Action<>(this, &InternetCheckerObject::OnClose));
    }
}

void InternetCheckerObject::OpenSettings()
{
    SdkNativePlugin::OpenWifiSetting();
}

void InternetCheckerObject::OnClose()
{
    InternetChecker::ClosePopup();
}
