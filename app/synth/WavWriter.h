#pragma once
// Writes a signal as a 16-bit PCM mono WAV file, atomically: other builds sharing the assets
// folder never read a half-written clip.
#include <filesystem>

namespace synth {

class Signal;

class WavWriter {
public:
    /// False when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const Signal& signal);
};

}  // namespace synth
