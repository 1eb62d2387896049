#pragma once
// The game's sound effects. A value's number is also the index of its clip array in the audio
// configuration.
#include <cstdint>

namespace game {

enum class Sound : int32_t {
    Ball_TeleportIn = 0,
    Ball_TeleportOut = 1,
    Ball_BumperHit = 2,
    Boss_ArcherHits = 3,
    Boss_ArcherShoots = 4,
    Boss_Dead = 5,
    Boss_DestroyBumper = 6,
    Boss_Hit = 7,
    Boss_Incoming = 8,
    Chest_TakeDamage = 9,
    Enemy_ArcherShoot = 10,
    Enemy_BomberExplode = 11,
    Enemy_Hit = 12,
    Enemy_Attack = 13,
    Enemy_ShieldHit = 14,
    Flipper_Left = 15,
    Flipper_Right = 16,
    Sling_Pull = 17,
    Sling_Release = 18,
    Target_Hit = 19,
    Target_ArchersFire = 20,
    Target_ExtraBall = 21,
    Ball_HitWall = 22,
};

}  // namespace game
