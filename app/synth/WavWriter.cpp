/*
 * Assembles the complete WAV image in memory, low byte first, then writes it to a temporary file
 * beside the target and renames that into place, so a reader sees the former file or the finished
 * one.
 */
#include "app/synth/WavWriter.h"

#include "app/synth/Signal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace synth {
namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WavWriter::Write(const std::filesystem::path& file, const Signal& signal) {
    const auto dataBytes = static_cast<uint32_t>(signal.Size() * 2);
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The size counts what follows this field: the 44 header bytes less the first 8, plus the
    // samples.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // integer PCM
    PutU16(bytes, 1);  // mono
    PutU32(bytes, Signal::Rate);
    PutU32(bytes, Signal::Rate * 2);
    PutU16(bytes, 2);
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float sample : signal.Samples()) {
        // Clamping comes first because a value beyond 16 bits would wrap round in the casts; 1.0
        // becomes 32767 and -1.0 becomes -32767.
        long value = std::lround(std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0);
        PutU16(bytes, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(value))));
    }

    std::filesystem::path temporary = file;
    // The process id keeps concurrent runs from sharing a temporary file.
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write also shows here, since flush returns the stream with its error
        // state.
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace synth
