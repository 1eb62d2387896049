/*
 * Finds one font file on the system, opens it once per pixel size and rasterises glyphs into the
 * atlas when they are first asked for. GetGlyph, Metrics and Kerning all go through Face, which
 * calls Available to search for the file and start SDL_ttf on first need. A failure there is
 * remembered in _failed: no further face is opened, while sizes already open keep working.
 */
#include "engine/ui/Font.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The order is the search order: the user's own folders come before the system's. Unset or empty
// variables add no folder.
std::vector<fs::path> FontFolders() {
    std::vector<fs::path> folders;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) folders.emplace_back(fs::path(data) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(fs::path(home) / ".local/share/fonts");
        folders.emplace_back(fs::path(home) / ".fonts");
    }
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

}  // namespace

fs::path Font::FindSystemFont(std::string_view fileName) {
    std::error_code error;
    // Debian's fonts-dejavu-core puts it here; look there before walking whole folders.
    fs::path usual = fs::path("/usr/share/fonts/truetype/dejavu") / fileName;
    if (fs::is_regular_file(usual, error)) return usual;
    for (const fs::path& folder : FontFolders()) {
        if (!fs::is_directory(folder, error)) continue;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
        // An error ends the walk of this folder only, and the search goes on with the next one.
        for (; !error && it != end; it.increment(error))
            if (it->path().filename() == fileName && it->is_regular_file(error)) return it->path();
    }
    return {};
}

// Faces must be closed before TTF_Quit, which is called only if this font's own TTF_Init
// succeeded.
Font::~Font() {
    for (auto& [size, face] : _faces) TTF_CloseFont(face);
    if (_started) TTF_Quit();
}

// The search and the start are each tried once. _failed is set along with each warning, so texts
// asking again every frame do not repeat it.
bool Font::Available() {
    if (_failed) return false;
    if (!_searched) {
        _searched = true;
        _file = FindSystemFont(DefaultFile);
    }
    if (_file.empty()) {
        _failed = true;
        LogWarning("No font file {} found: texts are not drawn", DefaultFile);
        return false;
    }
    if (!_started) {
        if (TTF_Init() != 0) {
            _failed = true;
            LogWarning("The font library does not start: {}", TTF_GetError());
            return false;
        }
        _started = true;
    }
    return true;
}

int Font::ClampPixelSize(float pixelSize) {
    // Whole sizes let nearby requests share a face: 23.6 and 24.3 both become 24 if that is within
    // the limits.
    return std::clamp(static_cast<int>(std::lround(pixelSize)), MinPixelSize, MaxPixelSize);
}

_TTF_Font* Font::Face(int pixelSize) {
    if (auto it = _faces.find(pixelSize); it != _faces.end()) return it->second;
    if (!Available()) return nullptr;
    TTF_Font* face = TTF_OpenFont(_file.string().c_str(), pixelSize);
    if (!face) {
        _failed = true;
        LogWarning("The font file {} does not open: {}", _file.string(), TTF_GetError());
        return nullptr;
    }
    return _faces[pixelSize] = face;
}

// Failure at any step returns what is known so far: without metrics a default glyph, without a
// surface one that still has its advance, so the pen moves on.
Font::Glyph Font::Rasterise(_TTF_Font* face, char32_t character) {
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, character, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    glyph.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, character, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    // Blended glyphs come as ARGB8888; RGBA32 is R, G, B, A in memory on every machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return glyph;
    // The surface is one line high with the baseline at the font's ascent below its top; the
    // pen starts left of column 0 by as much as the glyph reaches left of the pen.
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are pitch bytes apart, which may be more than width * 4. The glyph is drawn in white,
    // so the fourth byte, alpha, holds all of its coverage.
    auto alphaAt = [&](int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch) + static_cast<size_t>(x) * 4 + 3]; };
    // The bounds start inside out, so the first inked pixel replaces all four. For a blank such as
    // a space, right stays -1 and the glyph has neither ink nor region.
    int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alphaAt(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right >= 0) {
        int width = right - left + 1, height = bottom - top + 1;
        // The buffer is a member reused from glyph to glyph; its rows are packed without padding.
        _coverage.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                _coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = alphaAt(left + x, top + y);
        int penX = -std::min(minX, 0);
        int ascent = TTF_FontAscent(face);
        // Relative to the pen on the baseline, with y upwards. With ascent 20, a lowest inked row
        // of 19 gives y = 0 and row 24 gives -5; with minX = -2, ink in column 0 starts at x = -2.
        glyph.ink = Rect(static_cast<float>(left - penX), static_cast<float>(ascent - bottom - 1), static_cast<float>(width),
                         static_cast<float>(height));
        glyph.region = _atlas.Add(width, height, _coverage.data());
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

const Font::Glyph& Font::GetGlyph(int pixelSize, char32_t character) {
    // The size fills the upper 32 bits and the character the lower 32, so no two pairs share a
    // key.
    uint64_t key = static_cast<uint64_t>(pixelSize) << 32 | character;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    TTF_Font* face = Face(pixelSize);
    // The empty glyph is stored too when there is no face, so later requests end at the lookup
    // above.
    return _glyphs[key] = face ? Rasterise(face, character) : Glyph{};
}

Font::LineMetrics Font::Metrics(int pixelSize) {
    TTF_Font* face = Face(pixelSize);
    if (!face) return {};
    return {static_cast<float>(TTF_FontAscent(face)), static_cast<float>(TTF_FontDescent(face)), static_cast<float>(TTF_FontLineSkip(face))};
}

float Font::Kerning(int pixelSize, char32_t left, char32_t right) {
    TTF_Font* face = Face(pixelSize);
    return face ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, left, right)) : 0.0f;
}

}  // namespace engine
