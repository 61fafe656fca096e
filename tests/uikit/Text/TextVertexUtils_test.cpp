/*
 * Builds a small text layout by hand and checks two lookups on it: which characters belong to
 * links of a given id, and where the vertices of a character's quad start. No component or frame
 * is needed.
 */
#include "uikit/Text/TextVertexUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Plintra::TextVertexUtils;

// Three characters, the middle one not drawn, the last one's quad at vertex 4 of sub-mesh 0.
engine::TextInfo SmallLayout()
{
    engine::TextInfo info;
    info.characterInfo.resize(3);
    info.characterInfo[0].isVisible = true;
    info.characterInfo[0].vertexIndex = 0;
    info.characterInfo[2].isVisible = true;
    info.characterInfo[2].vertexIndex = 4;
    info.meshInfo.resize(1);
    // Each x equals the vertex's index, so a quad can be recognised by its values: entry 3 of the
    // quad at 4 has x = 7.
    for (int v = 0; v < 8; ++v) {
        info.meshInfo[0].vertices.emplace_back(static_cast<float>(v), 0.0f, 0.0f);
    }
    return info;
}

TEST(TextVertexUtilsTest, FlagsTheCharactersOfLinksWithTheExactIdThatExist)
{
    engine::TextInfo info = SmallLayout();
    info.linkInfo = {{"wave", 2, 5}, {"Wave", 0, 1}, {"wave", 1, 1}, {"scale", 0, 3}};
    std::vector<bool> flags;
    TextVertexUtils::FlagLinkedCharacters(info, "wave", TextVertexUtils::FlagSize::AtLeast, flags);
    // The first link runs past the last character; ids are compared exactly.
    EXPECT_EQ(flags, (std::vector<bool>{false, true, true}));

    // AtLeast keeps a longer vector at its size and clears the old flags, including those past the
    // last character.
    flags.assign(6, true);
    TextVertexUtils::FlagLinkedCharacters(info, "scale", TextVertexUtils::FlagSize::AtLeast, flags);
    EXPECT_EQ(flags, (std::vector<bool>{true, true, true, false, false, false}));
    // Exact cuts the vector back to the three characters, even with no link found.
    TextVertexUtils::FlagLinkedCharacters(info, "shake", TextVertexUtils::FlagSize::Exact, flags);
    EXPECT_EQ(flags, (std::vector<bool>{false, false, false}));
}

TEST(TextVertexUtilsTest, AQuadIsFoundOnlyForADrawnCharacterInsideItsVertexArray)
{
    engine::TextInfo info = SmallLayout();
    ASSERT_NE(TextVertexUtils::Quad(info, 2), nullptr);
    EXPECT_EQ(TextVertexUtils::Quad(info, 2)[3].x, 7.0f);
    EXPECT_EQ(TextVertexUtils::Quad(info, 1), nullptr); // not drawn
    EXPECT_EQ(TextVertexUtils::Quad(info, 3), nullptr);
    EXPECT_EQ(TextVertexUtils::Quad(info, -1), nullptr);
    // The quad needs vertices 4 to 7, and index 7 is now gone.
    info.meshInfo[0].vertices.resize(7); // the last quad cut short
    EXPECT_EQ(TextVertexUtils::Quad(info, 2), nullptr);
    info.characterInfo[0].subMeshIndex = 1; // no such sub-mesh
    EXPECT_EQ(TextVertexUtils::Quad(info, 0), nullptr);
}

} // namespace
