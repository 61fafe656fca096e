#pragma once
// The observer topics the framework itself uses.

#include <string_view>

namespace Zarvo {

struct KeyObserver {
    // Notified, with no value, after the language was switched; localised texts listen.
    static constexpr std::string_view KEY_UPDATE_LANGUAGE = "UpdateLanguage";
    // Sound-event components listen; the framework never notifies it.
    static constexpr std::string_view KEY_SOUND_EVENT = "SoundEvent";
};

} // namespace Zarvo
