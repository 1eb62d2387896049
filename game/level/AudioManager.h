#pragma once
// The level's sound: every sound effect as an overlapping one-shot, one of its clips picked at
// random and never the same clip twice in a row; a background ambience that fades in as the
// level starts; and a battle ambience whose volume follows the number of living enemies.
#include "engine/scene/Ref.h"
#include "game/core/Sound.h"
#include "game/core/SoundPlayer.h"

#include <array>

namespace engine {
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace game {

class AudioManager : public SoundPlayer {
public:
    /// The number of Sound values.
    static constexpr int SoundCount = 23;
    /// Living enemies at which the battle ambience reaches full volume.
    static constexpr float FullBattlePopulation = 100;

    /// Set on the audio manager's first frame, when it also becomes the game's sound player.
    static engine::Ref<AudioManager> instance;

    engine::Ref<engine::AudioSource> ambienceAs;
    engine::Ref<engine::AudioSource> battleAmbienceAs;
    engine::Ref<engine::AudioSource> sfxAS;

    void PlaySfxOneShot(Sound sound) override;
    /// Battle ambience volume for this many living enemies (the spawn manager reports them).
    void UpdateEnemyPopulation(int enemyCount) override;

    void Start() override;

    static void Register(engine::TypeRegistry& types);

private:
    std::array<int, SoundCount> _randomOtherIndexes{};  // clip last played per sound, -1 before any
};

}  // namespace game
