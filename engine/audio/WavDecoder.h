#pragma once
// Reads RIFF/WAVE files holding 16-bit integer PCM, mono or stereo (plain or extensible
// format headers), into interleaved float samples in -1..1.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace engine {

/// What a file's header says, once it has been found playable.
struct WavHeader {
    int channels = 0;
    int frequency = 0;
    /// Frames per channel the file holds.
    size_t frames = 0;
    /// Where the first sample starts in the file.
    size_t dataOffset = 0;
};

struct WavData {
    int channels = 0;
    int frequency = 0;
    /// Interleaved by channel; frames = samples.size() / channels.
    std::vector<float> samples;
};

class WavDecoder {
public:
    /// Sample rates outside these are refused: below, the conversion to the mix rate would
    /// multiply the samples without bound; above, no sound card plays them.
    static constexpr int MinFrequency = 8000;
    static constexpr int MaxFrequency = 192000;
    /// Longest clip, so that a header cannot ask for unbounded memory.
    static constexpr int MaxSeconds = 300;

    /// Throws WavError naming what is wrong with the bytes.
    static WavData Decode(std::span<const uint8_t> bytes);
    /// The checks of Decode (format, rate, channels, sample size, length) without reading a
    /// sample; throws WavError likewise.
    static WavHeader ReadHeader(std::span<const uint8_t> bytes);
};

class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
