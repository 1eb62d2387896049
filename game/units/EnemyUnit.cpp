/*
 * Carries a soldier from its adoption by a formation, through its walk, to one of its deaths and
 * back to the pool. Update reports an arrival and then stays quiet until SetDestination gives a
 * new place. Deaths by physics and by damage both free the body and share OnDeath, while reaching
 * the base takes a shorter path without a fall. IsDead guards every one of these entries, and
 * OnReturnToPool restores hit points, collider and body for the next spawn.
 */
#include "game/units/EnemyUnit.h"

#include "engine/math/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/ManagerInstance.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/core/Tags.h"
#include "game/core/SoundPlayer.h"
#include "game/units/Battlefield.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/UnitFigure.h"
#include "game/units/UnitsFormationBase.h"

namespace game {

namespace {

// Has to stay below RETURN_DELAY, so that the stain is placed from the corpse's position before
// the object goes back for reuse.
constexpr float BLOOD_DELAY = 1.75f;
constexpr float RETURN_DELAY = 2.0f;
constexpr float BLOOD_MAX_Y = 1.5f;
constexpr float BLOOD_Y = 0.1f;
constexpr float MIN_KNOCK_SPEED = 2.0f;
const engine::Vector3 FALL_FORCE{0, -50, 0};

}  // namespace

void EnemyUnit::Awake() {
    // Kept from creation, because a pooled soldier comes back with its hit points spent and
    // OnReturnToPool refills them from here.
    _maxHP = HP;
    _pooled = GetComponent<PooledObject>();
    _agent = GetComponent<engine::NavAgent>();
    _rb = GetComponent<engine::Rigidbody>();
    _collider = GetComponent<engine::Collider>();
    _agent->Speed = Speed;
    _fall = GetSceneObject().AddComponent<engine::ConstantForce>();
    _fall->Force = FALL_FORCE;
    _fall->SetEnabled(false);
    if (engine::Transform* visual = Visual.Get()) {
        _figure = visual->GetSceneObject().GetComponent<UnitFigure>();
        _figureLooked = true;
        _walk.Init(*visual, _figure.Get(), GetSceneObject().InstanceId(), Speed);
    }
}

void EnemyUnit::OnSpawn(int32_t id, UnitsFormationBase* unitFormation) {
    Formation = unitFormation;
    UnitId = id;
    // The last death switched the agent off, and returning to the pool did not switch it on again.
    _agent->SetEnabled(true);
    IsDead = false;
}

void EnemyUnit::SetDestination(const engine::Vector3& destination) {
    _agent->SetDestination(destination);
    // Lets Update report the arrival at this new destination.
    _wait = false;
}

void EnemyUnit::AddForce(const engine::Vector3& force) { _rb->AddForce(force * 10.0f); }

void EnemyUnit::Update() {
    if (IsDead) return;

    if (Formation && !_wait) {
        UnitAction action = Formation->GetAction();
        // Under any other action an arrival is not reported and `_wait` stays false, so the check
        // repeats in later frames until the action allows it.
        bool reporting = action == UnitAction::Formation || action == UnitAction::Go;
        if (reporting && engine::Vector3::Distance(GetTransform().Position(), _agent->Destination()) <= epsilon) {
            Formation->ReportOnPosition(UnitId);
            _wait = true;
            OnUnitOnPosition();
        }
    }
    _walk.Step(_agent->Velocity().Magnitude(), engine::Time::DeltaTime());
    OnUpdate();
}

void EnemyUnit::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::BALL)) return;
    engine::Rigidbody* ball = other.AttachedRigidbody();
    // Falls back to a body on the collider's own object when none is attached.
    if (!ball) ball = other.GetComponent<engine::Rigidbody>();
    if (!ball) return;
    engine::Vector3 velocity = ball->Velocity();
    if (velocity.Magnitude() < MIN_KNOCK_SPEED) return;
    // Remembered now because the next call sets IsDead. The strike that kills also throws the
    // model; a later one only pushes the fallen body.
    const bool wasDead = IsDead;
    OnDeathByPhysics(KILLED_BY_BALL);
    // Comes after the death because a kinematic body ignores forces. AddForce multiplies by 10
    // again, so a ball at speed 3 pushes with a force of 300.
    AddForce(velocity * 10.0f);
    if (!wasDead) Knock(velocity);
}

void EnemyUnit::OnDeathByPhysics(std::string_view cause) {
    if (IsDead) return;
    Fall();
    OnDeath(cause);
    OnUnitDeath(true);
}

void EnemyUnit::OnDeathByHit(std::string_view cause) {
    if (IsDead) return;
    Fall();
    OnDeath(cause);
    OnUnitDeath(false);
    // A random direction with a strength of at most 500, applied straight to the body and so
    // without the factor of 10 in AddForce.
    _rb->AddForce(engine::Random::InsideUnitSphere() * 500.0f);
}

void EnemyUnit::Fall() {
    // Forces now move the body, and the solid collider lets it land on things instead of passing
    // through.
    _rb->SetIsKinematic(false);
    _collider->SetIsTrigger(false);
}

