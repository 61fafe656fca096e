#pragma once
// Types a message into a text element character by character, keeping rich-text tags whole: a tag
// appears from the step at which its place is reached, so an opening tag shows at once and its
// closing tag once the tagged text is complete. Further messages queue; the skip key (the primary
// pointer button by default) completes the message being typed, or shows the next one queued.
// onVocal fires when the next character to appear is a vowel and onWord at the first character and
// before every space, so a talking mouth (SpeechBubbleMouth) or a sound can follow the text. The
// pauses run on scaled time.
//
// Characters are whole UTF-8 characters: a message is never cut inside one.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/key_code.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Graphic;
}

namespace Plintra {

class SpeechBubble : public engine::Behaviour {
public:
    // A tag of a message and its byte offset in the tagged message.
    struct HtmlTag {
        size_t index = 0;
        std::string text;
        friend bool operator==(const HtmlTag&, const HtmlTag&) = default;
    };

    SpeechBubble() = default;
    // A copy has the original's settings and state but none of its routines.
    SpeechBubble(const SpeechBubble& other);
    ~SpeechBubble() override;

    // With `force`, drops the queue and shows `text` at once. Otherwise `text` waits in the queue
    // while a message is being typed or others wait, and is shown at once when none is.
    void Show(std::string text, bool force = false);
    // Marks the bubble as holding no message; the typing, if any, goes on.
    void Hide();
    // Shows `text` at once: stops the typing of the message before it and types this one.
    void ShowNext(std::string text);

    // Every tag of `input` (a "<", as few characters as possible on the same line, a ">"), in order.
    static std::vector<HtmlTag> FindHtmlTags(std::string_view input);
    // `input` without its tags.
    static std::string StripHtmlTags(std::string_view input);
    // The first `visibleCharCount` characters of `strippedMessage` with every tag whose offset lies
    // within what is built so far put back at its offset, in order: the tagged prefix of the message.
    static std::string BuildVisibleMessage(
        std::string_view strippedMessage, const std::vector<HtmlTag>& htmlTags, int visibleCharCount);

    // Invoked when a message has been typed to its end or skipped.
    engine::Event<> onCompleted;
    engine::Event<> onVocal;
    engine::Event<> onWord;
    // A legacy UI text or a UI rich-text component; anything else is not written to.
    engine::Ref<engine::Graphic> textArea;
    float delayBetweenLetters = 0.02f; // seconds after a step whose next character is not a space
    float delayBetweenWords = 0.05f; // seconds after a step whose next character is a space
    // Whenever the object is enabled: clear the text, wait delaySpeechToEnable seconds, show message.
    bool speechToEnable = false;
    float delaySpeechToEnable = 0.0f;
    // The message shown, with its tags.
    std::string message;
    // When created, take message from the text of textArea.
    bool getMessageToText = false;
    engine::KeyCode keySkip = engine::KeyCode::Mouse0;
    engine::RoutineHandle showHandle;
    // The vowels, lower case; a character matches one exactly.
    std::vector<std::string> vocals{"a", "e", "i", "o", "u", "y"};
    // The message is shown to its end (or there is none).
    bool done = true;
    // The bubble holds a message.
    bool showing = false;
    std::deque<std::string> queue;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Reveal(std::string text);
    engine::Routine ShowWhenEnabled();
    void Write(const std::string& text) const;
    // The current text of textArea, when it is one of the two text kinds.
    const std::string* AreaText() const;
};

} // namespace Plintra
