/*
 * Converts colours between floats, bytes, packed integers and hex text and compares the results
 * with fixed values, then walks the named colour table. The packed integer puts alpha in its top
 * byte, followed by red, green and blue, so 0x0AFF8000 is red 255, green 128, blue 0 and alpha 10.
 */
#include "framework/Utility/ColorUtils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Zarvo {
namespace {

TEST(ColorUtilsTest, ColoursPackIntoFourBytesAndBack)
{
    EXPECT_EQ(ColorUtils::ToUInt(ColorUtils::Red), 0xFFFF0000u);
    EXPECT_EQ(
        ColorUtils::ToUInt(engine::Color(2.0f, -1.0f, 0.5f, 1.0f)), 0xFFFF0080u); // clamped; 127.5 to even
    // White with no alpha, unlike Empty, which is black with no alpha.
    EXPECT_EQ(ColorUtils::ToUInt(ColorUtils::Transparent), 0x00FFFFFFu);
    const engine::Color32 bytes = ColorUtils::ToColor32(0x0AFF8000u);
    EXPECT_EQ(bytes, engine::Color32(255, 128, 0, 10));
    const engine::Color back = ColorUtils::ToColor(0x0AFF8000u);
    EXPECT_FLOAT_EQ(back.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(back.a, 10.0f / 255.0f);
    // Alpha 10 leaves no trace in the six hex digits, while the rich text tag below carries alpha
    // as its last two.
    EXPECT_EQ(ColorUtils::ToHex(engine::Color32(255, 128, 0, 10)), "#FF8000");
    EXPECT_EQ(ColorUtils::ToHex(ColorUtils::AliceBlue), "#F0F8FF");
    EXPECT_EQ(ColorUtils::GetColorHtml("hi", ColorUtils::Red), "<color=#FF0000FF>hi</color>");
}

TEST(ColorUtilsTest, TheNamedColoursAreTheirCssBytesSaveOne)
{
    const auto& named = ColorUtils::NamedColors();
    ASSERT_EQ(named.size(), 143u);
    EXPECT_EQ(named.front().name, "Transparent");
    EXPECT_EQ(named.back().name, "Empty");
    // A set drops repeats, so a size equal to the table's proves the names unique.
    std::set<std::string_view> names;
    for (const auto& entry : named) {
        names.insert(entry.name);
        if (entry.name != "Transparent" && entry.name != "Empty") {
            EXPECT_EQ(entry.color.a, 1.0f) << entry.name;
        }
    }
    EXPECT_EQ(names.size(), 143u);
    const std::pair<engine::Color, const char*> cases[] = {
        {ColorUtils::Gray, "#808080"},
        {ColorUtils::Grey, "#808080"},
        {ColorUtils::Green, "#008000"},
        {ColorUtils::DarkSeaGreen, "#8FBC8B"},
        {ColorUtils::YellowGreen, "#9ACD32"},
        {ColorUtils::Empty, "#000000"},
    };
    for (const auto& [color, hex] : cases) {
        EXPECT_EQ(ColorUtils::ToHex(color), hex);
    }
    EXPECT_EQ(ColorUtils::Empty.a, 0.0f);
}

} // namespace
} // namespace Zarvo
