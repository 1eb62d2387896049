#pragma once
// A boss: one large enemy of a boss wave, spawned through the spawn manager's queue and started
// by OnSpawn. It belongs to no formation, walks with a navigation agent, shows its hit points on
// a bar of its own and counts in the enemy population like a soldier. Hard ball strikes cost it
// 10 hit points unless it is immune to the ball. At zero it is counted out at once, turns its
// collider into a trigger half a second later and is removed after 3 seconds, never pooled.
//
// Strikes are not guarded by IsDead: a dying boss still loses hit points and replays its hit and
// death feedback until it is removed. Its collider's object carries the tag "Boss". In the run
// summary its death counts under the cause of the hit that felled it (see OnHitBy); a plain
// OnHit counts as a shockwave.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/units/Unit.h"
#include "game/units/WalkAnimation.h"

#include <cstdint>

namespace engine {
class Animator;
class Collider;
class ConstantForce;
class Image;
class NavAgent;
class Rigidbody;
class Transform;
class TypeRegistry;
struct Collision;
}  // namespace engine

namespace game {

class BossUnit : public Unit {
public:
    enum class BossAction : int32_t {
        Go = 0,      // walking to the navigation destination
        Attack = 1,  // attacking its target
        Wait = 2,    // standing at a shooting spot
    };

    /// Arrival distance, in scene units.
    static constexpr float epsilon = 1.0f;
    static constexpr int32_t BALL_DAMAGE = 10;

    /// Damage of one melee strike.
    int32_t Attack = 1;
    /// The navigation agent's speed, applied on creation.
    float Speed = 3.5f;
    /// The child holding the model, walked like a soldier's.
    engine::Ref<engine::Transform> Visual;
    /// A melee boss with this flag hunts buildings; without it, it goes straight for the base.
    bool DestroysDynamics = false;
    /// The ball damages the boss; when false, ball contacts only make the shield sound.
    bool CanBeHitByBall = true;
    /// The health bar.
    engine::Ref<engine::Image> LifeProgress;
    /// With triggers "Hit" and "Dead".
    engine::Ref<engine::Animator> Animator;

    /// Starts the boss once the spawn manager has placed it.
    virtual void OnSpawn() {}
    void SetDestination(const engine::Vector3& destination);
    /// OnHit, with the run summary's death counter should this hit fell the boss.
    void OnHitBy(int32_t dmg, const char* cause);

    void OnHPLost() override;
    void OnZeroHP() override;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    BossAction CurrentAction() const { return _currentAction; }

    static void Register(engine::TypeRegistry& types);

protected:
    /// The walk animation while going, the model at rest otherwise; run at the end of updates.
    void Animate();

    engine::Ref<engine::NavAgent> _agent;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::ConstantForce> _fall;  // made off with the boss, switched on at its death
    int32_t _maxHP = 0;
    BossAction _currentAction = BossAction::Go;
    WalkAnimation _walk;

private:
    /// A ball strike at `speed`, through the trigger or, with `contact`, on the solid collider.
    void OnBallStrike(float speed, bool contact);
    void OnDeath();

    const char* _hitCause = nullptr;  // the summary counter of the hit being dealt, if not a shockwave
};

}  // namespace game
