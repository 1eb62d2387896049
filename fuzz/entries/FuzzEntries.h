#pragma once
// The entry of each fuzz target: reads one input as the game reads that kind of file. A refusal
// (AssetError, WavError, an image that does not load, a settings file moved aside) is the
// expected outcome for a bad input; a crash, a sanitizer report or any other exception is a
// finding. The fuzz targets and the regression test (tests/fixtures/fuzz/<name>/) call these.
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzzing {

using Bytes = std::span<const uint8_t>;

/// A scene file, loaded with the game's types and scene checks against the shipped prefabs.
void ReadScene(Bytes input);
/// A configuration data asset, the only file of the configuration folder, read by every kind.
void ReadConfiguration(Bytes input);
/// A settings file, loaded by the store; what the store then saves must load again.
void ReadSettings(Bytes input);
void ReadWav(Bytes input);
/// An image file, decoded as a texture.
void ReadTexture(Bytes input);
/// An animator controller file, through the asset loader of its extension.
void ReadController(Bytes input);
/// A heatmap record (SerializedLevelData); a record that is read writes out and reads back the same.
void ReadRecord(Bytes input);

struct Entry {
    std::string_view name;  // the target's name: fuzz_<name>, tests/fixtures/fuzz/<name>/
    void (*read)(Bytes input);
};

std::span<const Entry> Entries();

/// Ends the engine the entries keep between inputs, so that another can run (one at a time).
void EndEngine();

}  // namespace fuzzing
