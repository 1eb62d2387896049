/*
 * Turns ball contacts and other damage into a boss's hit feedback and its single death sequence,
 * and picks its walking or resting pose. Awake fetches the components that later methods use
 * mostly without a test, so it has to run first. The two physics callbacks reduce a contact to a
 * speed for OnBallStrike, which deals damage through OnHitBy so that the cause is on record while
 * the hit is processed. OnDeath reads that cause, counts the boss out at once and leaves the rest
 * to timed steps.
 */
#include "game/units/BossUnit.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/ManagerInstance.h"
#include "game/core/PooledObject.h"
#include "game/core/Tags.h"
#include "game/core/SoundPlayer.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyUnit.h"
#include "game/units/UnitFigure.h"

namespace game {

namespace {

// The test in OnBallStrike is a strict less-than, so a strike at exactly 2.0 still counts.
constexpr float MIN_STRIKE_SPEED = 2.0f;
constexpr float TRIGGER_DELAY = 0.5f;
// Has to stay below REMOVE_DELAY, because the delayed step reads the boss's transform. The present
// values leave 0.25 seconds between them.
constexpr float BLOOD_DELAY = 2.75f;
constexpr float REMOVE_DELAY = 3.0f;
constexpr float BLOOD_MAX_Y = 1.5f;
constexpr float BLOOD_Y = 0.1f;
const engine::Vector3 FALL_FORCE{0, -50, 0};

}  // namespace

void BossUnit::Awake() {
    // Taken before any damage, as the full value against which the health bar is measured.
    _maxHP = HP;
    _agent = GetComponent<engine::NavAgent>();
    _rb = GetComponent<engine::Rigidbody>();
    _collider = GetComponent<engine::Collider>();
    _agent->Speed = Speed;
    // The fall force is made off now and switched on at the death: nothing is added then.
    if (_rb) {
        _fall = _rb->GetSceneObject().AddComponent<engine::ConstantForce>();
        _fall->Force = FALL_FORCE;
        _fall->SetEnabled(false);
    }
    if (engine::Transform* visual = Visual.Get()) {
        _figure = visual->GetSceneObject().GetComponent<UnitFigure>();
        _figureLooked = true;
        _walk.Init(*visual, _figure.Get(), GetSceneObject().InstanceId(), Speed);
    }
}

void BossUnit::SetDestination(const engine::Vector3& destination) {
    _agent->SetDestination(destination);
    _currentAction = BossAction::Go;
}

void BossUnit::OnHitBy(int32_t dmg, const char* cause) {
    // The cause is set around OnHit because the death can happen inside that call. Putting back
    // the previous value, not null, keeps a nested hit from erasing the cause of the outer one.
    // Only the pointer is kept, so the text must outlive the call.
    const char* outer = _hitCause;
    _hitCause = cause;
    OnHit(dmg);
    _hitCause = outer;
}

void BossUnit::OnHPLost() {
    // Both casts matter: 30 of 40 hit points fill the bar to 0.75, where integer division would
    // give 0.
    LifeProgress->SetFillAmount(static_cast<float>(HP) / static_cast<float>(_maxHP));
    Animator->SetTrigger("Hit");
    SoundPlayer::Play(Sound::Boss_Hit);
}

void BossUnit::OnZeroHP() {
    OnDeath();
    Animator->SetTrigger("Dead");
}

void BossUnit::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::BALL)) return;
    engine::Rigidbody* body = other.AttachedRigidbody();
    // A trigger callback brings no relative velocity, so the ball's own speed stands in for it. A
    // ball collider without a body is ignored.
    if (body) OnBallStrike(body->Velocity().Magnitude(), false);
}

// A contact has already stopped the ball by the time it is reported: its speed is the approach.
void BossUnit::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider && collision.collider->CompareTag(Tags::BALL))
        OnBallStrike(collision.relativeVelocity.Magnitude(), true);
}

void BossUnit::OnBallStrike(float speed, bool contact) {
    if (speed < MIN_STRIKE_SPEED) return;
    // A boss immune to the ball answers a solid contact with a sound, while a trigger strike on it
    // passes silently.
    if (CanBeHitByBall) {
        OnHitBy(BALL_DAMAGE, EnemyUnit::KILLED_BY_BALL);
    } else if (contact) {
        SoundPlayer::Play(Sound::Enemy_ShieldHit);
    }
}

void BossUnit::OnDeath() {
    if (IsDead) return;
    // Raised before the reports below, so that a call back into this method from one of them ends
    // at the guard and the boss is not counted out twice.
    IsDead = true;
    _agent->SetEnabled(false);

    if (auto* spawner = ManagerInstance::Get(EnemySpawnManager::instance, "EnemySpawnManager"))
        spawner->ReportEnemyDie(this);
    engine::Engine::Current().Summary().Add(_hitCause ? _hitCause : EnemyUnit::KILLED_BY_SHOCKWAVE);

    // The constant downward force takes over from ordinary gravity.
    _rb->SetUseGravity(false);
    if (_fall) _fall->SetEnabled(true);

    AssetsConfiguration* assets = AssetsConfiguration::instance();
    assets->ghost_prefab->GetPooledInstance<PooledObject>()->GetTransform().SetPosition(_rb->Position());
    assets->EnemyDie_particle->GetPooledInstance<PooledObject>()->GetTransform().SetPosition(GetTransform().Position());

    ComponentExtensions::Invoke(
        *this,
        [this] {
            // As a trigger the collider no longer blocks other bodies or rests on them, so the
            // corpse can sink.
            _collider->SetIsTrigger(true);
            SoundPlayer::Play(Sound::Boss_Dead);
        },
        TRIGGER_DELAY);
    ComponentExtensions::Invoke(
        *this,
        [this] {
            engine::Vector3 at = GetTransform().Position();
            // The height is read when the step fires, not at the death: a body at 0.4 leaves a
            // stain at 0.1, one at 2.0 leaves none.
            if (at.y < BLOOD_MAX_Y)
                PooledObject::Place(*AssetsConfiguration::instance()->BossBlood_particle, {at.x, BLOOD_Y, at.z});
        },
        BLOOD_DELAY);
    engine::Destroy(&GetSceneObject(), REMOVE_DELAY);
}

void BossUnit::Animate() {
    // The agent's actual velocity is passed, not the configured Speed that _walk received in
    // Awake.
    if (_currentAction == BossAction::Go)
        _walk.Step(_agent->Velocity().Magnitude(), engine::Time::DeltaTime());
    else
        _walk.Rest();
}

void BossUnit::Register(engine::TypeRegistry& types) {
    types.Enum<BossAction>("BossAction",
                           {{"Go", BossAction::Go}, {"Attack", BossAction::Attack}, {"Wait", BossAction::Wait}});
    types.Component<BossUnit>("BossUnit")
        .Base<Unit>()
        .Field("Attack", &BossUnit::Attack)
        .Field("Speed", &BossUnit::Speed)
        .Field("Visual", &BossUnit::Visual)
        .Field("DestroysDynamics", &BossUnit::DestroysDynamics)
        .Field("CanBeHitByBall", &BossUnit::CanBeHitByBall)
        .Field("LifeProgress", &BossUnit::LifeProgress)
        .Field("Animator", &BossUnit::Animator);
}

}  // namespace game
