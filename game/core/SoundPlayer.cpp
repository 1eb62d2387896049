/*
 * Forwards each static call to the current player, and drops it when there is none.
 */
#include "game/core/SoundPlayer.h"

namespace game {

engine::Ref<SoundPlayer> SoundPlayer::current;

void SoundPlayer::Play(Sound sound) {
    if (SoundPlayer* player = current.Get()) player->PlaySfxOneShot(sound);
}

void SoundPlayer::EnemyPopulation(int enemyCount) {
    if (SoundPlayer* player = current.Get()) player->UpdateEnemyPopulation(enemyCount);
}

}  // namespace game
