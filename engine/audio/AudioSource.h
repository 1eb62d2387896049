#pragma once
// Plays sound from a scene object: its own clip (Play, Stop, Pause, looping) and any number of
// overlapping one-shots (PlayOneShot). Volume is clamped to 0..1 and may change every frame
// (fades); it applies at once to everything the source is playing, one-shots included.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class AudioClip;
class AudioSystem;
class TypeRegistry;

class AudioSource : public Component {
public:
    static constexpr float MinPitch = 0.1f;
    static constexpr float MaxPitch = 3.0f;

    static void Register(TypeRegistry& types);

    AudioClip* Clip() const { return _clip.Get(); }
    /// Takes effect at the next Play.
    void SetClip(AudioClip* clip) { _clip = clip; }
    float Volume() const;
    void SetVolume(float volume);
    /// Playback speed (1: as recorded), clamped to MinPitch..MaxPitch.
    float Pitch() const;
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    /// Play the clip whenever the source is enabled.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool PlaysWhilePaused() const { return _playsWhilePaused; }
    void SetPlaysWhilePaused(bool plays);

    /// Starts the clip from the beginning (restarting it if it plays); one-shots go on.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// The clip or a one-shot is sounding (not while paused).
    bool IsPlaying() const;
    /// Plays `clip` once at volumeScale × Volume(), over whatever the source already plays.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;

    Ref<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    /// Plays on, dimmed, while the game is paused (the ambience); other sources hold still.
    bool _playsWhilePaused = false;
    AudioSystem* _system = nullptr;
    int _channel = -1;  // the mixer channel while enabled
};

}  // namespace engine
