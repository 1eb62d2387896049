#pragma once
// An enemy soldier: a pooled unit that walks with its navigation agent to the places its
// formation gives it, rocks its model while alive, and dies knocked over by physics (the ball, a
// shockwave, an explosion), by damage, or on reaching the base. Each death is reported once to
// the spawn manager and to the formation, however many causes strike in one frame. A soldier
// killed by physics or damage tumbles under a strong downward force, leaves a ghost, an effect
// and, lying low, a blood stain, and goes back to its pool two seconds later. Its model (with a
// UnitFigure) leaves the body at once on a cosmetic corpse: thrown along a killing ball's way,
// tipped over otherwise.
//
// The template must carry a navigation agent, a rigid body that is kinematic while alive, a
// trigger collider as its first collider, a `Visual` child and the tag "Enemy".
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/units/Unit.h"
#include "game/units/WalkAnimation.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {
class Collider;
class ConstantForce;
class NavAgent;
class Rigidbody;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class UnitsFormationBase;

class EnemyUnit : public Unit {
public:
    /// Arrival distance, in scene units.
    static constexpr float epsilon = 1.0f;

    // Run summary counters, one per death by its cause.
    static constexpr const char* KILLED_BY_BALL = "killedByBall";
    static constexpr const char* KILLED_BY_SHOCKWAVE = "killedByShockwave";
    static constexpr const char* KILLED_BY_EXPLOSION = "killedByExplosion";
    static constexpr const char* KILLED_BY_PROJECTILE = "killedByProjectile";
    static constexpr const char* REACHED_BASE = "reachedBase";
    static constexpr std::array<const char*, 5> DEATH_COUNTERS{KILLED_BY_BALL, KILLED_BY_SHOCKWAVE, KILLED_BY_EXPLOSION,
                                                               KILLED_BY_PROJECTILE, REACHED_BASE};

    /// Damage dealt to the base on reaching it.
    int32_t Attack = 1;
    /// The navigation agent's speed, applied on creation.
    float Speed = 3.5f;
    /// The child holding the model (and its UnitFigure); the walk swings it.
    engine::Ref<engine::Transform> Visual;
    /// The formation the soldier belongs to, set at each spawn.
    engine::Ref<UnitsFormationBase> Formation;
    /// The soldier's index in its formation.
    int32_t UnitId = 0;

    /// Adopted by `unitFormation` as soldier `id`: alive again, its agent on.
    void OnSpawn(int32_t id, UnitsFormationBase* unitFormation);
    void SetDestination(const engine::Vector3& destination);
    /// A continuous force of `force` x 10 on the body.
    void AddForce(const engine::Vector3& force);

    /// Knocked over by a shockwave (bumpers, explosive projectiles).
    void OnDeathByPhysics() { OnDeathByPhysics(KILLED_BY_SHOCKWAVE); }
    /// Knocked over by physics; `cause` is the summary counter the death adds to.
    void OnDeathByPhysics(std::string_view cause);
    /// Killed by damage (projectiles).
    void OnDeathByHit() { OnDeathByHit(KILLED_BY_PROJECTILE); }
    void OnDeathByHit(std::string_view cause);
    /// Reached the base: back to the pool at once.
    void OnDeathByBase();

    void OnZeroHP() override;
    void OnReturnToPool() override;

    // What the kinds of soldier refine.
    /// End of every living frame.
    virtual void OnUpdate() {}
    /// Once per death, after its main steps; `byBall` for a death by physics.
    virtual void OnUnitDeath(bool /*byBall*/) {}
    virtual void OnUnitOnPosition() {}
    /// The formation's path has ended: walk into the base.
    virtual void OnUnitOnPathEnd();
    virtual void OnDeathByBaseSound();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& types);

protected:
    engine::Ref<engine::NavAgent> _agent;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rb;
    /// The pull that drags a fallen soldier down, made once and switched on at each death.
    engine::Ref<engine::ConstantForce> _fall;

    /// Hands the model to a corpse: thrown along `velocity`, or tipped over when it is zero.
    virtual void Knock(const engine::Vector3& velocity);

private:
    /// Switches the body to falling and runs the common death.
    void Fall();
    void OnDeath(std::string_view cause);
    void PlaceEffect(PooledObject* prefab, const engine::Vector3& position);
    /// Out of the enemy population and of its formation.
    void ReportDeath();

    engine::Ref<PooledObject> _pooled;
    int32_t _maxHP = 0;
    bool _wait = false;
    WalkAnimation _walk;
};

}  // namespace game
