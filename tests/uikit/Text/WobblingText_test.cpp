#include "uikit/Text/WobblingText.h"

#include "engine/core/time.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/uikit/Text/text_effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Vector3;
using lanesplit::testing::Drawn;
using lanesplit::testing::LaidOut;
using lanesplit::testing::Quad;
using Plintra::WobblingText;

class WobblingTextTest : public lanesplit::testing::TextEffectTest {
protected:
    // A wobble of amount 4 on a title, with top corners moving three times as far as bottom ones.
    WobblingText* Wobble(const std::string& source)
    {
        text = lanesplit::testing::MakeTitle(source);
        WobblingText* wobble = text->gameObject()->AddComponent<WobblingText>();
        wobble->amount = 4.0f;
        wobble->topModifier = 3.0f;
        return wobble;
    }
    // Character i bobbed as the n-th character of the walk.
    Quad Bobbed(const WobblingText& wobble, int32_t i, int32_t n) const
    {
        const float offset = wobble.amount
            * std::sin(
                wobble.baseOffset + static_cast<float>(n) * 0.5f + engine::Time::time() * wobble.speed);
        Quad quad = LaidOut(*text, i);
        quad[0].y += offset * wobble.bottomModifier;
        quad[3].y += offset * wobble.bottomModifier;
        quad[1].y += offset * wobble.topModifier;
        quad[2].y += offset * wobble.topModifier;
        return quad;
    }

    engine::UIRichText* text = nullptr;
};

TEST_F(WobblingTextTest, BobsEveryCharacterOutsideTagsHalfARadianApart)
{
    WobblingText* wobble = Wobble("<b>ab</b> \xC3\xA9<color=red>c</color>"); // a b ' ' é c
    EXPECT_EQ(wobble->textField.get(), text);
    EXPECT_GE(wobble->baseOffset, 0.0f);
    EXPECT_LE(wobble->baseOffset, 0.2f);
    Frames(3);
    for (const int32_t i : {0, 1, 3, 4}) {
        lanesplit::testing::ExpectNear(Drawn(*text, i), Bobbed(*wobble, i, i), 1e-4f, std::to_string(i));
    }
}

TEST_F(WobblingTextTest, EndIndexCountsTheCharactersAnimated)
{
    struct Case {
        int32_t endIndex;
        int32_t animated; // of the five characters of "hello"
    };
    for (const Case c : {Case{-1, 5}, Case{0, 0}, Case{2, 2}, Case{9, 5}}) {
        WobblingText* wobble = Wobble("hello");
        wobble->SetEndIndex(c.endIndex);
        EXPECT_EQ(wobble->EndIndex(), c.endIndex);
        Frames(2);
        for (int32_t i = 0; i < 5; ++i) {
            const Quad expected = i < c.animated ? Bobbed(*wobble, i, i) : LaidOut(*text, i);
            lanesplit::testing::ExpectNear(Drawn(*text, i), expected, 1e-4f,
                "EndIndex " + std::to_string(c.endIndex) + " character " + std::to_string(i));
        }
        engine::Object::DestroyImmediate(text->transform()->parent()->gameObject());
    }
}

TEST_F(WobblingTextTest, ALoneBracketHidesTheRestAndTheWalkEndsWithTheCharacterList)
{
    // "<cd" is no tag, so the layout shows it; the walk skips from the "<" on.
    WobblingText* wobble = Wobble("ab<cd");
    Frames(2);
    ASSERT_EQ(text->textInfo().characterCount(), 5);
    lanesplit::testing::ExpectNear(Drawn(*text, 1), Bobbed(*wobble, 1, 1), 1e-4f, "b");
    for (int32_t i = 2; i < 5; ++i) {
        EXPECT_EQ(Drawn(*text, i), LaidOut(*text, i)) << i;
    }

    // The layout drops carriage returns that the walk counts: with CR LF line ends the walk has more
    // characters than the layout and stops at its end instead of reading past it.
    text->SetText("a\r\nb\r\nc"); // a, LF, b, LF, c
    Frames(2);
    ASSERT_EQ(text->textInfo().characterCount(), 5);
    for (const int32_t i : {0, 2, 4}) {
        lanesplit::testing::ExpectNear(Drawn(*text, i), Bobbed(*wobble, i, i), 1e-4f, std::to_string(i));
    }
}

TEST_F(WobblingTextTest, CloneTakesAmountAndSpeedOnly)
{
    WobblingText* wobble = Wobble("x");
    auto* other = engine::GameObject::Create("Other")->AddComponent<WobblingText>();
    other->amount = 9.0f;
    other->speed = 7.0f;
    other->topModifier = 5.0f;
    other->SetEndIndex(3);
    wobble->Clone(*other);
    EXPECT_EQ(wobble->amount, 9.0f);
    EXPECT_EQ(wobble->speed, 7.0f);
    EXPECT_EQ(wobble->topModifier, 3.0f);
    EXPECT_EQ(wobble->EndIndex(), -1);
    // A wobble on an object without a text adds one.
    EXPECT_NE(other->textField.get(), nullptr);
    EXPECT_EQ(other->textField.get(), other->GetComponent<engine::UIRichText>());
}

} // namespace
