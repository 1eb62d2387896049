#pragma once
// The enemy's archer: a soldier that marches with its formation, shooting once at every arrival
// (the gathering place and each waypoint) whatever its cooldown, and that stays at its path's
// end instead of walking into the base, shooting there on its cooldown whenever a target is in
// range. It aims at the nearest living player unit not yet claimed by its formation's archers
// (claims are renewed when the formation sets off on a leg), else at the base if it is in range;
// with no target it searches again every frame.
//
// Having once reached a path's end, an archer keeps shooting on its cooldown for good: also when
// it comes back from its pool into a new formation that is still marching.
#include "engine/scene/Ref.h"
#include "game/units/ArcherSearch.h"
#include "game/units/EnemyUnit.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class Projectile;

class ArcherUnit : public EnemyUnit {
public:
    /// The arrow it shoots.
    engine::Ref<Projectile> ProjectilePrefab;
    /// Shots per second once at its path's end.
    float Firerate = 1.0f;

    void Start() override;
    void OnUpdate() override;
    void OnUnitOnPosition() override;
    void OnUnitOnPathEnd() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Shoot();
    void ShootAtTarget();
    bool Claimed(const Unit& unit) const;

    engine::Ref<Unit> _target;  // the last target shot at
    float _shootTime = 0.0f;    // time since the level loaded at the last shot
    bool _canShoot = false;     // the cooldown has passed
    float _shootDelay = 0.0f;
    bool _pathEnd = false;  // set once, never cleared: it survives the pool
    ArcherSearch _search;
};

}  // namespace game
