/*
 * Turns a string into textured quads in three stages: Decode makes code points, Layout gives each
 * one a pen position and splits them into lines, and Populate aligns those lines in the box and
 * adds a quad per visible glyph. Layout and alignment work in raster pixels; Populate and
 * PreferredSize convert to canvas units at the end. Both share one cached layout, so measuring at
 * another size or width than the one drawn makes the next draw lay out again. BlockHeight reads
 * the lines Layout left and must run after it.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;

/// UTF-8 to code points; a malformed sequence becomes one replacement character.
void Decode(const std::string& text, std::vector<char32_t>& out) {
    out.clear();
    size_t i = 0, n = text.size();
    while (i < n) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        // The second test catches a sequence cut off by the end of the string, before the loop
        // below would read past it. Only one byte is skipped, so decoding resumes at the very next
        // byte.
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= n)) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. For E2 82 AC the code goes 0x2, 0x82, 0x20AC.
        char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = code << 6 | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
}

}  // namespace

void Text::Register(TypeRegistry& types) {
    types.Enum<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                {"UpperCenter", TextAlignment::UpperCenter},
                                                {"UpperRight", TextAlignment::UpperRight},
                                                {"MiddleLeft", TextAlignment::MiddleLeft},
                                                {"MiddleCenter", TextAlignment::MiddleCenter},
                                                {"MiddleRight", TextAlignment::MiddleRight},
                                                {"LowerLeft", TextAlignment::LowerLeft},
                                                {"LowerCenter", TextAlignment::LowerCenter},
                                                {"LowerRight", TextAlignment::LowerRight}});
    // Content is bound to _content itself, without SetText. That needs no invalidation, because
    // Layout compares the whole string with the one it last laid out.
    types.Component<Text>("Text")
        .Base<Graphic>()
        .Field("Content", &Text::_content)
        .Field("FontSize", &Text::FontSize)
        .Field("TextColor", &Text::TextColor)
        .Field("Alignment", &Text::Alignment)
        .Field("WordWrap", &Text::WordWrap);
}

void Text::Layout(Font& font, int pixelSize, float maxWidth) {
    // The unwrapped case passes infinity as maxWidth, which compares equal to itself, so it hits
    // the cache too.
    if (_layoutValid && _laidOut == _content && _laidOutSize == pixelSize && _laidOutWidth == maxWidth) return;
    _laidOut = _content;
    _laidOutSize = pixelSize;
    _laidOutWidth = maxWidth;
    _layoutValid = true;
    Decode(_content, _characters);
    size_t count = _characters.size();
    _penX.resize(count);
    _lines.clear();

    constexpr size_t None = std::numeric_limits<size_t>::max();
    size_t lineStart = 0, lastSpace = None;
    float width = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < count; ++i) {
        char32_t character = _characters[i];
        if (character == '\n') {
            _penX[i] = width;
            // The newline is left out of the range. Kerning and the remembered space are reset, as
            // neither may reach across a line.
            _lines.push_back({lineStart, i, width});
            lineStart = i + 1;
            lastSpace = None;
            width = 0;
            previous = 0;
            continue;
        }
        const Font::Glyph& glyph = font.GetGlyph(pixelSize, character);
        float kerning = previous ? font.Kerning(pixelSize, previous, character) : 0.0f;
        // A space never causes a break, so spaces may run past the edge. A word with no space
        // before it on its line is not split either and overflows maxWidth.
        if (character != ' ' && lastSpace != None && width + kerning + glyph.advance > maxWidth) {
            // Break at the last space: this line ends before it, the next starts after it.
            _lines.push_back({lineStart, lastSpace, _penX[lastSpace]});
            lineStart = lastSpace + 1;
            lastSpace = None;
            // The overflowing character directly follows the space, so it opens the new line at 0
            // and loses its kerning with that space.
            if (lineStart == i) {
                width = 0;
                kerning = 0;
            } else {
                // Part of the word is already placed and moves to the new line. With advances of
                // 10, no kerning and maxWidth 45, "aa bb" overflows at the last b: the first b
                // shifts from 30 to 0, width drops from 40 to 10, and the last b goes to 10.
                float shift = _penX[lineStart];
                for (size_t k = lineStart; k < i; ++k) _penX[k] -= shift;
                width -= shift;
            }
        }
        if (character == ' ') lastSpace = i;
        _penX[i] = width + kerning;
        width = _penX[i] + glyph.advance;
        previous = character;
    }
    // Added even when no characters remain after a newline, so _lines is never empty after Layout
    // and BlockHeight's size() - 1 cannot wrap around.
    _lines.push_back({lineStart, count, width});
}

float Text::BlockHeight(Font& font, int pixelSize) const {
    Font::LineMetrics metrics = font.Metrics(pixelSize);
    // Baselines are lineSkip apart, and descent counts as negative below the baseline: three lines
    // with lineSkip 40, ascent 30 and descent -10 are 80 + 30 + 10 = 120 high.
    return static_cast<float>(_lines.size() - 1) * metrics.lineSkip + metrics.ascent - metrics.descent;
}

Vector2 Text::PreferredSize() {
    UISystem* ui = UISystem::Find();
    if (!ui || _content.empty() || !ui->GetFont().Available()) return {};
    Font& font = ui->GetFont();
    int pixelSize = Font::ClampPixelSize(FontSize);
    Layout(font, pixelSize, std::numeric_limits<float>::infinity());
    float widest = 0;
    for (const Line& line : _lines) widest = std::max(widest, line.width);
    // Undoes the difference between the requested and the raster size: a FontSize of 36 rasterised
    // at 18 makes each raster pixel 2 units.
    float unitsPerPixel = FontSize / static_cast<float>(pixelSize);
    return Vector2(widest, BlockHeight(font, pixelSize)) * unitsPerPixel;
}

void Text::PrepareFor(const std::string& content) {
    UISystem* ui = UISystem::Find();
    if (!ui || !ui->GetFont().Available()) return;
    Font& font = ui->GetFont();
    const auto* rect = GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    const float drawScale = canvas && canvas->IsScreenSpace() ? canvas->ScaleFactor() : 1.0f;
    // The characters are decoded into the layout's own buffer: the next layout starts afresh.
    _layoutValid = false;
    Decode(content, _characters);
    // The first size is the one PreferredSize measures with, the second the one Populate draws
    // with on a screen-space canvas. The results are dropped; the calls walk the same glyphs and
    // kerning pairs as Layout.
    for (int pixelSize : {Font::ClampPixelSize(FontSize), Font::ClampPixelSize(FontSize * drawScale)}) {
        font.Metrics(pixelSize);
        char32_t previous = 0;
        for (char32_t character : _characters) {
            if (character == '\n') {
                previous = 0;
                continue;
            }
            font.GetGlyph(pixelSize, character);
            if (previous) font.Kerning(pixelSize, previous, character);
            previous = character;
        }
    }
    _laidOut.reserve(content.size());
    _penX.reserve(_characters.size());
    // In the worst case every character is a newline, which gives one line more than there are
    // characters.
    _lines.reserve(_characters.size() + 1);
}

void Text::Populate(UIDrawList& list, const RectTransform::Placement& placement, float alpha, float pixelsPerUnit) {
    Color color = TextColor * _tint;
    color.a *= alpha;
    Font& font = list.GetFont();
    if (_content.empty() || color.a <= 0 || FontSize <= 0 || !font.Available()) return;
    int pixelSize = Font::ClampPixelSize(FontSize * pixelsPerUnit);
    float unitsPerPixel = FontSize / static_cast<float>(pixelSize);
    const Rect& box = placement.rect;
    // The box is brought into raster pixels to match the pen positions: 200 units at 2 units per
    // pixel are 100 pixels.
    float boxWidth = box.width / unitsPerPixel, boxHeight = box.height / unitsPerPixel;
    Layout(font, pixelSize, WordWrap && boxWidth > 0 ? boxWidth : std::numeric_limits<float>::infinity());

    Font::LineMetrics metrics = font.Metrics(pixelSize);
    float block = BlockHeight(font, pixelSize);
    // Relies on TextAlignment being declared row by row, three to a row: MiddleRight is 5, so row
    // 1 and column 2. Reordering the enum breaks this.
    int row = static_cast<int>(Alignment) / 3, column = static_cast<int>(Alignment) % 3;
    // Measured up from the box's bottom. With boxHeight 100, block 40 and ascent 30 the first
    // baseline is at 70 for upper, 40 for middle and 10 for lower.
    float firstBaseline = row == 0 ? boxHeight - metrics.ascent : row == 1 ? (boxHeight + block) * 0.5f - metrics.ascent : block - metrics.ascent;
    for (size_t l = 0; l < _lines.size(); ++l) {
        const Line& line = _lines[l];
        float start = column == 0 ? 0 : column == 1 ? (boxWidth - line.width) * 0.5f : boxWidth - line.width;
        // Whole raster pixels keep glyphs sharp when the box itself sits on the pixel grid.
        start = std::round(start);
        float baseline = std::round(firstBaseline - static_cast<float>(l) * metrics.lineSkip);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Font::Glyph& glyph = font.GetGlyph(pixelSize, _characters[i]);
            if (!glyph.region.texture) continue;
            Rect quad(box.x + (start + _penX[i] + glyph.ink.x) * unitsPerPixel, box.y + (baseline + glyph.ink.y) * unitsPerPixel,
                      glyph.ink.width * unitsPerPixel, glyph.ink.height * unitsPerPixel);
            list.Add(placement.ToCanvas(quad), glyph.region.uv, color, glyph.region.texture);
        }
    }
}

}  // namespace engine
