/*
 * Holds one sound's samples and decodes them lazily: the getters first call LoadAudioData, which
 * reads and decodes the file once and passes the result to SetSamples. SetSamples, which Create
 * also uses for samples made in code, stores the original format and resamples to MixFrequency.
 * The cached members are mutable and nothing here locks, so a clip's first use must not happen on
 * two threads at once.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetFile.h"
#include "engine/audio/WavDecoder.h"
#include "engine/log/Log.h"

#include <cmath>
#include <span>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::filesystem::path file) : _file(std::move(file)) {}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<float> samples) {
    if (channels != 1 && channels != 2) throw std::invalid_argument("an audio clip has one or two channels");
    if (frequency <= 0) throw std::invalid_argument("an audio clip needs a positive frequency");
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->SetSamples(channels, frequency, std::move(samples));
    return clip;
}

float AudioClip::Length() const {
    LoadAudioData();
    return static_cast<float>(_samples) / static_cast<float>(_frequency);
}

int AudioClip::Samples() const {
    LoadAudioData();
    return _samples;
}

int AudioClip::Channels() const {
    LoadAudioData();
    return _channels;
}

int AudioClip::Frequency() const {
    LoadAudioData();
    return _frequency;
}

const std::vector<float>& AudioClip::MixData() const {
    LoadAudioData();
    return _mixData;
}

int AudioClip::MixFrames() const { return static_cast<int>(MixData().size()) / _channels; }

// Looks at the header without touching the cached samples or marking the clip as loaded. An error
// from exists() counts as a missing file.
std::string AudioClip::HeaderProblem() const {
    std::error_code error;
    if (_file.empty() || !std::filesystem::exists(_file, error)) return "";
    try {
        std::string bytes = AssetFile::Read(_file, MaxFileBytes);
        WavDecoder::ReadHeader(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    } catch (const std::runtime_error& problem) {  // WavError is one
        return problem.what();
    }
    return "";
}

bool AudioClip::LoadAudioData() const {
    if (_loaded) return !_mixData.empty();
    // Set before the attempt, so a clip that fails logs its error once and is not read again. It
    // then keeps the defaults of one channel, MixFrequency and zero samples, which give a length
    // of 0.
    _loaded = true;
    if (_file.empty()) return false;
    std::string bytes;
    try {
        bytes = AssetFile::Read(_file, MaxFileBytes);
    } catch (const std::runtime_error& error) {
        LogError("AudioClip {}: {}; the clip plays silence", _file.string(), error.what());
        return false;
    }
    try {
        WavData wav = WavDecoder::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        SetSamples(wav.channels, wav.frequency, std::move(wav.samples));
    } catch (const WavError& error) {
        LogError("AudioClip {}: {}; the clip plays silence", _file.string(), error.what());
        return false;
    }
    return !_mixData.empty();
}

void AudioClip::SetSamples(int channels, int frequency, std::vector<float> samples) const {
    _loaded = true;
    _channels = channels;
    _frequency = frequency;
    _samples = static_cast<int>(samples.size()) / channels;
    if (frequency == MixFrequency) {
        _mixData = std::move(samples);
        return;
    }
    // Linear interpolation is enough for the game's effects, which carry little above 10 kHz.
    double step = static_cast<double>(frequency) / MixFrequency;
    // For 1000 frames at 22050 Hz, step is 0.5 and 2000 frames come out. Rounding adds at most
    // half an output frame, so the last position is at most _samples - step / 2 and `first` stays
    // inside the clip.
    auto frames = static_cast<size_t>(std::llround(_samples / step));
    _mixData.assign(frames * static_cast<size_t>(channels), 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        double position = static_cast<double>(i) * step;
        auto first = static_cast<size_t>(position);
        // The last source frame has no successor and blends with itself. In the example above,
        // output frame 3 sits at position 1.5, halfway between source frames 1 and 2.
        size_t next = first + 1 < static_cast<size_t>(_samples) ? first + 1 : first;
        auto fraction = static_cast<float>(position - static_cast<double>(first));
        for (int c = 0; c < channels; ++c) {
            float a = samples[first * channels + c];
            float b = samples[next * channels + c];
            _mixData[i * channels + c] = a + (b - a) * fraction;
        }
    }
}

}  // namespace engine
