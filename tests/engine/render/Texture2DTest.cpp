/*
 * Saves one good PNG to a temporary folder next to damaged copies of it, then loads each path into
 * the same texture. The good file gives the texture its size; each refusal after it must produce
 * its exact message and leave that size unchanged.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes the highest byte first, as PNG stores its numbers: 10000 (0x2710) becomes 00 00 27 10.
// The caller must leave four bytes from `at`, since nothing is resized.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

TEST(Texture2D, AnImageIsCheckedBeforeItsPixelsAreDecoded) {
    fs::path folder = fs::temp_directory_path() / ("siegeball-texture-" + std::to_string(::getpid()));
    fs::create_directories(folder / "folder.png");
    std::vector<uint8_t> png = Texture2D(2, 3, Color::White()).EncodeToPNG();
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before any load.
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("small.png", png);
    // The header of a PNG: its width and height follow the signature and the IHDR chunk's tag.
    std::vector<uint8_t> huge = png;
    PutBigEndian(huge, 16, 10000);
    PutBigEndian(huge, 20, 9000);
    write("huge.png", huge);
    // The first chunk after IHDR (8 + 25 bytes in) declaring 2 GiB: the decoder would allocate it.
    std::vector<uint8_t> longChunk = png;
    // IHDR takes 4 length, 4 tag, 13 data and 4 checksum bytes, so the next chunk's length field
    // starts at 8 + 25 = 33.
    PutBigEndian(longChunk, 33, 0x7fffffff);
    write("long-chunk.png", longChunk);

    Texture2D texture;
    std::string error;
    EXPECT_TRUE(texture.LoadImage(folder / "small.png", &error)) << error;
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 3);
    struct Case {
        const char* file;
        std::string message;
    };
    const Case cases[] = {
        {"huge.png", "the image is 10000 x 9000 pixels, beyond the limit of 8192 x 8192"},
        {"long-chunk.png", "the PNG chunk at byte 33 declares 2147483647 bytes, more than the file holds"},
        {"folder.png", "it is a folder, not a regular file"},
        {"missing.png", "file not found"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(texture.LoadImage(folder / c.file, &error)) << c.file;
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(texture.Width(), 2) << "a refused image leaves the texture as it was";
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
