#pragma once
// The level's sound: every sound effect as an overlapping one-shot, one of its clips picked at
// random and never the same clip twice in a row; a background ambience that fades in as the
// level starts; and a battle ambience whose volume follows the number of living enemies. The
// player's effects and ambience volumes scale all three.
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
    /// The player's volumes (0..1): effects scale the effects source, ambience both loops.
    void SetVolumes(float effects, float ambience);

    void Start() override;

    static void Register(engine::TypeRegistry& types);

private:
    void ApplyAmbience();

    float _effectsVolume = 1, _ambienceVolume = 1;
    float _effectsAuthored = 1;  // the effects source's own volume
    float _ambienceFade = 0;     // 0 to 1 as the level starts
    int _population = 0;
    bool _populationKnown = false;  // until a spawn manager reports, the battle loop keeps its authored volume
    std::array<int, SoundCount> _randomOtherIndexes{};  // clip last played per sound, -1 before any
};

}  // namespace game
