#pragma once
// The boss that tours shooting spots: it walks to each spot of ShootSpots in turn (cyclically),
// turns to the base and stands there WaitTime seconds, then fires one arrow at the base and
// walks on to the next spot. On arriving at a spot it also takes one shot, without a sound, at
// the nearest living player unit whose collider reaches within PLAYER_UNIT_RANGE of its
// vertical axis, if there is one. With a single spot it keeps waiting and firing at that spot.
//
// Its update does not look at IsDead: a dying boss can still fire, though it walks no more.
// It needs at least one shooting spot (the loader refuses a level whose archer boss has none).
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/units/BossUnit.h"
#include "game/units/ArcherSearch.h"

#include <cstdint>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class Projectile;

class ArcherBossUnit : public BossUnit {
public:
    /// How far from the boss's vertical axis a player unit draws its shot at a spot.
    static constexpr float PLAYER_UNIT_RANGE = 12.0f;

    /// Its arrow.
    engine::Ref<Projectile> ProjectilePrefab;
    /// Seconds it stands at each spot before firing at the base.
    float WaitTime = 3.0f;
    /// The spots it tours, in order, cyclically (world positions).
    std::vector<engine::Vector3> ShootSpots;
    /// The spot it walks to or stands at.
    int32_t CurrentSpot = 0;

    void OnSpawn() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    /// The arrow at the base, with its sound.
    void ShootAtTarget();
    /// The one silent shot of a spot, at the nearest living player unit within range.
    void ShootNearbyPlayerUnit();
    /// Turns about the vertical axis only, so the boss stays upright whatever the height.
    void Face(const Unit& unit);

    float _waitStart = 0.0f;  // time since the level loaded on arriving at the spot
    engine::Ref<Unit> _currentTarget;  // the base
    bool _waitShoot = false;  // the shot at a player unit of this spot has been taken (or found none)
    ArcherSearch _search;
};

}  // namespace game
