#pragma once
// The interface's typeface, DejaVu Sans from the system's font folders, through SDL_ttf. Glyphs
// are rasterised once per (pixel size, character) into a shared glyph atlas and kept, so
// steady frames neither rasterise nor allocate. Works without a window: measuring text needs
// no video. When no font file is found, texts measure as empty and draw nothing (logged once).
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

class Font {
public:
    static constexpr std::string_view DefaultFile = "DejaVuSans.ttf";
    /// Rasterised sizes are kept within these bounds (pixels per em).
    static constexpr int MinPixelSize = 4;
    static constexpr int MaxPixelSize = 256;

    struct Glyph {
        float advance = 0;
        /// The drawn pixels, x from the pen position and y upwards from the baseline; empty
        /// for blanks.
        Rect ink;
        GlyphAtlas::Region region;
    };
    struct LineMetrics {
        float ascent = 0;   // above the baseline
        float descent = 0;  // below it, negative
        float lineSkip = 0;  // from one baseline to the next
    };

    /// The default typeface, looked up when first needed.
    Font() = default;
    explicit Font(std::filesystem::path file) : _file(std::move(file)), _searched(true) {}
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// A font file by name under the usual font folders (the user's, then the system's), or
    /// an empty path.
    static std::filesystem::path FindSystemFont(std::string_view fileName);

    /// Whether glyphs can be made (the file was found and opens).
    bool Available();

    static int ClampPixelSize(float pixelSize);
    /// `pixelSize` must be within MinPixelSize..MaxPixelSize (see ClampPixelSize).
    const Glyph& GetGlyph(int pixelSize, char32_t character);
    LineMetrics Metrics(int pixelSize);
    float Kerning(int pixelSize, char32_t left, char32_t right);

    const GlyphAtlas& Atlas() const { return _atlas; }
    /// Glyphs made so far, over all sizes.
    size_t GlyphCount() const { return _glyphs.size(); }

private:
    _TTF_Font* Face(int pixelSize);
    Glyph Rasterise(_TTF_Font* face, char32_t character);

    std::filesystem::path _file;
    bool _searched = false;
    bool _started = false;  // TTF_Init succeeded
    bool _failed = false;   // no file, or it does not open: reported once
    std::unordered_map<int, _TTF_Font*> _faces;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    GlyphAtlas _atlas;
    std::vector<uint8_t> _coverage;  // scratch for one glyph's bitmap
};

}  // namespace engine
