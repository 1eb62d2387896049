#pragma once
// The game's mixer: voices (clips playing) summed into stereo float frames at
// AudioClip::MixFrequency and clamped to -1..1. Voices are grouped by channel, one per audio
// source, whose volume, pitch and pause apply to all of its voices. The main thread starts and
// changes voices; the audio callback (or, with no device, the frame clock) mixes. Both sides hold
// one lock briefly; mixing never allocates.
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;

class AudioMixer {
public:
    static constexpr int OutputChannels = 2;
    static constexpr int DefaultVoiceCapacity = 64;

    explicit AudioMixer(int voiceCapacity = DefaultVoiceCapacity);

    /// A new channel; its number stays valid until CloseChannel.
    int OpenChannel(float volume, float pitch);
    /// Stops the channel's voices and frees its number.
    void CloseChannel(int channel);
    void SetVolume(int channel, float volume);
    void SetPitch(int channel, float pitch);
    void SetPaused(int channel, bool paused);
    /// A channel that plays on, quieter, while the game is paused (the ambience).
    void SetPlaysWhilePaused(int channel, bool plays);
    /// While the game is paused every other channel holds still and these sound at
    /// `playingVolume` times their volume.
    void SetGamePaused(bool paused, float playingVolume);
    /// Scales everything mixed (0 mutes).
    void SetMasterVolume(float volume);

    /// Starts the channel's own clip from the beginning, replacing the one it was playing.
    void Play(int channel, const AudioClip& clip, bool loop);
    void SetLoop(int channel, bool loop);
    /// Plays the clip once at `volumeScale` times the channel's volume, over whatever already
    /// plays. When every voice is busy, the oldest one-shot gives way.
    void PlayOneShot(int channel, const AudioClip& clip, float volumeScale);
    /// Stops every voice of the channel.
    void Stop(int channel);

    /// A voice of the channel is sounding (paused voices do not count).
    bool IsPlaying(int channel) const;
    int ActiveVoices() const;

    /// Writes `frames` stereo frames to `out`.
    void Mix(float* out, int frames);

private:
    struct Channel {
        float volume = 1;
        float pitch = 1;
        bool paused = false;
        bool playsWhilePaused = false;
        bool open = false;
    };
    struct Voice {
        const float* data = nullptr;
        int frames = 0;
        int channels = 1;
        double position = 0;
        float volumeScale = 1;
        int channel = -1;
        uint64_t started = 0;  // start order, so the oldest one-shot is the one replaced
        bool loop = false;
        bool oneShot = false;
        bool active = false;
    };

    void StartVoice(int channel, const AudioClip& clip, bool loop, bool oneShot, float volumeScale);
    Voice* FreeVoice();
    static void MixVoice(Voice& voice, const Channel& channel, float gain, float* out, int frames);

    mutable std::mutex _mutex;
    std::vector<Channel> _channels;
    std::vector<Voice> _voices;
    uint64_t _startCount = 0;
    bool _gamePaused = false;
    float _pausedVolume = 1;
    float _masterVolume = 1;
};

}  // namespace engine
