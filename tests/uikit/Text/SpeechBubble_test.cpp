#include "uikit/Text/SpeechBubble.h"

#include "engine/core/input.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/support/headless.h"
#include "uikit/Text/SpeechBubbleMouth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Plintra::SpeechBubble;
using Plintra::SpeechBubbleMouth;

class SpeechBubbleTest : public lanesplit::testing::HeadlessTest {
protected:
    // Frames of 0.01 s, so that the default pauses fall on frames.
    static constexpr double kStep = 0.01;

    SpeechBubbleTest()
    {
        GameObject* object = GameObject::Create("Bubble");
        label = object->AddComponent<engine::Text>();
        bubble = object->AddComponent<SpeechBubble>();
        bubble->textArea = label;
        bubble->onWord += [this] { calls.push_back("word"); };
        bubble->onVocal += [this] { calls.push_back("vowel"); };
        bubble->onCompleted += [this] { calls.push_back("completed"); };
    }

    void Step(int frames = 1) { Frames(frames, kStep); }
    // The skip key goes down and up between two frames; the next frame sees it.
    void Skip(engine::KeyCode key = engine::KeyCode::Mouse0)
    {
        runtime().input().PressKey(key);
        runtime().input().ReleaseKey(key);
        Step();
    }
    int Completions() const { return static_cast<int>(std::count(calls.begin(), calls.end(), "completed")); }

    engine::Text* label = nullptr;
    SpeechBubble* bubble = nullptr;
    std::vector<std::string> calls;
};

