#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {
// Empty pixels around every glyph, so that smooth sampling at a glyph's edge never reaches its
// neighbour (or, across a wrapping edge, the far side of the page).
constexpr int Padding = 1;
}  // namespace

bool GlyphAtlas::Reserve(Page& page, int width, int height, int& x, int& y) {
    for (Shelf& shelf : page.shelves) {
        // A shelf takes glyphs no taller than itself and not much shorter, to waste little.
        if (height > shelf.height || height * 10 < shelf.height * 7 || shelf.x + width > PageSize) continue;
        x = shelf.x;
        y = shelf.y;
        shelf.x += width;
        return true;
    }
    if (page.top + height > PageSize || Padding + width > PageSize) return false;
    page.shelves.push_back({page.top, height, Padding + width});
    x = Padding;
    y = page.top;
    page.top += height;
    return true;
}

GlyphAtlas::Region GlyphAtlas::Add(int width, int height, const uint8_t* alphaTopDown) {
    int paddedWidth = width + Padding, paddedHeight = height + Padding;
    int x = 0, y = 0;
    Page* page = nullptr;
    for (Page& candidate : _pages)
        if (Reserve(candidate, paddedWidth, paddedHeight, x, y)) {
            page = &candidate;
            break;
        }
    if (!page) {
        if (paddedWidth + Padding > PageSize || paddedHeight + Padding > PageSize) return {};
        // White everywhere, so smooth sampling at glyph edges blends towards white, not black.
        _pages.push_back({std::make_unique<Texture2D>(PageSize, PageSize, Color(1, 1, 1, 0)), {}, Padding});
        page = &_pages.back();
        Reserve(*page, paddedWidth, paddedHeight, x, y);
    }
    Texture2D& texture = *page->texture;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            uint8_t alpha = alphaTopDown[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
            if (alpha) texture.SetPixel(x + column, y + height - 1 - row, Color(1, 1, 1, static_cast<float>(alpha) / 255.0f));
        }
    texture.Apply();
    constexpr float size = PageSize;
    return {&texture, Rect(static_cast<float>(x) / size, static_cast<float>(y) / size, static_cast<float>(width) / size,
                           static_cast<float>(height) / size)};
}

}  // namespace engine
