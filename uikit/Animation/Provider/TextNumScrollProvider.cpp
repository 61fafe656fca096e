/*
 * Runs an integer tween that writes each value it is given into a label as decimal text.
 * ProgressTween finds the label, saves its text and shows `from` before it builds the tween, and
 * Stop writes the saved text back.
 */
#include "uikit/Animation/Provider/TextNumScrollProvider.h"

#include "engine/ui/text.h"

namespace Plintra {

TextNumScrollProvider::~TextNumScrollProvider() = default;

void TextNumScrollProvider::ProgressTween(bool backwards)
{
    if (!text) {
        text = GetComponent<engine::Text>();
    }
    engine::Text* label = text.get();
    if (label == nullptr) {
        return;
    }
    startValue = label->text();
    played_ = true;
    target = label;
    label->SetText(std::to_string(from));
    tweener = engine::tween::To([start = from] { return start; },
        [shown = text](int32_t value) {
            // A whole number fits the string's own buffer: no allocation per step.
            if (engine::Text* at = shown.get()) {
                at->SetText(std::to_string(value));
            }
        },
        to, settings.duration);
    TweenBaseProvider::ProgressTween(backwards);
}

void TextNumScrollProvider::Stop()
{
    TweenBaseProvider::Stop();
    // played_ is set only once a label's text has been saved, so a Stop before that leaves the
    // label alone.
    if (engine::Text* label = text.get(); label != nullptr && played_) {
        label->SetText(startValue);
    }
}

} // namespace Plintra
