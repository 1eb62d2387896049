#pragma once
// The sound of the running engine: the mixer and, unless the engine is headless or no device
// opens, the SDL device that plays it. Without a device the mixer still advances with the
// frames, silently, and the sounds started last are recorded so tests can read what played.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/PlayedRecord.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Ref.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class Scene;
class AudioDevice;
class AudioSource;
class Engine;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    AudioMixer& Mixer() { return _mixer; }
    /// No device: nothing is heard, the mixer advances with the frame clock and plays are recorded.
    bool IsSilent() const { return _device == nullptr; }
    /// The record keeps this many sounds, so a long headless run does not grow without bound.
    static constexpr size_t PlayedCapacity = 4096;

    /// The last PlayedCapacity sounds started (silent mixer only), oldest first.
    const PlayedRecord& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

    /// Called by audio sources whenever they start a clip.
    void NotePlayed(const AudioClip& clip, AudioSource& source, float volume, bool oneShot, bool loop);

    void PollInput() override;
    /// Decodes every clip loaded so far, so that no sound decodes on the frame it first plays (a
    /// hitch in a window) and memory settles once the content has been seen.
    void SceneLoaded(Scene& scene) override;
    /// Paused, the sources that play while paused (the ambience) sound at this share of
    /// their volume and every other holds still where it was.
    static constexpr float PausedVolume = 0.35f;
    void GamePaused(bool paused) override { _mixer.SetGamePaused(paused, PausedVolume); }

private:
    Engine& _engine;
    AudioMixer _mixer;
    std::unique_ptr<AudioDevice> _device;  // after the mixer, so it closes first
    std::vector<float> _silentBuffer;
    double _silentFrames = 0;  // frames owed to the silent mixer, carried across frames
    PlayedRecord _played{PlayedCapacity};
};

}  // namespace engine
