/*
 * Compares the text GoogleTest prints for the engine's vector, rotation and colour types with a
 * table of expected strings.
 */
#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using ::testing::PrintToString;

// A failed EXPECT_EQ shows what differs, down to the last digit that reads back the same float.
TEST(PrintToTest, VectorsRotationsAndColoursPrintEveryComponentExactly)
{
    struct Case {
        std::string printed;
        std::string expected;
    };
    // Whole numbers print without decimals, 3.0000002 keeps its last digit, and negative zero
    // keeps its sign, so values that a two-decimal form would show alike stay distinguishable in a
    // failure message. Color32 prints its channels as integers from 0 to 255.
    const Case cases[] = {
        {PrintToString(Vector2(1.0f, -0.5f)), "(1, -0.5)"},
        {PrintToString(Vector3(1.0f, 2.5f, 3.0000002f)), "(1, 2.5, 3.0000002)"},
        {PrintToString(Vector4(0.1f, 0.0f, -0.0f, 1e-7f)), "(0.1, 0, -0, 1E-07)"},
        {PrintToString(Vector2Int(-3, 4)), "(-3, 4)"},
        {PrintToString(Vector3Int(1, 2, 3)), "(1, 2, 3)"},
        {PrintToString(Quaternion::identity), "(0, 0, 0, 1)"},
        {PrintToString(Color(1.0f, 0.5f, 0.0f, 0.25f)), "RGBA(1, 0.5, 0, 0.25)"},
        {PrintToString(Color32(255, 0, 128, 255)), "RGBA(255, 0, 128, 255)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.printed, c.expected);
    }
}

} // namespace
} // namespace engine
