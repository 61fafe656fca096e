/*
 * Plays loading dots with an integer tween whose steps rewrite the label as the stored message
 * plus one suffix. ProgressTween takes the message from the label, builds the tween and hands it
 * to the base class, which applies the shared settings. ShowsOwnDots guards that reading, since a
 * replay does not pass through Stop and the label may still carry a suffix. Stop writes the same
 * stored message to clear the dots.
 */
#include "uikit/Animation/Provider/TextLoadingAnimationProvider.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace Plintra {

TextLoadingAnimationProvider::~TextLoadingAnimationProvider() = default;

std::string TextLoadingAnimationProvider::Text() const
{
    const engine::Text* label = text.get();
    return label != nullptr ? label->text() : std::string();
}

void TextLoadingAnimationProvider::SetText(std::string value)
{
    if (engine::Text* label = text.get()) {
        label->SetText(std::move(value));
    }
}

bool TextLoadingAnimationProvider::ShowsOwnDots(std::string_view shown) const
{
    // With cached "Load", the text "Load.. " has 4 + 3 characters, begins with the message and
    // leaves ".. ", so it counts as own output; "Loading" has the same length but leaves "ing".
    if (!played_ || shown.size() != cached.size() + kSuffixes[0].size() || !shown.starts_with(cached)) {
        return false;
    }
    const std::string_view suffix = shown.substr(cached.size());
    return std::find(kSuffixes.begin(), kSuffixes.end(), suffix) != kSuffixes.end();
}

void TextLoadingAnimationProvider::ProgressTween(bool backwards)
{
    engine::Text* label = text.get();
    if (label == nullptr) {
        engine::Debug::LogError("Text is null", this);
        TweenBaseProvider::ProgressTween(backwards);
        return;
    }
    // A replay while the dots show (or after they ran out) keeps the message it had.
    if (!ShowsOwnDots(label->text())) {
        cached = label->text();
    }
    played_ = true;
    target = label;
    const int32_t last = static_cast<int32_t>(kSuffixes.size()) - 1;
    // The setter holds its own copies of the label reference and the message, so it reads nothing
    // from this provider while the tween runs.
    tweener = engine::tween::To([start = from] { return start; },
        [shown = text, message = cached, last](int32_t value) {
            const std::string_view suffix = kSuffixes[static_cast<size_t>(std::clamp(value, 0, last))];
            engine::Text* at = shown.get();
            if (at == nullptr) {
                return;
            }
            // Every step shows message + suffix; a text that already reads so is not built again.
            const std::string& current = at->text();
            if (current.size() == message.size() + suffix.size() && current.starts_with(message)
                && current.ends_with(suffix)) {
                return;
            }
            std::string line;
            line.reserve(message.size() + suffix.size());
            line.append(message).append(suffix);
            at->SetText(std::move(line));
        },
        to, settings.duration);
    TweenBaseProvider::ProgressTween(backwards);
}

void TextLoadingAnimationProvider::Stop()
{
    TweenBaseProvider::Stop();
    if (engine::Text* label = text.get(); label != nullptr && played_) {
        label->SetText(cached);
    }
}

} // namespace Plintra