TEST_F(SpeechBubbleTest, TypesLetterByLetterWithWordPausesAndReportsVowelsAndWords)
{
    bubble->Show("Hi you");
    EXPECT_TRUE(bubble->showing);
    EXPECT_FALSE(bubble->done);
    // Seconds after Show at which each text appears: letters 0.02 s apart, 0.05 s after the space.
    const struct {
        int frame;
        const char* text;
    } shown[] = {{0, ""}, {2, "H"}, {4, "Hi"}, {9, "Hi "}, {11, "Hi y"}, {13, "Hi yo"}, {15, "Hi you"}};
    int at = 0;
    for (const auto& expected : shown) {
        Step(expected.frame - at);
        at = expected.frame;
        EXPECT_EQ(label->text(), expected.text) << expected.frame;
    }
    Step(1);
    EXPECT_EQ(label->text(), "Hi you"); // not yet at 0.16: the last letter pause
    EXPECT_FALSE(bubble->done);
    Step(1); // 0.17 s
    EXPECT_TRUE(bubble->done);
    EXPECT_EQ(
        calls, (std::vector<std::string>{"word", "vowel", "word", "vowel", "vowel", "vowel", "completed"}));
    Step(20);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(SpeechBubbleTest, KeepsTagsWholeAndCountsOnlyWholeLowerCaseVowels)
{
    bubble->Show("<b>Ai</b> \xC3\xA9U");
    std::vector<std::string> texts;
    while (!bubble->done) {
        if (texts.empty() || texts.back() != label->text()) {
            texts.push_back(label->text());
        }
        Step();
    }
    EXPECT_EQ(texts,
        (std::vector<std::string>{
            "<b>", "<b>A", "<b>Ai</b>", "<b>Ai</b> ", "<b>Ai</b> \xC3\xA9", "<b>Ai</b> \xC3\xA9U"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"word", "vowel", "word", "completed"}));

    // An empty message: an empty text and no callbacks, then completion one letter pause later.
    calls.clear();
    bubble->Show("");
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(calls.empty());
    Step(2);
    EXPECT_EQ(calls, std::vector<std::string>{"completed"});
}

TEST_F(SpeechBubbleTest, StripsAndRebuildsTaggedPrefixes)
{
    const struct {
        const char* message;
        const char* stripped;
    } strips[] = {
        {"<b>Hi</b> you", "Hi you"},
        {"<size=40><color=#FF0000>big</color></size>", "big"},
        {"a < b", "a < b"}, // never closed
        {"x<a\n<b>y", "x<a\ny"}, // a tag does not run across a line break
        {"<<b>>", ">"}, // the first ">" closes
        {"", ""},
    };
    for (const auto& strip : strips) {
        EXPECT_EQ(SpeechBubble::StripHtmlTags(strip.message), strip.stripped) << strip.message;
        // Every prefix rebuilds from the stripped text and the tags; the whole one is the message.
        const auto tags = SpeechBubble::FindHtmlTags(strip.message);
        EXPECT_EQ(SpeechBubble::BuildVisibleMessage(strip.stripped, tags, 1000), strip.message);
    }
    const auto tags = SpeechBubble::FindHtmlTags("<b>Hi</b> you");
    EXPECT_EQ(tags, (std::vector<SpeechBubble::HtmlTag>{{0, "<b>"}, {5, "</b>"}}));
    EXPECT_EQ(SpeechBubble::BuildVisibleMessage("Hi you", tags, 0), "<b>");
    EXPECT_EQ(SpeechBubble::BuildVisibleMessage("Hi you", tags, 1), "<b>H");
    EXPECT_EQ(SpeechBubble::BuildVisibleMessage("Hi you", tags, 2), "<b>Hi</b>");
    // Whole UTF-8 characters.
    EXPECT_EQ(SpeechBubble::BuildVisibleMessage("\xC3\xA9\xC3\xBC", {{2, "<i>"}}, 1), "\xC3\xA9<i>");
}

TEST_F(SpeechBubbleTest, QueuesMessagesAndTheSkipKeyCompletesOrAdvances)
{
    bubble->Show("<i>first</i> line");
    bubble->Show("second");
    EXPECT_EQ(bubble->queue.size(), 1u);
    Step(3);

    Skip(); // completes the message being typed, tags and all
    EXPECT_EQ(label->text(), "<i>first</i> line");
    EXPECT_TRUE(bubble->done);
    EXPECT_EQ(Completions(), 1);
    Step(50);
    EXPECT_EQ(Completions(), 1); // the stopped reveal says nothing more
    EXPECT_EQ(bubble->queue.size(), 1u);

    Skip(); // shows the queued message
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(bubble->done);
    EXPECT_TRUE(bubble->queue.empty());
    Step(50);
    EXPECT_EQ(label->text(), "second");
    EXPECT_EQ(Completions(), 2);

    Skip(); // nothing queued: the bubble is idle
    EXPECT_FALSE(bubble->showing);
    Skip();
    EXPECT_EQ(Completions(), 2);

    // Idle, a message shows at once; forcing one drops the queue and replaces the one typing.
    bubble->Show("third");
    EXPECT_TRUE(bubble->queue.empty());
    bubble->Show("queued");
    bubble->Show("fourth", true);
    EXPECT_TRUE(bubble->queue.empty());
    Step(50);
    EXPECT_EQ(label->text(), "fourth");
    EXPECT_EQ(Completions(), 3);

    // Showing the next text directly replaces the one typing and leaves the queue as it is.
    bubble->Show("typing");
    bubble->Show("waits");
    bubble->ShowNext("next");
    EXPECT_EQ(bubble->message, "next");
    EXPECT_TRUE(bubble->showing);
    EXPECT_FALSE(bubble->done);
    EXPECT_EQ(bubble->queue.size(), 1u);
    Step(50);
    EXPECT_EQ(label->text(), "next");
    EXPECT_EQ(Completions(), 4); // the replaced message never completes
    Skip();
    Step(50);
    EXPECT_EQ(label->text(), "waits");
    EXPECT_EQ(Completions(), 5);
    Skip();

    // Hide only clears the flag: a later Show replaces the message still being typed.
    bubble->Show("fifth");
    bubble->Hide();
    bubble->Show("sixth");
    EXPECT_TRUE(bubble->queue.empty());
    Step(50);
    EXPECT_EQ(label->text(), "sixth");

    // Another skip key.
    bubble->keySkip = engine::KeyCode::Space;
    bubble->Show("seventh", true);
    Skip();
    EXPECT_FALSE(bubble->done);
    Skip(engine::KeyCode::Space);
    EXPECT_EQ(label->text(), "seventh");
}

TEST_F(SpeechBubbleTest, TakesItsMessageFromTheTextAndShowsItOnEveryEnable)
{
    GameObject* object = GameObject::Create("Rich");
    object->SetActive(false);
    auto* rich = object->AddComponent<engine::UIRichText>();
    rich->SetText("Go");
    auto* speech = object->AddComponent<SpeechBubble>();
    speech->textArea = rich;
    speech->getMessageToText = true;
    speech->speechToEnable = true;
    speech->delaySpeechToEnable = 0.1f;
    object->SetActive(true);
    EXPECT_EQ(speech->message, "Go");
    EXPECT_EQ(rich->text(), "");
    Step(9);
    EXPECT_TRUE(speech->done);
    Step(1);
    EXPECT_FALSE(speech->done);
    Step(10);
    EXPECT_EQ(rich->text(), "Go");

    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(rich->text(), "");
    Step(20);
    EXPECT_EQ(rich->text(), "Go");

    // An area of neither text kind is left alone; the callbacks still come.
    auto* image = GameObject::Create("Picture")->AddComponent<engine::Image>();
    bubble->textArea = image;
    bubble->Show("a");
    Step(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"vowel", "word", "completed"}));
}

TEST_F(SpeechBubbleTest, TheMouthOpensOnVowelsAndClosesShortlyAfterTheLast)
{
    GameObject* closedPicture = GameObject::Create("Closed");
    GameObject* object = GameObject::Create("Mouth");
    object->SetActive(false);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* mouth = object->AddComponent<SpeechBubbleMouth>();
    mouth->speechBubble = bubble;
    mouth->hideOnOpen = closedPicture;
    mouth->closedScale = {0.5f, 0.5f, 0.5f};
    object->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    object->SetActive(true);
    EXPECT_EQ(mouth->spriteRenderer.get(), sprite);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_EQ(mouth->openScale, engine::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(object->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));

    // "Hi you": vowels at 0.02, 0.09, 0.11 and 0.13 s; each keeps the mouth open 0.07 s.
    bubble->Show("Hi you");
    Step();
    EXPECT_FALSE(sprite->enabled());
    for (int frame = 2; frame <= 19; ++frame) {
        Step();
        EXPECT_TRUE(sprite->enabled()) << frame;
        EXPECT_FALSE(closedPicture->activeSelf()) << frame;
    }
    Step();
    EXPECT_FALSE(sprite->enabled());
    EXPECT_TRUE(closedPicture->activeSelf());

    // A destroyed mouth is no longer called.
    engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(bubble->onVocal.count() == 1); // the test's own listener
}

} // namespace
