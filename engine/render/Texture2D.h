#pragma once
// An RGBA image: loaded from a PNG (or any format stb_image reads) under the assets folder, or
// made in code with SetPixel and Apply. Apply marks the pixels for upload before the next draw.
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Texture2D : public Asset {
public:
    /// Image files are refused beyond these, before their pixels are decoded.
    static constexpr int MaxSide = 8192;
    static constexpr std::uintmax_t MaxFileBytes = 64u << 20;

    Texture2D() = default;
    Texture2D(int width, int height, Color fill = Color::Clear());

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// (0, 0) is the bottom-left pixel.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& color);
    /// Marks the pixels as changed; the renderer uploads them before it next draws the texture.
    void Apply() { ++_version; }
    uint64_t Version() const { return _version; }
    /// Rows from the top, RGBA8.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    void SetPixels(int width, int height, std::vector<uint8_t> rgbaTopDown);
    /// Linear filtering (smooth) or nearest (crisp pixels).
    bool Smooth() const { return _smooth; }
    void SetSmooth(bool smooth) { _smooth = smooth; }

    /// Decodes an image file (a regular file within the limits above); false (and the texture
    /// unchanged) when it cannot, with the reason in `error`.
    bool LoadImage(const std::filesystem::path& file, std::string* error = nullptr);
    /// The image as a PNG file's bytes.
    std::vector<uint8_t> EncodeToPNG() const;
    bool WritePNG(const std::filesystem::path& file) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
    bool _smooth = true;
};

}  // namespace engine
