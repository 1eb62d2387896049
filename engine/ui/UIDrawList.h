#pragma once
// The quads that draw one canvas, in canvas units, in drawing order (later quads on top). The
// interface fills it every frame and hands it to the renderer; the buffer keeps its capacity,
// so steady frames do not allocate.
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace engine {

class Font;
class Texture2D;

class UIDrawList {
public:
    struct Quad {
        Rect rect;
        Rect uv;  // texture coordinates, (0, 0) at the texture's bottom-left
        Color color;
        const Texture2D* texture = nullptr;  // null: plain colour
    };

    explicit UIDrawList(Font& font) : _font(&font) {}

    /// Where text glyphs come from.
    Font& GetFont() const { return *_font; }

    void Clear() { _quads.clear(); }
    void Add(const Rect& rect, const Rect& uv, const Color& color, const Texture2D* texture) {
        _quads.push_back({rect, uv, color, texture});
    }
    const std::vector<Quad>& Quads() const { return _quads; }

private:
    Font* _font;
    std::vector<Quad> _quads;
};

}  // namespace engine
