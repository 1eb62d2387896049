#pragma once
// An arrow: a pooled object that flies at a unit, following it while it lives, and deals 1 damage
// on arrival. Shooters take one from the pool of their projectile template, place it, turn it
// towards the target (it keeps that orientation) and set `Target`. A target that dies, vanishes
// or is disabled during the flight leaves the arrow flying to where it was last seen alive; there
// it lands harmlessly and goes back to its pool a second later.
//
// Two variants: a super projectile (a template flag) also takes 10 hit points from every enemy
// soldier whose trigger it passes through before it hits; an explosive one (set per shot) blows
// up on hitting, killing every soldier within the configured radius whatever its hit points,
// taking 10 from a boss in it, and pushing every free body in it. The template needs a trigger
// collider on a kinematic body for the super variant's pass-through damage.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/core/ColliderBuffer.h"
#include "game/core/PooledObject.h"

#include <vector>

namespace engine {
class Collider;
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class Unit;

class Projectile : public PooledObject {
public:
    /// Damage of a hit on the target.
    static constexpr int32_t HIT_DAMAGE = 1;
    /// Damage of a super projectile to each soldier it passes, and of an explosion to a boss.
    static constexpr int32_t HEAVY_DAMAGE = 10;
    /// Distance to the aim point at which the arrow has arrived.
    static constexpr float ARRIVAL_DISTANCE = 0.1f;

    /// Units per second.
    float Speed = 20.0f;
    /// What the arrow flies at; set by the shooter.
    engine::Ref<Unit> Target;
    /// Also harms every enemy soldier it passes through on the way.
    bool SuperProjectile = false;
    /// Explodes on hitting its target; set per shot, cleared on return to the pool.
    bool explosive = false;
    /// The burning effect shown while explosive.
    engine::Ref<engine::SceneObject> fireParticle;

    /// An arrow from the pool of `prefab`, placed at `from`, turned to look at `target` and flying
    /// at it; the shot adds to the run summary's `counter`. A shooter authored without a
    /// template (`prefab` null) has its shot dropped with a logged error naming `shooter`.
    static Projectile* Launch(Projectile* prefab, const engine::Component& shooter, const engine::Vector3& from,
                              Unit& target, const char* counter);
    /// Makes this shot explosive and shows the fire effect.
    void SetAsExplosive();
    /// After the hit on the target: the explosion, if any, and back to the pool a second later.
    void OnHit();
    /// Does nothing unless explosive.
    void ProjectileExplosion();

    bool HitTarget() const { return _hitTarget; }
    const engine::Vector3& LastKnownPosition() const { return _lastKnownPos; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnReturnToPool() override;

    static void Register(engine::TypeRegistry& types);

private:
    void ShowFire(bool shown);

    engine::Vector3 _lastKnownPos;
    bool _hitTarget = false;
    // Kept with the pooled arrow, so that a blast allocates nothing once warm.
    ColliderBuffer _inBlast;
};

}  // namespace game
