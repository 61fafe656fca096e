#pragma once
// Bobs every character of a UI rich-text component up and down: every frame the text is laid out
// afresh and its source text is walked character by character, skipping what lies between a "<"
// and the next ">"; the n-th character met moves up by
// amount * sin(baseOffset + n * 0.5 + game time * speed), its top corners by that times
// topModifier and its bottom corners by that times bottomModifier. The walk stops after EndIndex
// characters (when EndIndex is 0 or more) and at the end of the text's character list. Game time is
// scaled time.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <cstdint>

namespace engine {
class UIRichText;
}

namespace Plintra {

class WobblingText : public engine::Behaviour {
public:
    WobblingText() = default;
    WobblingText(const WobblingText&) = default;
    ~WobblingText() override;

    // The number of characters animated, counted from the first; negative: all.
    int32_t EndIndex() const { return endIndex_; }
    void SetEndIndex(int32_t count) { endIndex_ = count; }

    // Takes amount and speed from `wobble`; nothing else.
    void Clone(const WobblingText& wobble);

    float amount = 0.01f; // in the text's units
    float speed = 2.0f; // radians per second
    float topModifier = 1.0f;
    float bottomModifier = 1.0f;
    // The text animated: when none is set when created, the one on this object, added when missing.
    engine::Ref<engine::UIRichText> textField;
    // Phase of this component: drawn in 0 to 0.2 when created.
    float baseOffset = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    int32_t endIndex_ = -1;
};

} // namespace Plintra
