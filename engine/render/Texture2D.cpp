/*
 * Keeps an image as RGBA bytes with the top row first, while pixel coordinates count from the
 * bottom, so the accessors flip y. SetPixel and Fill change the bytes alone, and the caller
 * follows them with Apply; SetPixels raises the version itself. Loading runs a series of checks
 * and reaches SetPixels only after a successful decode, which is why a failure leaves the old
 * image in place.
 */
#include "engine/render/Texture2D.h"

#include "engine/assets/AssetFile.h"

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {
// Adding 0.5 before the cut to an integer rounds to the nearest: 0.5 becomes 127.5 + 0.5 = 128,
// and 1 becomes 255.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

/// Why a PNG's chunk list does not fit in its file ("" when it does, or when the bytes are not a
/// PNG). The decoder sizes its buffer from a chunk's declared length before reading the chunk, so
/// a few bytes declaring a chunk of 2 GiB would make it allocate that much first.
std::string PngChunkProblem(std::string_view bytes) {
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.starts_with(signature)) return "";
    auto readLength = [&bytes](size_t at) {
        uint32_t length = 0;
        for (size_t i = 0; i < 4; ++i) length = (length << 8) | static_cast<uint8_t>(bytes[at + i]);
        return length;
    };
    size_t at = signature.size();
    while (at + 8 <= bytes.size()) {
        uint32_t length = readLength(at);
        std::string_view type = bytes.substr(at + 4, 4);
        // The loop condition guarantees at + 8 <= size, so this unsigned subtraction cannot wrap
        // round. Adding length to at instead could overflow where size_t has 32 bits.
        if (length > bytes.size() - at - 8)
            return fmt::format("the PNG chunk at byte {} declares {} bytes, more than the file holds", at, length);
        if (type == "IEND") return "";
        // A first chunk at byte 8 with 13 bytes of data puts the next one at 8 + 12 + 13 = 33.
        at += 12 + static_cast<size_t>(length);  // length, type, data, checksum
    }
    return "";  // cut short: the decoder reports the missing end itself
}

}  // namespace

Texture2D::Texture2D(int width, int height, Color fill) : _width(width), _height(height) {
    _pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    Fill(fill);
}

// Points outside the image are ignored, unlike in GetPixel, which clamps them to the nearest edge
// pixel.
void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // In a 4 x 3 image, (1, 0) lies in stored row 3 - 1 - 0 = 2, so its bytes start at (2 * 4 + 1)
    // * 4 = 36. The casts make the product size_t, out of reach of int overflow.
    size_t index = (static_cast<size_t>(_height - 1 - y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    _pixels[index] = ToByte(color.r);
    _pixels[index + 1] = ToByte(color.g);
    _pixels[index + 2] = ToByte(color.b);
    _pixels[index + 3] = ToByte(color.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    size_t index = (static_cast<size_t>(_height - 1 - y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return Color(_pixels[index] / 255.0f, _pixels[index + 1] / 255.0f, _pixels[index + 2] / 255.0f, _pixels[index + 3] / 255.0f);
}

void Texture2D::Fill(const Color& color) {
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = ToByte(color.r);
        _pixels[i + 1] = ToByte(color.g);
        _pixels[i + 2] = ToByte(color.b);
        _pixels[i + 3] = ToByte(color.a);
    }
}

// The vector must hold width * height * 4 bytes, as the pixel accessors and the PNG encoder work
// out their offsets from the two sizes.
void Texture2D::SetPixels(int width, int height, std::vector<uint8_t> rgbaTopDown) {
    _width = width;
    _height = height;
    _pixels = std::move(rgbaTopDown);
    Apply();
}

bool Texture2D::LoadImage(const std::filesystem::path& file, std::string* error) {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    std::string bytes;
    try {
        bytes = AssetFile::Read(file, MaxFileBytes);
    } catch (const std::runtime_error& readError) {
        return fail(readError.what());
    }
    const auto* encoded = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The header's size and the chunks' lengths are checked before the pixels are decoded: a few
    // bytes can ask for gigabytes.
    if (std::string problem = PngChunkProblem(bytes); !problem.empty()) return fail(problem);
    // Reads the size from the header without decoding. The limit that follows keeps the decoded
    // image to 8192 * 8192 * 4 bytes, which is 256 MiB.
    if (!stbi_info_from_memory(encoded, length, &width, &height, &channels))
        return fail(stbi_failure_reason() ? stbi_failure_reason() : "unreadable image");
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
        return fail(fmt::format("the image is {} x {} pixels, beyond the limit of {} x {}", width, height, MaxSide, MaxSide));
    // The final 4 asks for RGBA whatever the file holds; channels still receives the file's own
    // count, so it must not be used to size the copy.
    stbi_uc* data = stbi_load_from_memory(encoded, length, &width, &height, &channels, 4);
    if (!data) return fail(stbi_failure_reason() ? stbi_failure_reason() : "unreadable image");
    SetPixels(width, height, std::vector<uint8_t>(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4));
    stbi_image_free(data);
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> png;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the output
    // vector through context. It appends, since the data may come in several pieces.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        auto* bytes = static_cast<uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    stbi_write_png_to_func(append, &png, _width, _height, 4, _pixels.data(), _width * 4);
    return png;
}

bool Texture2D::WritePNG(const std::filesystem::path& file) const {
    std::vector<uint8_t> png = EncodeToPNG();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

}  // namespace engine
