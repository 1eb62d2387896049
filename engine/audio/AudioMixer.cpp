/*
 * Mixes the active voices into one stereo float stream. Callers open a channel, which holds
 * volume, pitch and pause state under an integer handle, and start voices on it; Mix sums the
 * voices and moves each one's position forward. _mutex guards the voices, channels and global
 * settings, as Mix runs on the audio thread. Voices point into a clip's samples and don't copy
 * them, so a clip must outlive its voices.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int voiceCapacity) : _voices(static_cast<size_t>(voiceCapacity)) {}

int AudioMixer::OpenChannel(float volume, float pitch) {
    std::lock_guard lock(_mutex);
    // Closed slots are reused before the list grows. The index is the handle, so handles stay
    // valid when the vector moves its elements.
    auto free = std::find_if(_channels.begin(), _channels.end(), [](const Channel& c) { return !c.open; });
    if (free == _channels.end()) free = _channels.insert(_channels.end(), Channel{});
    *free = Channel{volume, pitch, false, false, true};
    return static_cast<int>(free - _channels.begin());
}

void AudioMixer::CloseChannel(int channel) {
    std::lock_guard lock(_mutex);
    // The voices must end with the channel: its slot may be given out again, and they would then
    // play with the next owner's settings.
    for (Voice& voice : _voices)
        if (voice.channel == channel) voice.active = false;
    _channels[static_cast<size_t>(channel)].open = false;
}

void AudioMixer::SetVolume(int channel, float volume) {
    std::lock_guard lock(_mutex);
    _channels[static_cast<size_t>(channel)].volume = volume;
}

void AudioMixer::SetPitch(int channel, float pitch) {
    std::lock_guard lock(_mutex);
    _channels[static_cast<size_t>(channel)].pitch = pitch;
}

void AudioMixer::SetPaused(int channel, bool paused) {
    std::lock_guard lock(_mutex);
    _channels[static_cast<size_t>(channel)].paused = paused;
}

void AudioMixer::Play(int channel, const AudioClip& clip, bool loop) { StartVoice(channel, clip, loop, false, 1.0f); }

void AudioMixer::SetLoop(int channel, bool loop) {
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices)
        if (voice.active && voice.channel == channel && !voice.oneShot) voice.loop = loop;
}

void AudioMixer::PlayOneShot(int channel, const AudioClip& clip, float volumeScale) {
    StartVoice(channel, clip, false, true, volumeScale);
}

void AudioMixer::Stop(int channel) {
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices)
        if (voice.channel == channel) voice.active = false;
}

bool AudioMixer::IsPlaying(int channel) const {
    std::lock_guard lock(_mutex);
    // Voices of a paused channel keep their place, yet count as not playing. One-shots count like
    // the main clip, and the pause of the whole game is not looked at.
    if (_channels[static_cast<size_t>(channel)].paused) return false;
    return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.active && v.channel == channel; });
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::StartVoice(int channel, const AudioClip& clip, bool loop, bool oneShot, float volumeScale) {
    // Decoding happens here, on the caller's thread, never inside the mix.
    const std::vector<float>& data = clip.MixData();
    std::lock_guard lock(_mutex);
    // A channel has one main clip at a time, with one-shots beside it. The old clip stops even
    // when the new one turns out to be empty.
    if (!oneShot)
        for (Voice& voice : _voices)
            if (voice.active && voice.channel == channel && !voice.oneShot) voice.active = false;
    if (data.empty()) return;  // a clip that failed to load plays silence
    Voice* voice = FreeVoice();
    if (!voice) return;
    *voice = Voice{data.data(), clip.MixFrames(), clip.Channels(), 0.0, volumeScale, channel, ++_startCount, loop, oneShot, true};
}

// The caller holds _mutex. An idle voice is taken first, then the one-shot with the lowest start
// count: with one-shots 4 and 9 and a main clip 2, number 4 is replaced.
AudioMixer::Voice* AudioMixer::FreeVoice() {
    Voice* oldestOneShot = nullptr;
    for (Voice& voice : _voices) {
        if (!voice.active) return &voice;
        if (voice.oneShot && (!oldestOneShot || voice.started < oldestOneShot->started)) oldestOneShot = &voice;
    }
    return oldestOneShot;  // null when every voice is a source's own clip: the new sound is dropped
}

void AudioMixer::SetPlaysWhilePaused(int channel, bool plays) {
    std::lock_guard lock(_mutex);
    _channels[static_cast<size_t>(channel)].playsWhilePaused = plays;
}

void AudioMixer::SetGamePaused(bool paused, float playingVolume) {
    std::lock_guard lock(_mutex);
    _gamePaused = paused;
    _pausedVolume = std::clamp(playingVolume, 0.0f, 1.0f);
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * OutputChannels, 0.0f);
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        if (!voice.active) continue;
        const Channel& channel = _channels[static_cast<size_t>(voice.channel)];
        if (channel.paused || (_gamePaused && !channel.playsWhilePaused)) continue;
        float gain = _masterVolume * channel.volume * voice.volumeScale * (_gamePaused ? _pausedVolume : 1.0f);
        MixVoice(voice, channel, gain, out, frames);
    }
    // Clamped after the sum, as voices can add up beyond full scale: 0.8 + 0.7 gives 1.
    for (int i = 0; i < frames * OutputChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::MixVoice(Voice& voice, const Channel& channel, float gain, float* out, int frames) {
    // Clips are already at the output rate, so pitch alone is the step: at 1.5 the positions are
    // 0, 1.5 and 3, and 1.5 blends frames 1 and 2 equally.
    const double step = channel.pitch;
    const auto length = static_cast<double>(voice.frames);
    for (int f = 0; f < frames; ++f) {
        if (voice.position >= length) {
            if (!voice.loop) break;
            // fmod keeps the part past the end, so 100.5 in a 100-frame loop goes on at 0.5 and
            // the loop stays in time.
            voice.position = std::fmod(voice.position, length);
        }
        auto index = static_cast<int>(voice.position);
        // A loop blends its last frame into its first; otherwise the last frame is held.
        int next = index + 1 < voice.frames ? index + 1 : (voice.loop ? 0 : index);
        auto fraction = static_cast<float>(voice.position - index);
        const float* a = voice.data + static_cast<ptrdiff_t>(index) * voice.channels;
        const float* b = voice.data + static_cast<ptrdiff_t>(next) * voice.channels;
        float left = a[0] + (b[0] - a[0]) * fraction;
        float right = voice.channels == 2 ? a[1] + (b[1] - a[1]) * fraction : left;
        out[2 * f] += left * gain;
        out[2 * f + 1] += right * gain;
        voice.position += step;
    }
    // Checked again here since the clip may end exactly with the buffer; the voice is freed now
    // and not at the next Mix.
    if (voice.position >= length && !voice.loop) voice.active = false;
}

}  // namespace engine
