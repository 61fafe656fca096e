#pragma once
// Square pages of glyph bitmaps: white texels with the coverage in alpha, packed on shelves.
//
// Cells are only ever added, so a glyph keeps its place for the life of the atlas. The renderer
// uploads a texture's pixels once, so a page whose texture has been handed out is copied into a
// fresh texture before new glyphs are written to it; whoever still holds the earlier texture keeps
// a valid picture of every glyph it was given.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

class GlyphAtlas {
public:
    // A cell of a page, in texels from the page's bottom-left corner.
    struct Cell {
        int32_t page = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    // Pages of pageSize x pageSize texels (at least 16), their textures named "<name> <page>".
    GlyphAtlas(int32_t pageSize, std::string name);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int32_t pageSize() const { return pageSize_; }
    int32_t pageCount() const { return static_cast<int32_t>(pages_.size()); }

    // Room for a width x height block; a new page is opened when the open ones are full. Nothing
    // for a block larger than a page or of no area.
    std::optional<Cell> Allocate(int32_t width, int32_t height);
    // Writes coverage rows into a cell, the first row at the cell's top; `pitch` bytes apart.
    void Write(const Cell& cell, std::span<const uint8_t> coverage, int32_t pitch);

    // The page's texture as of now. From this call on, the next write to the page goes to a copy.
    const std::shared_ptr<Texture2D>& texture(int32_t page);

private:
    struct Shelf {
        int32_t y = 0;
        int32_t height = 0;
        int32_t x = 0;
    };
    struct Page {
        std::shared_ptr<Texture2D> texture;
        std::vector<Shelf> shelves;
        int32_t top = 0; // first free row above the shelves
        bool handedOut = false;
    };

    std::optional<Cell> AllocateOn(int32_t index, int32_t width, int32_t height);
    void AddPage();

    int32_t pageSize_;
    std::string name_;
    std::vector<Page> pages_;
};

} // namespace engine
