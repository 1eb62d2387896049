/*
 * Parses a WAV file in two stages. ReadHeader walks the chunks, keeps the format fields and the
 * place of the samples, and throws WavError on whatever cannot be played; Decode runs it first and
 * then relies on its bounds to size the output and read the samples without further checks.
 */
#include "engine/audio/WavDecoder.h"

#include <fmt/format.h>

#include <cstring>
#include <string_view>

namespace engine {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
    // Each byte is widened before its shift, so a high top byte never lands in the sign bit of an
    // int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
bool IsTag(const uint8_t* p, std::string_view tag) { return std::memcmp(p, tag.data(), 4) == 0; }

}  // namespace

WavHeader WavDecoder::ReadHeader(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE"))
        throw WavError("not a RIFF/WAVE file");

    WavHeader header;
    int bitsPerSample = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    bool haveData = false;
    size_t dataSize = 0;
    size_t offset = 12;
    // A chunk's tag and size take 8 bytes; fewer left over at the end are ignored.
    while (offset + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + offset;
        size_t size = ReadU32(chunk + 4);
        size_t available = bytes.size() - offset - 8;
        if (IsTag(chunk, "fmt ")) {
            if (size < 16 || size > available) throw WavError("truncated format chunk");
            uint16_t format = ReadU16(chunk + 8);
            // An extensible header keeps the real format 24 bytes into the chunk body, which is
            // present only when the body has at least 40 bytes.
            if (format == FormatExtensible && size >= 40) format = ReadU16(chunk + 8 + 24);  // the sub-format's tag
            if (format != FormatPcm) throw WavError(fmt::format("unsupported sample format {} (only integer PCM)", format));
            header.channels = ReadU16(chunk + 10);
            rate = ReadU32(chunk + 12);
            bitsPerSample = ReadU16(chunk + 22);
            haveFormat = true;
        } else if (IsTag(chunk, "data")) {
            haveData = true;
            header.dataOffset = offset + 8;
            // Writers that stream sometimes leave the size open; take what the file holds.
            dataSize = size > available ? available : size;
        }
        // A body of 5 bytes moves on by 8 + 5 + 1 = 14. A data size larger than the file puts the
        // offset past the end, which ends the loop.
        offset += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    // Checked after the walk, so the format and data chunks may come in either order.
    if (!haveFormat) throw WavError("no format chunk");
    if (!haveData) throw WavError("no data chunk");
    if (bitsPerSample != 16) throw WavError(fmt::format("unsupported {}-bit samples (only 16-bit)", bitsPerSample));
    if (header.channels != 1 && header.channels != 2)
        throw WavError(fmt::format("unsupported channel count {} (mono or stereo only)", header.channels));
    if (rate < static_cast<uint32_t>(MinFrequency) || rate > static_cast<uint32_t>(MaxFrequency))
        throw WavError(fmt::format("unsupported sample rate {} Hz ({} to {} Hz)", rate, MinFrequency, MaxFrequency));
    header.frequency = static_cast<int>(rate);

    // A sample is 2 bytes, so 10 bytes of stereo give 10 / 4 = 2 frames and the incomplete last
    // one is dropped.
    header.frames = dataSize / (2 * static_cast<size_t>(header.channels));
    if (header.frames > static_cast<size_t>(MaxSeconds) * static_cast<size_t>(header.frequency))
        throw WavError(fmt::format("the clip is {} s long, longer than the limit of {} s",
                                   header.frames / static_cast<size_t>(header.frequency), MaxSeconds));
    return header;
}

WavData WavDecoder::Decode(std::span<const uint8_t> bytes) {
    const WavHeader header = ReadHeader(bytes);
    WavData wav;
    wav.channels = header.channels;
    wav.frequency = header.frequency;
    wav.samples.resize(header.frames * static_cast<size_t>(header.channels));
    const uint8_t* data = bytes.data() + header.dataOffset;
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = static_cast<float>(static_cast<int16_t>(ReadU16(data + 2 * i))) / 32768.0f;
    return wav;
}

}  // namespace engine
