/*
 * Checks how amounts are shortened to text, how a value is interpolated, and how a routine counts
 * a text up to its target. The counting tests share a fixture: a behaviour runs the routine,
 * frames of fixed length advance it, and a completion callback raises a counter that also ends the
 * sampling loop. The text shown in a frame combines the two parts tested first, the interpolated
 * value and its formatting.
 */
#include "framework/Utility/CurrencyUtils.h"

#include "engine/core/behaviour.h"
#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(CurrencyUtilsFormat, IntegersAreShortenedFromAThousandWithAtMostOneDecimal)
{
    // The suffix is chosen before rounding: 999999 is below a million, so it becomes 999.999
    // thousands, rounds to 1000.0 and reads 1000K, not 1M. Negative amounts lie below the
    // threshold and stay whole, as -5000 does.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {-5000, "-5000"},
        {1000, "1K"},
        {1500, "1.5K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1234567, "1.2M"},
        {2000000, "2M"},
        {1000000000, "1B"},
        {std::numeric_limits<int32_t>::max(), "2.1B"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(CurrencyUtils::FormatCurrency(number), text) << number;
    }
}

TEST(CurrencyUtilsFormat, FloatsAreShortenedFromAHundredThousandInTheirDefaultText)
{
    // Floats stay whole up to 100000 and are not rounded to one decimal: 123456 / 1000 is shown in
    // full as 123.456K.
    const std::pair<float, const char*> cases[] = {
        {12.5f, "12.5"},
        {50000.0f, "50000"},
        {99999.99f, "99999.99"},
        {100000.0f, "100K"},
        {123456.0f, "123.456K"},
        {150000.0f, "150K"},
        {1500000.0f, "1.5M"},
        {2.5e9f, "2.5B"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(CurrencyUtils::FormatCurrency(number), text) << number;
    }
}

TEST(CurrencyUtilsFormat, AnyNumberIsShortenedWithTheFormatUpToTheEighteenthPower)
{
    EXPECT_EQ(CurrencyUtils::FormatCurrency<int32_t>(1500, "0.00"), "1.50K");
    // Leaving the format out gives the same text as 0.00.
    EXPECT_EQ(CurrencyUtils::FormatCurrency<int32_t>(1500), "1.50K");
    EXPECT_EQ(CurrencyUtils::FormatCurrency<double>(12.5), "12.5") << "below 1000: no format";
    EXPECT_EQ(CurrencyUtils::FormatCurrency<int32_t>(999, "0.00"), "999");
    EXPECT_EQ(CurrencyUtils::FormatCurrency<float>(1000.0f, "0.#"), "1K");
    EXPECT_EQ(CurrencyUtils::FormatCurrency<int64_t>(1234000000, "0.00"), "1.23B");
    EXPECT_EQ(CurrencyUtils::FormatCurrency<int64_t>(3000000000000), "3.00T");
    EXPECT_EQ(CurrencyUtils::FormatCurrency<int64_t>(2000000000000000), "2.00Q");
    EXPECT_EQ(CurrencyUtils::FormatCurrency<int64_t>(5000000000000000000, "0"), "5E");
    EXPECT_EQ(CurrencyUtils::FormatCurrency<double>(1234567.0, "#,##0.0"), "1.2M");
}

TEST(CurrencyUtilsLerp, IntegersRoundHalfToEvenLongsCutTowardZeroAndTheEndIsExact)
{
    // A quarter of 10 is 2.5, which goes to the even 2, and 7.5 goes to 8. Times outside 0 to 1
    // are clamped, so -1 gives the start and 2 the end.
    EXPECT_EQ(CurrencyUtils::LerpValue<int32_t>(0, 10, 0.25f), 2);
    EXPECT_EQ(CurrencyUtils::LerpValue<int32_t>(0, 10, 0.75f), 8);
    EXPECT_EQ(CurrencyUtils::LerpValue<int32_t>(0, 10, -1.0f), 0);
    EXPECT_EQ(CurrencyUtils::LerpValue<int32_t>(0, 10, 2.0f), 10);
    // 9.9 is cut to 9 and -9.9 to -9; rounding would give 10 and -10.
    EXPECT_EQ(CurrencyUtils::LerpValue<int64_t>(0, 10, 0.99f), 9);
    EXPECT_EQ(CurrencyUtils::LerpValue<int64_t>(0, -10, 0.99f), -9);
    EXPECT_FLOAT_EQ(CurrencyUtils::LerpValue<float>(1.0f, 2.0f, 0.5f), 1.5f);
    // Floats cannot hold every integer: the end is the target itself, and nothing overshoots.
    EXPECT_EQ(CurrencyUtils::LerpValue<int32_t>(3, 123456789, 1.0f), 123456789);
    EXPECT_EQ(CurrencyUtils::LerpValue<int64_t>(3, 1234567890123, 1.0f), 1234567890123);
    // As a float this maximum becomes 2147483648, one past the int32_t range, so casting the
    // interpolated value straight back would be undefined behaviour.
    const int32_t most = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(CurrencyUtils::LerpValue<int32_t>(most, most, 0.5f), most);
    EXPECT_FLOAT_EQ(CurrencyUtils::LerpValue<float>(0.1f, 0.7f, 1.0f), 0.7f);

    try {
        // A double compiles but is refused when called, so the failure below is reached only if
        // nothing was thrown.
        CurrencyUtils::LerpValue<double>(0.0, 1.0, 0.5f);
        ADD_FAILURE() << "no error for a double";
    } catch (const engine::ArgumentException& error) {
        EXPECT_EQ(error.message(), "Unsupported type for LerpValue");
    }
}

// Runs the counts.
class CountHost : public engine::Behaviour { };

class CurrencyCountTest : public testing::FrameworkTest {
protected:
    // An eighth is exact in binary, so summed frames land exactly on delays and durations such as
    // 0.25 and 0.5.
    static constexpr double kStep = 0.125;

    CurrencyCountTest()
    {
        engine::GameObject* object = engine::GameObject::Create("Coins");
        host = object->AddComponent<CountHost>();
        plain = object->AddComponent<engine::Text>();
        // The dash is a text none of these counts produces, so seeing it means nothing has been
        // written yet.
        plain->SetText("-");
        engine::GameObject* other = engine::GameObject::Create("Gems");
        rich = other->AddComponent<engine::UIRichText>();
        rich->SetText("-");
    }

    // The texts shown, after the start and after each frame, until the count completes (at most
    // `frames` frames).
    std::vector<std::string> Shown(engine::Routine count, const engine::Text& text, int frames = 20)
    {
        // Needs completed at 0 and a count built with OnCompleted(): a leftover 1 would skip the
        // frames, and a count without the callback would run to the full limit.
        std::vector<std::string> shown{text.text()};
        host->StartRoutine(std::move(count));
        shown.push_back(text.text());
        for (int i = 0; i < frames && completed == 0; ++i) {
            Frame(kStep);
            shown.push_back(text.text());
        }
        return shown;
    }
    engine::Action<> OnCompleted()
    {
        return engine::Action<>([this] { ++completed; });
    }

    CountHost* host = nullptr;
    engine::Text* plain = nullptr;
    engine::UIRichText* rich = nullptr;
    int completed = 0;
};

TEST_F(CurrencyCountTest, ACountShowsEachFramesValueAndEndsExactlyOnItsTarget)
{
    const auto shown
        = Shown(CurrencyUtils::FillCurrencyText(plain, 0, 10, "0.00", 0.0f, 1.0f, OnCompleted()), *plain);
    // Steps of an eighth of the time: 1.25, 2.5, 3.75 ... rounded half to even (2.5 shows 2, 7.5 8).
    std::vector<std::string> distinct;
    for (const std::string& text : shown) {
        if (distinct.empty() || distinct.back() != text) {
            distinct.push_back(text);
        }
    }
    EXPECT_THAT(distinct, ElementsAre("-", "0", "1", "2", "4", "5", "6", "8", "9", "10"));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(plain->text(), "10");

    // Large amounts in the rich text, with the format.
    completed = 0;
    // The end does not fit an int32_t, hence the explicit type. Half a second is four frames; the
    // two extra ones show that completion is reported once.
    host->StartRoutine(
        CurrencyUtils::FillCurrencyText<int64_t>(rich, 0, 2500000000, "0.0", 0.0f, 0.5f, OnCompleted()));
    Frames(6, kStep);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rich->text(), "2.5B");
}

TEST_F(CurrencyCountTest, ADelayedCountStartsFromItsFirstValueOnceTheDelayHasPassed)
{
    // The delay takes four frames of 0.125, so the fourth shows 100. One more frame is half of the
    // 0.25 duration, giving 150, and the next reaches 200.
    host->StartRoutine(
        CurrencyUtils::FillCurrencyText(rich, 100.0f, 200.0f, "0.00", 0.5f, 0.25f, OnCompleted()));
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        Frame(kStep);
        shown.push_back(rich->text());
    }
    EXPECT_THAT(shown, ElementsAre("-", "-", "-", "100", "150", "200", "200", "200"));
    EXPECT_EQ(completed, 1);
}

