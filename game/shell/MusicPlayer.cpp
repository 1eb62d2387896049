/*
 * Applies the player's music volume to the audio source on the same object; Awake must store the
 * authored volume before SetVolume scales it.
 */
#include "game/shell/MusicPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/shell/ShellSystem.h"

#include <algorithm>

namespace game {

engine::Ref<MusicPlayer> MusicPlayer::instance;

void MusicPlayer::Awake() {
    instance = this;
    _source = GetComponent<engine::AudioSource>();
    if (_source) _authored = _source->Volume();
}

void MusicPlayer::Start() {
    const ShellSystem* shell = ShellSystem::Find();
    SetVolume(shell ? shell->Settings().MusicVolume : GameSettings().MusicVolume);
}

void MusicPlayer::SetVolume(float volume) {
    // Scaling from the authored volume keeps repeated changes from compounding: 0.5 authored at
    // 0.7 gives 0.35 each time.
    if (_source) _source->SetVolume(_authored * std::clamp(volume, 0.0f, 1.0f));
}

void MusicPlayer::Register(engine::TypeRegistry& types) { types.Component<MusicPlayer>("MusicPlayer"); }

}  // namespace game
