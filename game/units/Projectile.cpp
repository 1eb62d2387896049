/*
 * Flies a pooled arrow to the last position recorded for its living target and settles the
 * arrival. Launch prepares an instance; Update then ends the flight either with Damage, OnHit and
 * a possible explosion, or with a harmless landing. Both ends switch the component off and queue a
 * return to the pool, where OnReturnToPool clears the shot's state for the next Launch.
 * SetAsExplosive must come between Launch and the arrival, because the flag is read at the hit.
 */
#include "game/units/Projectile.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/Tags.h"
#include "game/units/BossUnit.h"
#include "game/units/EnemyUnit.h"

namespace game {

namespace {

constexpr float RETURN_DELAY = 1.0f;
constexpr float EXPLOSION_UPWARDS = 1.0f;

// Damage to any unit, with a boss's death counted as a projectile kill in the run summary.
void Damage(Unit& unit, int32_t damage) {
    // The cause of the damage goes along for a boss only; Unit::OnHit takes just the amount.
    if (auto* boss = dynamic_cast<BossUnit*>(&unit)) boss->OnHitBy(damage, EnemyUnit::KILLED_BY_PROJECTILE);
    else unit.OnHit(damage);
}

}  // namespace

Projectile* Projectile::Launch(Projectile* prefab, const engine::Component& shooter, const engine::Vector3& from,
                               Unit& target, const char* counter) {
    // Checked before an arrow is taken or the counter raised, so a dropped shot leaves both alone;
    // callers must expect null.
    if (!prefab) {
        engine::LogError("'{}' has no ProjectilePrefab: its shot is dropped", shooter.GetSceneObject().Name());
        return nullptr;
    }
    Projectile& arrow = *prefab->GetPooledInstance<Projectile>();
    engine::Transform& transform = arrow.GetTransform();
    // Placed before it is turned, because LookAt works from where the arrow stands.
    transform.SetPosition(from);
    transform.LookAt(target.GetTransform());
    arrow.Target = &target;
    engine::Engine::Current().Summary().Add(counter);
    return &arrow;
}

void Projectile::Awake() {
    // The hidden fire comes awake with the arrow, so that a pooled arrow's first explosive shot
    // finds its effect's buffers made.
    if (engine::SceneObject* fire = fireParticle.Get()) fire->AwakenHidden();
}

void Projectile::Update() {
    Unit* target = Target.Get();
    // A death freezes the aim point where the target was in the last Update that found it alive.
    if (target && !target->IsDead) _lastKnownPos = target->GetTransform().Position();

    engine::Transform& transform = GetTransform();
    const engine::Vector3 at = transform.Position();
    // Tested before the move, so the hit comes a frame after the arrow gets there. At speed 20 and
    // a frame of 0.02 s a step is 0.4: from 0.3 away the arrow stops on the point, and the next
    // Update finds a still target at distance 0.
    if (engine::Vector3::Distance(at, _lastKnownPos) > ARRIVAL_DISTANCE) {
        transform.SetPosition(engine::Vector3::MoveTowards(at, _lastKnownPos, Speed * engine::Time::DeltaTime()));
        return;
    }
    if (target && !target->IsDead && target->Enabled()) {
        // The plain damage lands before OnHit sets off the blast, so the target of an explosive
        // shot can be caught by both.
        Damage(*target, HIT_DAMAGE);
        OnHit();
        SetEnabled(false);  // lies still where it arrived
    } else {
        SetEnabled(false);
        ComponentExtensions::Invoke(*this, [this] { ReturnToPool(); }, RETURN_DELAY);
    }
}

void Projectile::OnHit() {
    // Set first: it ends the pass-through damage in OnTriggerEnter while the arrow lies waiting
    // for its return.
    _hitTarget = true;
    ProjectileExplosion();
    ShowFire(false);
    ComponentExtensions::Invoke(*this, [this] { ReturnToPool(); }, RETURN_DELAY);
}

void Projectile::ProjectileExplosion() {
    if (!explosive) return;
    const engine::Vector3 center = GetTransform().Position();
    if (engine::SceneObject* effect = AssetsConfiguration::instance()->ExplosiveProjectileHit_particle.Get())
        PooledObject::Place(*effect, center);  // reserved with the level
    const GameplayConfiguration& config = *GameplayConfiguration::instance();
    const float radius = config.explosiveProjectileRadius;
    engine::Physics::OverlapSphere(center, radius, _inBlast);
    for (engine::Collider* collider : _inBlast) {
        engine::SceneObject& object = collider->GetSceneObject();
        if (object.CompareTag(Tags::ENEMY)) {
            if (auto* soldier = object.GetComponent<EnemyUnit>())
                soldier->OnDeathByPhysics(EnemyUnit::KILLED_BY_PROJECTILE);
        } else if (object.CompareTag(Tags::BOSS)) {
            if (auto* boss = object.GetComponent<BossUnit>())
                boss->OnHitBy(HEAVY_DAMAGE, EnemyUnit::KILLED_BY_PROJECTILE);
        }
        // Looked up after the damage, so the kinematic test sees the body as a death has just left
        // it.
        engine::Rigidbody* body = collider->AttachedRigidbody();
        if (body && !body->IsKinematic())
            body->AddExplosionForce(config.BumperShockwaveForce * 0.5f, center, radius, EXPLOSION_UPWARDS,
                                    engine::ForceMode::Force);
    }
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (!SuperProjectile || _hitTarget || !other.CompareTag(Tags::ENEMY)) return;
    if (auto* soldier = other.GetComponent<EnemyUnit>()) soldier->OnHit(HEAVY_DAMAGE);
}

void Projectile::SetAsExplosive() {
    explosive = true;
    ShowFire(true);
}

void Projectile::ShowFire(bool shown) {
    if (engine::SceneObject* fire = fireParticle.Get()) fire->SetActive(shown);
}

void Projectile::OnReturnToPool() {
    Target = nullptr;
    _hitTarget = false;
    _lastKnownPos = engine::Vector3::Zero();
    // Both endings in Update switched the component off; left so, the reused arrow would never
    // move.
    SetEnabled(true);
    explosive = false;
    ShowFire(false);
}

void Projectile::Register(engine::TypeRegistry& types) {
    types.Component<Projectile>("Projectile")
        .Base<PooledObject>()
        .Field("Speed", &Projectile::Speed)
        .Field("Target", &Projectile::Target)
        .Field("SuperProjectile", &Projectile::SuperProjectile)
        .Field("explosive", &Projectile::explosive)
        .Field("fireParticle", &Projectile::fireParticle)
        .Method("SetAsExplosive", &Projectile::SetAsExplosive)
        .Method("OnHit", &Projectile::OnHit)
        .Method("ProjectileExplosion", &Projectile::ProjectileExplosion);
}

}  // namespace game
