/*
 * On its first frame the manager claims the shared player slot, reads the authored volumes,
 * applies the player's settings and starts the ambience fade. From then on each source's volume is
 * a product recomputed from stored factors, never scaled in place, so settings, fade and enemy
 * count can change in any order without drifting. The fade and the enemy reports both end in
 * ApplyAmbience.
 */
#include "game/level/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioConfiguration.h"
#include "game/core/CollectionsExtensions.h"
#include "game/shell/ShellSystem.h"

namespace game {

namespace {
constexpr float AmbienceFadeInTime = 3;
}

engine::Ref<AudioManager> AudioManager::instance;

void AudioManager::Start() {
    // A duplicate leaves here before touching the shared references, so the first manager keeps
    // playing.
    if (instance && instance != this) {
        engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    current = this;
    // The array starts zeroed, and 0 would claim that each sound's first clip had just been
    // played.
    CollectionsExtensions::FillWith(_randomOtherIndexes, -1);
    AudioConfiguration::instance();  // read with the level, not in the frame of its first sound
    // Both authored volumes must be read before SetVolumes overwrites them on the sources.
    if (sfxAS) _effectsAuthored = sfxAS->Volume();
    if (ambienceAs) _ambienceFade = ambienceAs->Volume();
    if (const ShellSystem* shell = ShellSystem::Find())
        SetVolumes(shell->Settings().EffectsVolume, shell->Settings().AmbienceVolume);
    // The tween can still call back after this component is gone, so it holds a reference it can
    // test instead of `this`.
    engine::Ref<AudioManager> self = this;
    engine::Tween::To([self] { return self ? self->_ambienceFade : 0.0f; },
                      [self](float fade) {
                          if (!self) return;
                          self->_ambienceFade = fade;
                          self->ApplyAmbience();
                      },
                      1, AmbienceFadeInTime)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this);
}

void AudioManager::SetVolumes(float effects, float ambience) {
    _effectsVolume = effects;
    _ambienceVolume = ambience;
    if (sfxAS) sfxAS->SetVolume(_effectsAuthored * _effectsVolume);
    ApplyAmbience();
}

void AudioManager::ApplyAmbience() {
    if (ambienceAs) ambienceAs->SetVolume(_ambienceFade * _ambienceVolume);
    // With 25 enemies and an ambience setting of 0.8 the loop plays at 25 / 100 * 0.8 = 0.2.
    if (battleAmbienceAs && _populationKnown)
        battleAmbienceAs->SetVolume(static_cast<float>(_population) / FullBattlePopulation * _ambienceVolume);
}

void AudioManager::PlaySfxOneShot(Sound sound) {
    const int number = static_cast<int>(sound);
    const AudioConfiguration::ClipArray* clips = AudioConfiguration::instance()->GetSoundArray(number);
    if (!clips || clips->empty()) {
        engine::LogWarning("AudioManager: sound {} has no clips", number);
        return;
    }
    // Each sound has its own slot, so other sounds played in between don't disturb its no-repeat
    // rule.
    int& lastClip = _randomOtherIndexes[static_cast<size_t>(number)];
    sfxAS->PlayOneShot(CollectionsExtensions::RandomOtherElement(*clips, lastClip).Get());
}

void AudioManager::UpdateEnemyPopulation(int enemyCount) {
    _population = enemyCount;
    _populationKnown = true;
    ApplyAmbience();
}

void AudioManager::Register(engine::TypeRegistry& types) {
    types.Component<AudioManager>("AudioManager")
        .Field("ambienceAs", &AudioManager::ambienceAs)
        .Field("battleAmbienceAs", &AudioManager::battleAmbienceAs)
        .Field("sfxAS", &AudioManager::sfxAS);
}

}  // namespace game
