#pragma once
// Where the table and the battle send their sounds. The level's audio manager is the player
// behind it; gameplay code calls the static functions below, so it needs no header of the level
// and a scene without an audio manager (or before the manager's first frame) is silent rather
// than broken.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Sound.h"

namespace game {

class SoundPlayer : public engine::Component {
public:
    /// One sound effect, as an overlapping one-shot.
    static void Play(Sound sound);
    /// The number of living enemies, which sets the battle ambience.
    static void EnemyPopulation(int enemyCount);

    virtual void PlaySfxOneShot(Sound sound) = 0;
    virtual void UpdateEnemyPopulation(int enemyCount) = 0;

protected:
    /// The player the static calls reach; empty once it has been removed.
    static engine::Ref<SoundPlayer> current;
};

}  // namespace game
