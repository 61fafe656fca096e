#pragma once
// The desktop look of the consent SDK's forms: a modal dialog on a screen-space overlay canvas
// above everything else, with a title, a message and the buttons Accept and Decline. A shade over
// the whole screen takes every click that misses the dialog. The tree:
//
//   ConsentForm (Canvas, GraphicRaycaster)
//     Shade (Image)
//     Panel (Image)
//       Title (Text)      Message (Text)
//       Decline (Image, Button) / Label (Text)        Accept (Image, Button) / Label (Text)

#include "engine/core/game_object.h"
#include "platform/consent/consent.h"

#include <functional>
#include <string_view>

namespace platform::consent {

// Builds the dialog at the root of the kept scene, so it survives scene loads. A click on a button
// calls `onChoice` on the main thread; the caller takes the dialog down.
engine::GameObject* BuildConsentDialog(
    std::string_view title, std::string_view message, std::function<void(ConsentChoice)> onChoice);

} // namespace platform::consent
