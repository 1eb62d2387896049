#pragma once
// A sound clip asset, named by its file path under the assets folder (a 16-bit PCM WAV file,
// mono or stereo, 8000 to 192000 Hz, at most five minutes; WavDecoder holds the limits). The asset
// loader checks the file's header, so a clip out of those limits is refused when it loads; the
// samples are decoded when a scene starts (AudioSystem::SceneLoaded) or, for a clip loaded later,
// when first used, and kept at the mixer's rate. A clip whose file is missing then logs one error
// naming the file and plays silence.
#include "engine/assets/Asset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public Asset {
public:
    /// The rate every clip is converted to for mixing.
    static constexpr int MixFrequency = 44100;
    /// Larger files are refused before they are read.
    static constexpr std::uintmax_t MaxFileBytes = 64u << 20;

    AudioClip() = default;
    /// A clip read from `file` on first use.
    explicit AudioClip(std::filesystem::path file);
    /// A clip made in code from interleaved samples in -1..1 (one or two channels).
    static std::unique_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> samples);

    /// Seconds.
    float Length() const;
    /// Frames per channel at the clip's own frequency.
    int Samples() const;
    int Channels() const;
    int Frequency() const;

    /// Why the file cannot be played, from its header ("" when it can be, or when nothing is at
    /// the path yet: a missing clip is reported when it is first used).
    std::string HeaderProblem() const;
    /// Decodes the file now if it has not been; false when the clip can only play silence.
    bool LoadAudioData() const;
    /// The samples at MixFrequency, interleaved by Channels(); empty for a clip that failed.
    const std::vector<float>& MixData() const;
    int MixFrames() const;

private:
    void SetSamples(int channels, int frequency, std::vector<float> samples) const;

    std::filesystem::path _file;
    // Decoded on the main thread, before a clip first reaches the mixer.
    mutable bool _loaded = false;
    mutable int _channels = 1;
    mutable int _frequency = MixFrequency;
    mutable int _samples = 0;
    mutable std::vector<float> _mixData;
};

}  // namespace engine
