#pragma once
// The ad break's countdown overlay: a text that shows "3", "2", "1", "0" before the interstitial.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <string_view>

namespace engine {
class Text;
} // namespace engine

class AdBreakObject : public engine::Behaviour {
public:
    // Shows the text when the overlay has a text element.
    void SetCountText(std::string_view countText);

    // Set in the editor; may be missing.
    engine::Ref<engine::Text> _textCount;
};
