#pragma once
// Counts a number up (or down) in a text: `text`, or the text component of its own object when
// unset, shows every whole value from `from` to `to` in decimal. Stopping puts back the text it
// had before.

#include "engine/core/object.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

namespace Plintra {

class TextNumScrollProvider : public TweenBaseProvider {
public:
    TextNumScrollProvider() = default;
    TextNumScrollProvider(const TextNumScrollProvider&) = default;
    ~TextNumScrollProvider() override;

    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;

    engine::Ref<engine::Text> text;
    int32_t from = 0;
    int32_t to = 0;
    // The text before the count.
    std::string startValue;

private:
    bool played_ = false;
};

} // namespace Plintra
