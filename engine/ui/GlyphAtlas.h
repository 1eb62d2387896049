#pragma once
// Textures that hold rasterised glyphs side by side, packed in rows ("shelves") of similar
// height, so that a whole text draws from one texture. Pages are added as they fill up; glyphs
// are never removed (a game shows a small, steady set of texts).
#include "engine/render/Texture2D.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;

    struct Region {
        const Texture2D* texture = nullptr;  // null when the bitmap did not fit
        Rect uv;
    };

    /// Copies a coverage bitmap (one alpha byte per pixel, rows from the top) into a free spot
    /// of a page, as white with that alpha.
    Region Add(int width, int height, const uint8_t* alphaTopDown);

    int PageCount() const { return static_cast<int>(_pages.size()); }

private:
    struct Shelf {
        int y;
        int height;
        int x;  // where the next glyph of the shelf goes
    };
    struct Page {
        std::unique_ptr<Texture2D> texture;
        std::vector<Shelf> shelves;
        int top = 0;  // the height taken by shelves so far
    };

    /// A spot of width x height (padding included), or false when this page has none.
    static bool Reserve(Page& page, int width, int height, int& x, int& y);

    std::vector<Page> _pages;
};

}  // namespace engine
