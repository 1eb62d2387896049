#pragma once
// Builds WAV files byte by byte for the audio tests, independently of any writer in the project.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audio_fixture {

struct WavFormat {
    uint16_t format = 1;  // integer PCM
    uint16_t channels = 1;
    uint32_t frequency = 44100;
    uint16_t bits = 16;
};

inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

/// A RIFF/WAVE file: the format chunk, an odd-sized "LIST" chunk (padded, as readers must
/// skip), then the data chunk with `samples` (16-bit values, or raw bytes for other widths).
inline std::vector<uint8_t> WavBytes(const WavFormat& f, const std::vector<int16_t>& samples, bool withFormat = true,
                                     bool withData = true) {
    std::vector<uint8_t> body;
    PutTag(body, "WAVE");
    if (withFormat) {
        PutTag(body, "fmt ");
        PutU32(body, 16);
        PutU16(body, f.format);
        PutU16(body, f.channels);
        PutU32(body, f.frequency);
        PutU32(body, f.frequency * f.channels * f.bits / 8);
        PutU16(body, f.channels * f.bits / 8);
        PutU16(body, f.bits);
    }
    PutTag(body, "LIST");
    PutU32(body, 3);
    body.insert(body.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    if (withData) {
        PutTag(body, "data");
        PutU32(body, static_cast<uint32_t>(samples.size() * 2));
        for (int16_t s : samples) PutU16(body, static_cast<uint16_t>(s));
    }
    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    PutU32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace audio_fixture