TEST_F(CurrencyCountTest, ACountOfAnUnsupportedTypeFailsAtItsFirstUpdateAndNeverCompletes)
{
    // The double bounds select the unsupported type. The first frame is still inside the 0.25
    // delay, so nothing is logged until a later frame interpolates.
    host->StartRoutine(CurrencyUtils::FillCurrencyText(plain, 0.0, 10.0, "0.00", 0.25f, 1.0f, OnCompleted()));
    Frame(kStep);
    EXPECT_FALSE(log().Contains("Unsupported type for LerpValue"));
    Frames(4, kStep);
    EXPECT_THAT(log().lines(engine::LogType::Exception),
        ElementsAre(HasSubstr("ArgumentException: Unsupported type for LerpValue")));
    EXPECT_EQ(plain->text(), "-");
    EXPECT_EQ(completed, 0);
}

TEST_F(CurrencyCountTest, ACountWithoutTimeShowsItsTargetAtOnceAndAGoneTextEndsTheCountQuietly)
{
    const auto shown
        = Shown(CurrencyUtils::FillCurrencyText(plain, 5, 70, "0.00", 0.0f, 0.0f, OnCompleted()), *plain);
    EXPECT_EQ(shown.back(), "70");
    EXPECT_THAT(shown, ::testing::Not(::testing::Contains("5")));
    EXPECT_EQ(completed, 1);

    completed = 0;
    host->StartRoutine(CurrencyUtils::FillCurrencyText(rich, 0, 10, "0.00", 0.0f, 0.5f, OnCompleted()));
    Frame(kStep);
    // Only the text's object goes. The host sits on the other object, so the routine keeps running
    // and still reports completion, with nothing logged.
    engine::Object::DestroyImmediate(rich->gameObject());
    Frames(6, kStep);
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(log().lines(engine::LogType::Exception), ::testing::IsEmpty());
    EXPECT_THAT(log().lines(engine::LogType::Error), ::testing::IsEmpty());
}

} // namespace
} // namespace Zarvo
