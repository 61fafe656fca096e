/*
 * Checks the exact rich text strings that the TextWith overloads build for a size, a colour or
 * both.
 */
#include "uikit/Text/TextUtils.h"

#include <gtest/gtest.h>

namespace {

using Plintra::TextUtils;

TEST(TextUtilsTest, WrapsTextInSizeAndColourTags)
{
    EXPECT_EQ(TextUtils::TextWith("Gold", 40), "<size=40>Gold</size>");
    EXPECT_EQ(TextUtils::TextWith("Gold", -2), "<size=-2>Gold</size>");
    EXPECT_EQ(TextUtils::TextWith("Gold", "yellow"), "<color=yellow>Gold</color>");
    // The size tag goes outside, the colour tag inside.
    EXPECT_EQ(TextUtils::TextWith("Gold", "#ffcc00", 30), "<size=30><color=#ffcc00>Gold</color></size>");
    // Channels clamped to 0..1 and rounded to bytes, upper case, alpha dropped.
    EXPECT_EQ(TextUtils::TextWith("x", engine::Color(1.0f, 0.5f, 0.0f, 0.2f)), "<color=#FF8000>x</color>");
    // 2 clamps to FF and -1 to 00; 0.1 * 255 = 25.5 rounds up to 26, 1A.
    EXPECT_EQ(TextUtils::TextWith("x", engine::Color(2.0f, -1.0f, 0.1f)), "<color=#FF001A>x</color>");
    EXPECT_EQ(TextUtils::TextWith("", engine::Color(0.0f, 0.0f, 1.0f), 12),
        "<size=12><color=#0000FF></color></size>");
}

} // namespace
