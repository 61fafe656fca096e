/*
 * Packs blocks onto shelves stacked upwards from the bottom of square pages, and writes glyph
 * coverage into them. Allocate reserves a cell, Write fills it, and texture hands out the page,
 * after which the next Write switches the page to a copy first. Space is not given back, so pages
 * are only added.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/core/color.h"
#include "engine/graphics/texture.h"

#include <algorithm>

namespace engine {

GlyphAtlas::GlyphAtlas(int32_t pageSize, std::string name)
    : pageSize_(std::max<int32_t>(pageSize, 16))
    , name_(std::move(name))
{
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::AddPage()
{
    Page page;
    page.texture
        = std::make_shared<Texture2D>(pageSize_, pageSize_, name_ + " " + std::to_string(pages_.size()));
    // Transparent white, so that bilinear sampling at a glyph's edge fades its alpha only.
    page.texture->Fill(Color32(255, 255, 255, 0));
    page.texture->SetWrapMode(TextureWrapMode::Clamp);
    page.texture->SetFilterMode(FilterMode::Bilinear);
    pages_.push_back(std::move(page));
}

std::optional<GlyphAtlas::Cell> GlyphAtlas::AllocateOn(int32_t index, int32_t width, int32_t height)
{
    Page& page = pages_[static_cast<size_t>(index)];
    // The tightest shelf that takes the block without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        // A block 14 high fits shelves from 14 to 21 high; at 22 the test 44 <= 42 fails, and a
        // new shelf is opened if the page has room.
        if (shelf.height >= height && shelf.height * 2 <= height * 3 && shelf.x + width <= pageSize_
            && (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (best == nullptr) {
        if (page.top + height > pageSize_) {
            return std::nullopt;
        }
        page.shelves.push_back({page.top, height, 0});
        page.top += height;
        best = &page.shelves.back();
    }
    const Cell cell{index, best->x, best->y, width, height};
    best->x += width;
    return cell;
}

std::optional<GlyphAtlas::Cell> GlyphAtlas::Allocate(int32_t width, int32_t height)
{
    // AllocateOn checks only the height when it opens a shelf, so a block that is too wide has to
    // be stopped here. The test also ensures that a fresh page can take the block.
    if (width <= 0 || height <= 0 || width > pageSize_ || height > pageSize_) {
        return std::nullopt;
    }
    for (int32_t i = 0; i < pageCount(); ++i) {
        if (auto cell = AllocateOn(i, width, height)) {
            return cell;
        }
    }
    AddPage();
    return AllocateOn(pageCount() - 1, width, height);
}

void GlyphAtlas::Write(const Cell& cell, std::span<const uint8_t> coverage, int32_t pitch)
{
    if (cell.page < 0 || cell.page >= pageCount()) {
        return;
    }
    Page& page = pages_[static_cast<size_t>(cell.page)];
    // The copy has to come before pixelData, or the write would change a texture someone else
    // holds.
    if (page.handedOut) {
        page.texture = std::make_shared<Texture2D>(*page.texture);
        page.handedOut = false;
    }
    std::span<Color32> pixels = page.texture->pixelData();
    for (int32_t row = 0; row < cell.height; ++row) {
        const size_t from = static_cast<size_t>(row) * static_cast<size_t>(pitch);
        if (from + static_cast<size_t>(cell.width) > coverage.size()) {
            break;
        }
        // Rows count from the bottom: the cell's top row is its highest.
        const int32_t y = cell.y + cell.height - 1 - row;
        // With cell.y 11 and height 12, row 0 goes to y 22 and row 11 to y 11.
        Color32* out = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(pageSize_)
            + static_cast<size_t>(cell.x);
        for (int32_t x = 0; x < cell.width; ++x) {
            out[x] = Color32(255, 255, 255, coverage[from + static_cast<size_t>(x)]);
        }
    }
}

// The reference is to the page's own pointer, which Write may replace and a new page may move, so
// callers copy it to keep the texture.
const std::shared_ptr<Texture2D>& GlyphAtlas::texture(int32_t page)
{
    static const std::shared_ptr<Texture2D> none;
    if (page < 0 || page >= pageCount()) {
        return none;
    }
    Page& entry = pages_[static_cast<size_t>(page)];
    entry.handedOut = true;
    return entry.texture;
}

} // namespace engine
