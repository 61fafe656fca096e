#pragma once
// The pool groups the framework's modules use.

#include <string_view>

namespace Zarvo {

struct KeyGroupPool {
    // The sound module's audio sources.
    static constexpr std::string_view KEY_AUDIO_SOUND = "AudioSound";
    // The UI particle effects.
    static constexpr std::string_view KEY_UI_EFFECT = "UIEffect";
    // Copies made by the resource module.
    static constexpr std::string_view KEY_RESOURCES_MANAGER = "ResourcesManager";
};

} // namespace Zarvo
