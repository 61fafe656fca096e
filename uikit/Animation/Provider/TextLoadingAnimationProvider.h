#pragma once
// Animated loading dots after a text: the text as it reads when the animation starts is the
// message, and an integer tween picks one of four three-character suffixes ("   ", ".  ", ".. ",
// "...") to follow it. Stopping puts the message back without suffix.

#include "engine/core/object.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace Plintra {

class TextLoadingAnimationProvider : public TweenBaseProvider {
public:
    // By index; an index outside 0..3 takes the nearest one.
    static constexpr std::array<std::string_view, 4> kSuffixes = {"   ", ".  ", ".. ", "..."};

    TextLoadingAnimationProvider() = default;
    TextLoadingAnimationProvider(const TextLoadingAnimationProvider&) = default;
    ~TextLoadingAnimationProvider() override;

    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    // Without a text component: an error line and no tween. Played again while its dots show,
    // it keeps its message rather than taking the dots into it.
    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;

    // The text component's text ("" without one).
    std::string Text() const;
    void SetText(std::string value);

    engine::Ref<engine::Text> text;
    int32_t from = 0;
    int32_t to = 3;
    // The message: the text without dots.
    std::string cached;

private:
    // True when `shown` is what this provider writes for its current message.
    bool ShowsOwnDots(std::string_view shown) const;

    bool played_ = false;
};

} // namespace Plintra
