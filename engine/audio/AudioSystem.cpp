/*
 * Owns the mixer and decides who drives it: the device if one opened, otherwise PollInput, which
 * mixes into a scratch buffer on the frame clock. NotePlayed records sounds only in that silent
 * case.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace engine {
namespace {
// Frames the silent mixer mixes at a time.
constexpr int SilentChunkFrames = 1024;
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : _engine(engine) {
    if (!engine.Settings().headless) {
        std::string error;
        _device = AudioDevice::Open(_mixer, error);
        if (!_device) LogWarning("Audio: no sound device ({}); the game goes on without sound", error);
    }
    if (!_device) _silentBuffer.resize(static_cast<size_t>(SilentChunkFrames) * AudioMixer::OutputChannels);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::NotePlayed(const AudioClip& clip, AudioSource& source, float volume, bool oneShot, bool loop) {
    if (!IsSilent()) return;
    _played.Add(clip.Path().empty() ? clip.Name() : clip.Path(), &source, volume, _engine.GetClock().GameTime(), oneShot, loop);
}

void AudioSystem::SceneLoaded(Scene& /*scene*/) {
    _engine.Assets().ForEachLoaded([](Asset& asset) {
        if (auto* clip = dynamic_cast<AudioClip*>(&asset)) clip->LoadAudioData();
    });
}

void AudioSystem::PollInput() {
    // With a device its callback mixes, and mixing here as well would advance the voices twice.
    if (!IsSilent()) return;
    // Sound runs on real time: the time scale does not slow it.
    _silentFrames += _engine.GetClock().UnscaledDeltaTime() * static_cast<double>(AudioClip::MixFrequency);
    // The small addition lets a total that rounding left at 799.9999999 count as 800 frames; the
    // max below then stops the remainder going negative.
    auto frames = static_cast<int>(_silentFrames + 1e-6);
    _silentFrames = std::max(0.0, _silentFrames - frames);
    // The buffer holds 1024 frames, so 2500 are mixed as 1024, 1024 and 452.
    while (frames > 0) {
        int chunk = std::min(frames, SilentChunkFrames);
        _mixer.Mix(_silentBuffer.data(), chunk);
        frames -= chunk;
    }
}

}  // namespace engine
