/*
 * Reveals messages through a routine that rebuilds the visible text at each step from the stripped
 * message and its list of tags. ShowNext is the one place that starts this routine, keeping its
 * handle so that a new message or the skip key can stop it. The flags done and showing, together
 * with the queue, decide whether Show types a message now or keeps it for later. Queued messages
 * do not follow on by themselves: Update takes the next one when the skip key is pressed.
 */
#include "uikit/Text/SpeechBubble.h"

#include "engine/core/input.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_markup.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <utility>

namespace Plintra {

namespace {

// The byte length of the first `count` characters of `text` (all of it when it is shorter).
size_t PrefixBytes(std::string_view text, int count)
{
    size_t at = 0;
    for (int i = 0; i < count && at < text.size(); ++i) {
        size_t length = 1;
        engine::DecodeUtf8(text, at, length);
        // Advances by at least one byte so that the loop cannot stall. A two-byte character counts
        // as one, so a count of 1 on "é" gives 2.
        at += std::max<size_t>(length, 1);
    }
    return std::min(at, text.size());
}

} // namespace

SpeechBubble::SpeechBubble(const SpeechBubble& other)
    : Behaviour(other)
    , onCompleted(other.onCompleted)
    , onVocal(other.onVocal)
    , onWord(other.onWord)
    , textArea(other.textArea)
    , delayBetweenLetters(other.delayBetweenLetters)
    , delayBetweenWords(other.delayBetweenWords)
    , speechToEnable(other.speechToEnable)
    , delaySpeechToEnable(other.delaySpeechToEnable)
    , message(other.message)
    , getMessageToText(other.getMessageToText)
    , keySkip(other.keySkip)
    , vocals(other.vocals)
    , done(other.done)
    , showing(other.showing)
    , queue(other.queue)
{
}

SpeechBubble::~SpeechBubble() = default;

void SpeechBubble::Awake()
{
    if (getMessageToText) {
        if (const std::string* current = AreaText()) {
            // Copied here because enabling the bubble may clear the text.
            message = *current;
        }
    }
}

void SpeechBubble::OnEnable()
{
    if (speechToEnable) {
        // Cleared first so that the old text is not seen during the delay.
        Write({});
        StartRoutine(ShowWhenEnabled());
    }
}

engine::Routine SpeechBubble::ShowWhenEnabled()
{
    co_await engine::WaitForSeconds{delaySpeechToEnable};
    // Reads message after the wait, so a change made during the delay is the one shown. Forcing it
    // drops whatever was queued.
    Show(message, true);
}

void SpeechBubble::Update()
{
    if (!engine::Input::GetKeyDown(keySkip)) {
        return;
    }
    if (done) {
        if (!queue.empty()) {
            std::string next = std::move(queue.front());
            queue.pop_front();
            ShowNext(std::move(next));
        } else {
            // The last text stays on screen; only the state changes.
            showing = false;
        }
        return;
    }
    // Stopped before the full message is written, or the next step of the typing would replace it
    // with a shorter text.
    StopRoutine(showHandle);
    Write(message);
    // Set before the event, so a listener that calls Show with an empty queue gets its message
    // typed at once instead of queued.
    done = true;
    onCompleted.Invoke();
}

void SpeechBubble::Show(std::string text, bool force)
{
    if (force) {
        queue.clear();
        // The queue test keeps the order: a message that arrives after the typing has ended, while
        // others still wait, goes behind them.
        ShowNext(std::move(text));
    } else if ((showing && !done) || !queue.empty()) {
        queue.push_back(std::move(text));
    } else {
        ShowNext(std::move(text));
    }
}

void SpeechBubble::Hide()
{
    // With showing off and an empty queue, the next Show replaces a message still being typed
    // instead of waiting for it.
    showing = false;
}

void SpeechBubble::ShowNext(std::string text)
{
    done = false;
    StopRoutine(showHandle);
    message = text;
    showHandle = StartRoutine(Reveal(std::move(text)));
    showing = true;
}

engine::Routine SpeechBubble::Reveal(std::string text)
{
    const std::vector<HtmlTag> tags = FindHtmlTags(text);
    const std::string stripped = StripHtmlTags(text);
    size_t at = 0; // the byte offset of character k
    for (int k = 0;; ++k) {
        // Using > gives one more step at the end, which shows the whole text and pauses before
        // completion. For "hi" the steps are at 0, 1 and 2, and the typing ends at 3; an empty
        // message still takes one step.
        if (at > stripped.size()) {
            done = true;
            onCompleted.Invoke();
            co_return;
        }
        // Shows the k characters before the offset, while the events and the pause below go by
        // character k, which appears at the next step.
        Write(BuildVisibleMessage(stripped, tags, k));
        bool space = false;
        size_t length = 1;
        if (at < stripped.size()) {
            engine::DecodeUtf8(stripped, at, length);
            length = std::max<size_t>(length, 1);
            const std::string_view character = std::string_view(stripped).substr(at, length);
            space = character == " ";
            if (std::find(vocals.begin(), vocals.end(), character) != vocals.end()) {
                onVocal.Invoke();
            }
            if (k == 0 || space) {
                onWord.Invoke();
            }
        }
        co_await engine::WaitForSeconds{space ? delayBetweenWords : delayBetweenLetters};
        // At the end of the text length is still 1, which carries the offset past the size and
        // ends the loop.
        at += length;
    }
}

std::vector<SpeechBubble::HtmlTag> SpeechBubble::FindHtmlTags(std::string_view input)
{
    std::vector<HtmlTag> tags;
    size_t at = input.find('<');
    while (at != std::string_view::npos) {
        // The tag ends at the first ">" after its "<"; a line break before it means no "<" up to
        // that break starts a tag.
        const size_t end = input.find_first_of(">\n", at + 1);
        // With neither a ">" nor a line break left, no later "<" can start a tag either.
        if (end == std::string_view::npos) {
            break;
        }
        if (input[end] == '>') {
            tags.push_back({at, std::string(input.substr(at, end - at + 1))});
        }
        // In "a<b", a line break, then "<i>", the first "<" is passed over and the search goes on
        // after the break, where it finds "<i>".
        at = input.find('<', end + 1);
    }
    return tags;
}

std::string SpeechBubble::StripHtmlTags(std::string_view input)
{
    std::string stripped;
    stripped.reserve(input.size());
    size_t from = 0;
    for (const HtmlTag& tag : FindHtmlTags(input)) {
        // Copies the text between the previous tag and this one: "<b>hi</b>!" gives "hi!".
        stripped.append(input.substr(from, tag.index - from));
        from = tag.index + tag.text.size();
    }
    stripped.append(input.substr(from));
    return stripped;
}

std::string SpeechBubble::BuildVisibleMessage(
    std::string_view strippedMessage, const std::vector<HtmlTag>& htmlTags, int visibleCharCount)
{
    std::string visible(strippedMessage.substr(0, PrefixBytes(strippedMessage, visibleCharCount)));
    for (const HtmlTag& tag : htmlTags) {
        // Offsets count bytes of the tagged message, so they fit only when the earlier tags are
        // already back in place. For "<b>hi</b>!" one character gives "<b>h", 4 bytes long, and
        // the closing tag at 5 must wait; two characters give 5 bytes and it is added.
        if (tag.index <= visible.size()) {
            visible.insert(tag.index, tag.text);
        }
    }
    return visible;
}

void SpeechBubble::Write(const std::string& text) const
{
    engine::Graphic* area = textArea.get();
    if (auto* legacy = dynamic_cast<engine::Text*>(area)) {
        legacy->SetText(text);
    } else if (auto* rich = dynamic_cast<engine::RichText*>(area)) {
        rich->SetText(text);
    }
}

// The pointer leads to the text element's own string, so copy it before the text changes, as Awake
// does. Null means that there is no area or that it is of another kind.
const std::string* SpeechBubble::AreaText() const
{
    engine::Graphic* area = textArea.get();
    if (auto* legacy = dynamic_cast<engine::Text*>(area)) {
        return &legacy->text();
    }
    if (auto* rich = dynamic_cast<engine::RichText*>(area)) {
        return &rich->text();
    }
    return nullptr;
}

} // namespace Plintra
