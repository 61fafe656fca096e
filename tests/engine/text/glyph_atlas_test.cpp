/*
 * Packs small cells into atlas pages, writes glyph coverage into them and reads the page textures
 * back. A cell comes from Allocate and is then passed to Write, and texture gives the page as it
 * stands. Once a texture has been handed out, later writes show in a new one.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/graphics/texture.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Edges are half-open: a cell ending at x 10 and another starting at x 10 touch without
// overlapping, and cells on different pages never overlap.
bool Overlap(const GlyphAtlas::Cell& a, const GlyphAtlas::Cell& b)
{
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height
        && b.y < a.y + a.height;
}

TEST(GlyphAtlas, PacksCellsApartAndOpensPagesWhenFull)
{
    GlyphAtlas atlas(64, "Test");
    std::vector<GlyphAtlas::Cell> cells;
    // Mixed heights: 10 x 12 and 7 x 20 blocks, more than one 64 x 64 page holds.
    for (int i = 0; i < 40; ++i) {
        const auto cell = i % 2 == 0 ? atlas.Allocate(10, 12) : atlas.Allocate(7, 20);
        ASSERT_TRUE(cell.has_value()) << i;
        EXPECT_GE(cell->x, 0);
        EXPECT_GE(cell->y, 0);
        EXPECT_LE(cell->x + cell->width, 64);
        EXPECT_LE(cell->y + cell->height, 64);
        cells.push_back(*cell);
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        for (size_t j = i + 1; j < cells.size(); ++j) {
            EXPECT_FALSE(Overlap(cells[i], cells[j])) << i << " and " << j;
        }
    }
    // The cells cover 20 * 120 + 20 * 140 = 5200 texels and a page has 4096, so two pages are the
    // least that can hold them.
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(cells.back().page, 1);

    // Wider than a page, so a fresh page would not help; a cell without width is refused too.
    EXPECT_FALSE(atlas.Allocate(65, 4).has_value());
    EXPECT_FALSE(atlas.Allocate(0, 4).has_value());
}

TEST(GlyphAtlas, WritesRowsTopFirstAndCopiesAPageOnceHandedOut)
{
    GlyphAtlas atlas(16, "Test");
    const auto first = atlas.Allocate(2, 2);
    ASSERT_TRUE(first);
    // Top row 10, 20; bottom row 30, 40.
    const std::vector<uint8_t> coverage{10, 20, 30, 40};
    atlas.Write(*first, coverage, 2);

    const std::shared_ptr<Texture2D> before = atlas.texture(0);
    const auto pixel = [](const Texture2D& texture, int x, int y) {
        return texture.pixelData()[static_cast<size_t>(y * texture.width() + x)];
    };
    // Texture rows run upwards, so the top coverage row lands at y + 1 and the bottom one at y.
    // Coverage goes into alpha over plain white.
    EXPECT_EQ(pixel(*before, first->x, first->y + 1), Color32(255, 255, 255, 10));
    EXPECT_EQ(pixel(*before, first->x + 1, first->y), Color32(255, 255, 255, 40));
    EXPECT_EQ(pixel(*before, 15, 15), Color32(255, 255, 255, 0));

    // Later glyphs go to a new texture; the one handed out keeps what it showed.
    const auto second = atlas.Allocate(1, 1);
    const auto third = atlas.Allocate(1, 1);
    ASSERT_TRUE(second && third);
    atlas.Write(*second, std::vector<uint8_t>{99}, 1);
    atlas.Write(*third, std::vector<uint8_t>{7}, 1);
    const std::shared_ptr<Texture2D> after = atlas.texture(0);
    EXPECT_NE(after, before);
    EXPECT_EQ(pixel(*after, second->x, second->y).a, 99);
    EXPECT_EQ(pixel(*after, third->x, third->y).a, 7);
    EXPECT_EQ(pixel(*after, first->x, first->y + 1).a, 10);
    // The texture handed out earlier must still be empty where the later glyphs went.
    EXPECT_EQ(pixel(*before, second->x, second->y).a, 0);
    EXPECT_EQ(pixel(*before, third->x, third->y).a, 0);
}

} // namespace
} // namespace engine
