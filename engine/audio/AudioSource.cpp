/*
 * Turns a scene object's sound settings into calls on the shared mixer. OnEnable opens a mixer
 * channel and OnDisable closes it; in between _channel is 0 or more, and that test guards the
 * other uses of _system, which is null until an enable finds the audio system. Setters store their
 * value before forwarding it, so a change made while disabled takes hold at the next OnEnable, or
 * at the next Play for looping.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace engine {

void AudioSource::Register(TypeRegistry& types) {
    types.Component<AudioSource>("AudioSource")
        .Field("Clip", &AudioSource::_clip)
        .Field("Volume", &AudioSource::_volume)
        .Field("Pitch", &AudioSource::_pitch)
        .Field("Loop", &AudioSource::_loop)
        .Field("PlayOnAwake", &AudioSource::_playOnAwake)
        .Field("PlaysWhilePaused", &AudioSource::_playsWhilePaused)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

// Fields read from a file are stored as written, so the getters clamp too.
float AudioSource::Volume() const { return std::clamp(_volume, 0.0f, 1.0f); }
float AudioSource::Pitch() const { return std::clamp(_pitch, MinPitch, MaxPitch); }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_channel >= 0) _system->Mixer().SetVolume(_channel, _volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, MinPitch, MaxPitch);
    if (_channel >= 0) _system->Mixer().SetPitch(_channel, _pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_channel >= 0) _system->Mixer().SetLoop(_channel, loop);
}

void AudioSource::Play() {
    AudioClip* clip = _clip.Get();
    if (!clip || !CanPlay("Play")) return;
    // A pause belongs to the channel, not to a voice, so without this a Play after Pause would
    // start a clip that holds still.
    _system->Mixer().SetPaused(_channel, false);
    _system->Mixer().Play(_channel, *clip, _loop);
    _system->NotePlayed(*clip, *this, Volume(), false, _loop);
}

void AudioSource::Stop() {
    if (_channel < 0) return;
    _system->Mixer().Stop(_channel);
    // PlayOneShot does not lift a pause, so one left here would hold back later one-shots.
    _system->Mixer().SetPaused(_channel, false);
}

void AudioSource::Pause() {
    if (_channel >= 0) _system->Mixer().SetPaused(_channel, true);
}

void AudioSource::UnPause() {
    if (_channel >= 0) _system->Mixer().SetPaused(_channel, false);
}

bool AudioSource::IsPlaying() const { return _channel >= 0 && _system->Mixer().IsPlaying(_channel); }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        LogWarning("AudioSource on '{}': PlayOneShot was called without a clip", GetSceneObject().Name());
        return;
    }
    _system->Mixer().PlayOneShot(_channel, *clip, volumeScale);
    // The mixer gets the bare scale because the channel applies its own volume; the record needs
    // the product, so volume 0.5 at scale 0.5 is noted as 0.25.
    _system->NotePlayed(*clip, *this, Volume() * volumeScale, true, false);
}

bool AudioSource::CanPlay(const char* what) const {
    if (_channel >= 0) return true;
    LogWarning("AudioSource on '{}': {} was called while the source is disabled", GetSceneObject().Name(), what);
    return false;
}

void AudioSource::SetPlaysWhilePaused(bool plays) {
    _playsWhilePaused = plays;
    if (_channel >= 0) _system->Mixer().SetPlaysWhilePaused(_channel, plays);
}

void AudioSource::OnEnable() {
    _system = Engine::Current().GetSystem<AudioSystem>();
    if (!_system) return;
    _channel = _system->Mixer().OpenChannel(Volume(), Pitch());
    _system->Mixer().SetPlaysWhilePaused(_channel, _playsWhilePaused);
    // Comes after OpenChannel, since Play refuses to start without a channel.
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    if (_channel >= 0) _system->Mixer().CloseChannel(_channel);
    // CloseChannel has freed the number, so it must not be used again.
    _channel = -1;
}

}  // namespace engine
