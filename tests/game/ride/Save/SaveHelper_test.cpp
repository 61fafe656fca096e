/*
 * Checks how SaveHelper keeps typed values as text in the preference store and reads them back.
 * Loads take a default, which is returned when the key is missing, holds another type or has text
 * that does not parse, and none of this writes a log line. Vectors and colours are split over
 * several keys with a suffix per component. Writes can be read at once but survive a restart only
 * after a flush.
 */
#include "game/ride/Save/SaveHelper.h"

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/io/preferences.h"
#include "tests/game/support/RideTest.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::Preferences;
using lanesplit::testing::RideTest;

using SaveHelperTest = RideTest;

// Numbers are written in their shortest form, so -2.0 becomes "-2" and 1e-7 becomes "1E-07";
// booleans become "True" and "False".
TEST_F(SaveHelperTest, WritesEachTypeAsItsTextForm)
{
    SaveHelper::SaveInt("i", -42);
    SaveHelper::SaveFloat("f", 0.7f);
    SaveHelper::SaveFloat("tiny", 1e-7f);
    SaveHelper::SaveBool("yes", true);
    SaveHelper::SaveBool("no", false);
    SaveHelper::SaveString("s", "text");
    SaveHelper::SaveVec3("v", 1.5f, -2.0f, 0.25f);
    SaveHelper::SaveColor("c", 0.1f, 0.2f, 0.3f, 0.4f);

    EXPECT_EQ(Preferences::GetString("i"), "-42");
    EXPECT_EQ(Preferences::GetString("f"), "0.7");
    EXPECT_EQ(Preferences::GetString("tiny"), "1E-07");
    EXPECT_EQ(Preferences::GetString("yes"), "True");
    EXPECT_EQ(Preferences::GetString("no"), "False");
    EXPECT_EQ(Preferences::GetString("s"), "text");
    EXPECT_EQ(Preferences::GetString("v0"), "1.5");
    EXPECT_EQ(Preferences::GetString("v1"), "-2");
    EXPECT_EQ(Preferences::GetString("v2"), "0.25");
    EXPECT_EQ(Preferences::GetString("cr"), "0.1");
    EXPECT_EQ(Preferences::GetString("cg"), "0.2");
    EXPECT_EQ(Preferences::GetString("cb"), "0.3");
    // Alpha is not stored.
    EXPECT_FALSE(Preferences::HasKey("ca"));
    // Only the suffixed keys exist, so HasKey with the bare name of a vector is false even after
    // it was saved.
    EXPECT_FALSE(Preferences::HasKey("v"));
}

// One stored text and what each typed load makes of it. A number equal to the default, 1 or 0.5,
// marks a text that this type does not accept.
struct ParseCase {
    const char* stored;
    int32_t asInt;
    float asFloat;
    bool asBool;
};

// The defaults the reads below fall back to: 1, 0.5 and false.
const ParseCase kParseCases[] = {
    {"abc", 1, 0.5f, false},
    {" true ", 1, 0.5f, true},
    {"FALSE", 1, 0.5f, false},
    {"12", 12, 12.0f, false},
    {" -7 ", -7, -7.0f, false},
    {"+12", 12, 12.0f, false},
    {"\ttRuE\n", 1, 0.5f, true},
    {"1e3", 1, 1000.0f, false},
    {"0x10", 1, 0.5f, false},
    {"2.5", 1, 2.5f, false},
    {"1,000", 1, 1000.0f, false},
    {"99999999999", 1, 99999999999.0f, false},
    {"", 1, 0.5f, false},
};