void EnemyUnit::OnDeath(std::string_view cause) {
    if (IsDead) return;
    // Raised before the reports, whose receivers may call back into the soldier; a second death
    // then ends at the guard.
    IsDead = true;
    _agent->SetEnabled(false);

    ReportDeath();
    engine::Engine::Current().Summary().Add(cause);

    _rb->SetUseGravity(false);
    _fall->SetEnabled(true);

    AssetsConfiguration* assets = AssetsConfiguration::instance();
    PlaceEffect(assets->ghost_prefab.Get(), _rb->Position());
    PlaceEffect(assets->EnemyDie_particle.Get(), GetTransform().Position());
    SoundPlayer::Play(Sound::Enemy_Hit);
    // Zero velocity tips the model over. For a killing ball, OnTriggerEnter calls Knock again
    // afterwards with the real velocity, which replaces this fall.
    Knock({0, 0, 0});

    ComponentExtensions::Invoke(
        *this,
        [this] {
            // Read when the step fires, so the stain lies where the body ended up: at height 0.5
            // it is placed at 0.1, at 2.0 there is none.
            engine::Vector3 at = GetTransform().Position();
            if (at.y < BLOOD_MAX_Y)
                PlaceEffect(AssetsConfiguration::instance()->EnemyBlood_particle.Get(), {at.x, BLOOD_Y, at.z});
        },
        BLOOD_DELAY);
    ComponentExtensions::Invoke(*this, [this] { _pooled->ReturnToPool(); }, RETURN_DELAY);
}

void EnemyUnit::OnDeathByBase() {
    if (IsDead) return;
    IsDead = true;
    _agent->SetEnabled(false);

    // With a spawn manager present this already broadcasts OnEnemyDie, so listeners get that
    // message before OnEnemyReachedBase.
    ReportDeath();
    engine::Engine::Current().Summary().Add(REACHED_BASE);
    Messenger<>::Broadcast(Message::OnEnemyReachedBase);

    // No delay is needed, since the body was never set falling and leaves no corpse behind.
    _pooled->ReturnToPool();
    OnUnitDeath(false);
    OnDeathByBaseSound();
    PlaceEffect(AssetsConfiguration::instance()->EnemyExplosion_particle.Get(), GetTransform().Position());
}

// The model falls apart from the body: the body's physics is the battle's, the corpse only cosmetic.
void EnemyUnit::Knock(const engine::Vector3& velocity) {
    // A soldier without a figure skips this, and its model stays with the body.
    if (UnitFigure* figure = _figure.Get()) {
        figure->Reclaim();  // a fall just begun gives way to the ball's throw
        figure->Die(velocity);
    }
}

void EnemyUnit::PlaceEffect(PooledObject* prefab, const engine::Vector3& position) {
    prefab->GetPooledInstance<PooledObject>()->GetTransform().SetPosition(position);
}

void EnemyUnit::OnZeroHP() { OnDeathByHit(); }

void EnemyUnit::OnReturnToPool() {
    HP = _maxHP;
    _collider->SetIsTrigger(true);
    _rb->SetIsKinematic(true);
    _fall->SetEnabled(false);
    if (UnitFigure* figure = _figure.Get()) figure->Reclaim();
}

void EnemyUnit::ReportDeath() {
    // Without a spawn manager the formation is still told. Formation must be set by then, as it is
    // used without a test.
    if (auto* spawner = ManagerInstance::Get(EnemySpawnManager::instance, "EnemySpawnManager"))
        spawner->ReportEnemyDie(this);
    Formation->ReportUnitDied(UnitId);
}

void EnemyUnit::OnUnitOnPathEnd() {
    Battlefield* field = Battlefield::Current();
    // Goes to the agent directly, leaving `_wait` as it was, so walking into the base does not ask
    // for another arrival report. Without a base the agent keeps its old destination.
    if (engine::Transform* base = field ? field->Base() : nullptr) _agent->SetDestination(base->Position());
}

void EnemyUnit::OnDeathByBaseSound() { SoundPlayer::Play(Sound::Enemy_Attack); }

void EnemyUnit::Register(engine::TypeRegistry& types) {
    // The casts pick the overloads without arguments, so a death started by name counts under the
    // default cause: shockwave for physics, projectile for a hit.
    types.Component<EnemyUnit>("EnemyUnit")
        .Base<Unit>()
        .Field("Attack", &EnemyUnit::Attack)
        .Field("Speed", &EnemyUnit::Speed)
        .Field("Visual", &EnemyUnit::Visual)
        .Field("Formation", &EnemyUnit::Formation)
        .Field("UnitId", &EnemyUnit::UnitId)
        .Method("OnDeathByPhysics", static_cast<void (EnemyUnit::*)()>(&EnemyUnit::OnDeathByPhysics))
        .Method("OnDeathByHit", static_cast<void (EnemyUnit::*)()>(&EnemyUnit::OnDeathByHit))
        .Method("OnDeathByBase", &EnemyUnit::OnDeathByBase);
}

}  // namespace game
