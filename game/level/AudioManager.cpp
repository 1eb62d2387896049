#include "game/level/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioConfiguration.h"
#include "game/core/CollectionsExtensions.h"

namespace game {

namespace {
constexpr float AmbienceFadeInTime = 3;
}

engine::Ref<AudioManager> AudioManager::instance;

void AudioManager::Start() {
    if (instance && instance != this) {
        engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    current = this;
    CollectionsExtensions::FillWith(_randomOtherIndexes, -1);
    engine::Ref<engine::AudioSource> ambience = ambienceAs;
    engine::Tween::To([ambience] { return ambience ? ambience->Volume() : 0.0f; },
                      [ambience](float volume) {
                          if (ambience) ambience->SetVolume(volume);
                      },
                      1, AmbienceFadeInTime)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this);
}

void AudioManager::PlaySfxOneShot(Sound sound) {
    const int number = static_cast<int>(sound);
    const AudioConfiguration::ClipArray* clips = AudioConfiguration::instance()->GetSoundArray(number);
    if (!clips || clips->empty()) {
        engine::LogWarning("AudioManager: sound {} has no clips", number);
        return;
    }
    int& lastClip = _randomOtherIndexes[static_cast<size_t>(number)];
    sfxAS->PlayOneShot(CollectionsExtensions::RandomOtherElement(*clips, lastClip).Get());
}

void AudioManager::UpdateEnemyPopulation(int enemyCount) {
    battleAmbienceAs->SetVolume(static_cast<float>(enemyCount) / FullBattlePopulation);
}

void AudioManager::Register(engine::TypeRegistry& types) {
    types.Component<AudioManager>("AudioManager")
        .Field("ambienceAs", &AudioManager::ambienceAs)
        .Field("battleAmbienceAs", &AudioManager::battleAmbienceAs)
        .Field("sfxAS", &AudioManager::sfxAS);
}

}  // namespace game
