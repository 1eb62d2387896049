#pragma once
// A label: a string drawn in the interface's font at FontSize reference pixels, aligned inside
// its rectangle (nine ways) and wrapped at spaces to the rectangle's width. Lines break at
// "\n". Glyphs are rasterised for the screen's real pixel size, so text stays crisp at any
// window size; the Transform's scale (a growing message) scales the drawn glyphs.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine {

class Font;
class TypeRegistry;

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    float FontSize = 36;
    Color TextColor = Color::White();
    TextAlignment Alignment = TextAlignment::UpperLeft;
    bool WordWrap = true;

    Text() { RaycastTarget = false; }

    static void Register(TypeRegistry& types);

    const std::string& GetText() const { return _content; }
    void SetText(std::string text) { _content = std::move(text); }

    /// The size the text needs unwrapped, in canvas units: the widest line by the height of
    /// all lines. Zero without a font.
    Vector2 PreferredSize();
    /// Rasterises the glyphs `content` needs at the present FontSize, for measuring and (on a
    /// screen-space canvas, at its present scale) for drawing, and makes room for its layout, so
    /// that showing it later takes nothing new: for texts a level shows during play.
    void PrepareFor(const std::string& content);

    void Populate(UIDrawList& list, const RectTransform::Placement& placement, float alpha, float pixelsPerUnit) override;

private:
    struct Line {
        size_t begin, end;  // characters [begin, end)
        float width;        // raster pixels
    };

    /// Lines and pen positions for the current content at a raster size, breaking lines wider
    /// than maxWidth (raster pixels) at spaces. Kept until something it depends on changes.
    void Layout(Font& font, int pixelSize, float maxWidth);
    /// Height of the block of lines, raster pixels.
    float BlockHeight(Font& font, int pixelSize) const;

    std::string _content;
    // The layout and what it was made from.
    std::string _laidOut;
    int _laidOutSize = 0;
    float _laidOutWidth = -1;
    bool _layoutValid = false;
    std::vector<char32_t> _characters;
    std::vector<float> _penX;  // per character, from its line's start
    std::vector<Line> _lines;
};

}  // namespace engine