// Whitespace around a value and the case of booleans do not matter. Floats accept more than
// integers: "1e3" and "1,000" both give 1000 as a float but leave the integer at its default, as
// does 99999999999, which exceeds 32 bits.
TEST_F(SaveHelperTest, ReadsAStoredTextOrFallsBackWithoutALogLine)
{
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.stored);
        Preferences::SetString("key", c.stored);
        EXPECT_EQ(SaveHelper::LoadInt("key", 1), c.asInt);
        EXPECT_FLOAT_EQ(SaveHelper::LoadFloat("key", 0.5f), c.asFloat);
        // The default true shows the parse: only a boolean text reads as false.
        EXPECT_EQ(SaveHelper::LoadBool("key", false), c.asBool);
        // Text is returned untouched, spaces included, and a stored empty text counts as a value,
        // so the default is not used.
        EXPECT_EQ(SaveHelper::LoadString("key", "default"), c.stored);
    }
    EXPECT_EQ(SaveHelper::LoadInt("missing", 3), 3);
    EXPECT_EQ(SaveHelper::LoadString("missing", "default"), "default");
    // A key that holds a value of another type reads as missing.
    Preferences::SetInt("native", 5);
    EXPECT_EQ(SaveHelper::LoadInt("native", 3), 3);
    EXPECT_EQ(SaveHelper::LoadString("native", "default"), "default");
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(SaveHelperTest, VectorsAndColoursFallBackPerComponent)
{
    SaveHelper::SaveVec3("thumb", 10.0f, 20.0f, 30.0f);
    // With only the middle component gone, y alone takes its default -2 while x and z keep their
    // saved values.
    Preferences::DeleteKey("thumb1");
    const engine::Vector3 thumb = SaveHelper::LoadVec3("thumb", -1.0f, -2.0f, -3.0f);
    EXPECT_EQ(thumb, engine::Vector3(10.0f, -2.0f, 30.0f));

    SaveHelper::SaveColor("paint", 0.25f, 0.5f, 0.75f, 0.1f);
    const engine::Color paint = SaveHelper::LoadColor("paint", 0.0f, 0.0f, 0.0f, 0.3f);
    // Neither the saved alpha 0.1 nor the default 0.3 comes through; a loaded colour has alpha 1.
    EXPECT_EQ(paint, engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    // Nothing stored: the defaults, and still alpha 1.
    EXPECT_EQ(SaveHelper::LoadColor("none", 0.1f, 0.2f, 0.3f, 0.4f), engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST_F(SaveHelperTest, FloatsComeBackExactly)
{
    // Compared with exact equality: the text must carry enough digits to restore the same float,
    // even at the largest and the smallest positive value.
    for (float value : {0.7f, 1e-7f, -3.25f, 123456.789f, std::numeric_limits<float>::max(),
             std::numeric_limits<float>::denorm_min()}) {
        SaveHelper::SaveFloat("f", value);
        EXPECT_EQ(SaveHelper::LoadFloat("f", 0.0f), value) << Preferences::GetString("f");
    }
    SaveHelper::SaveFloat("nan", std::nanf(""));
    // NaN is unequal to itself, so it needs its own check.
    EXPECT_TRUE(std::isnan(SaveHelper::LoadFloat("nan", 0.0f)));
}

TEST_F(SaveHelperTest, AWriteIsReadBackAtOnceButReachesTheDiskOnlyWithAFlush)
{
    SaveHelper::SaveInt("level", 7);
    EXPECT_TRUE(SaveHelper::HasKey("level"));
    EXPECT_EQ(SaveHelper::LoadInt("level", 1), 7);
    // The restart drops the unflushed 7. The second round stores 8, which differs from both the 7
    // and the default 1, so the final read can only come from the flushed write.
    Restart();
    EXPECT_FALSE(SaveHelper::HasKey("level"));

    SaveHelper::SaveInt("level", 8);
    SaveHelper::WriteToDisc();
    Restart();
    EXPECT_EQ(SaveHelper::LoadInt("level", 1), 8);
}

#ifdef LANESPLIT_DEV
// The delete-all reset exists only in developer builds.
TEST_F(SaveHelperTest, DeleteAllKeysEmptiesTheStore)
{
    SaveHelper::SaveInt("level", 7);
    // Written past SaveHelper on purpose: the reset clears the whole store, including settings
    // that other code saved.
    Preferences::SetInt("IsSoundMusic", 1);
    SaveHelper::DeleteAllKeys();
    EXPECT_FALSE(SaveHelper::HasKey("level"));
    EXPECT_FALSE(SaveHelper::HasKey("IsSoundMusic"));
}
#endif

} // namespace
