/*
 * Handles a ball's strike on the bumper and the bumper's own end. OnCollisionEnter first redirects
 * the ball, then runs the shockwave, the hit circle, the visual pop, the sound and the counter.
 * OnZeroHP shares the shockwave and the circle but then destroys the object. The shockwave finds
 * its targets with an overlap sphere, using the radius and force from GameplayConfiguration, and
 * picks the effect on each by its tag.
 */
#include "game/table/Bumper.h"

#include "engine/fx/HitFlash.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/MathHelper.h"
#include "game/core/Tags.h"
#include "game/core/SoundPlayer.h"
#include "game/table/TableCounters.h"
#include "game/units/EnemyUnit.h"

namespace game {

namespace {
constexpr float HIT_CIRCLE_Y = 1.333f;
constexpr int32_t BOSS_SHOCKWAVE_DAMAGE = 10;
constexpr float PUNCH_TIME = 0.25f;
constexpr int PUNCH_VIBRATO = 2;  // one pop and a smaller rebound

void PlaySound(Sound sound) {
    SoundPlayer::Play(sound);
}
}  // namespace

void Bumper::Awake() {
    IsBuilding = true;
    if (!Visual) Visual = &GetSceneObject();
}

void Bumper::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.GetSceneObject().CompareTag(Tags::BALL)) return;
    const engine::Vector3 center = GetTransform().Position();
    // Stands in as the facing of the hit circle when the collision carries no rigidbody.
    engine::Vector3 towardsBall = engine::Vector3::Forward();
    if (collision.rigidbody) {
        const engine::Vector3 away = MathHelper::DirectionTo(center, collision.rigidbody->Position());
        // Replaces the velocity instead of adding to it, so neither the speed nor the angle of
        // arrival affects the way out.
        collision.rigidbody->SetVelocity(away * GameplayConfiguration::instance()->BumperVelocity);
        towardsBall = away;
    }
    Shockwave();
    PlaceHitCircle(engine::Vector3(center.x, HIT_CIRCLE_Y, center.z), towardsBall);
    VisualOnHit();
    PlaySound(Sound::Ball_BumperHit);
    engine::Engine::Current().Summary().Add(TableCounters::BUMPER_HITS);
    _element.Reached();
}

void Bumper::VisualOnHit() {
    if (!Visual) return;
    engine::Tween::PunchScale(Visual->GetTransform(), _punchVector, PUNCH_TIME, PUNCH_VIBRATO, 0.0f);
    if (auto* flash = Visual->GetComponent<engine::HitFlash>()) flash->Flash();
}

void Bumper::OnZeroHP() {
    // Runs before the object is destroyed, since the shockwave and the circle are both placed from
    // its transform.
    Shockwave();
    PlaceHitCircle(GetTransform().Position(), engine::Vector3::Forward());
    engine::Destroy(&GetSceneObject());
    PlaySound(Sound::Boss_DestroyBumper);
}

void Bumper::Shockwave() {
    const GameplayConfiguration& config = *GameplayConfiguration::instance();
    const engine::Vector3 center = GetTransform().Position();
    engine::Physics::OverlapSphere(center, config.BumperShockwaveRadius, _inShockwave);
    for (engine::Collider* collider : _inShockwave) {
        engine::SceneObject& object = collider->GetSceneObject();
        // Balls are left out because the push would alter the exact velocity that OnCollisionEnter
        // has just set.
        if (&object == &GetSceneObject() || object.CompareTag(Tags::BALL)) continue;
        if (object.CompareTag(Tags::ENEMY)) {
            if (auto* enemy = object.GetComponent<EnemyUnit>()) enemy->OnDeathByPhysics();
        } else if (object.CompareTag(Tags::BOSS)) {
            if (auto* boss = object.GetComponent<Unit>()) boss->OnHit(BOSS_SHOCKWAVE_DAMAGE);
        }
        // Taken from the collider, as the body that moves it may sit on another object, such as a
        // parent.
        engine::Rigidbody* body = collider->AttachedRigidbody();
        if (body && !body->IsKinematic())
            body->AddExplosionForce(config.BumperShockwaveForce, center, config.BumperShockwaveRadius, 1.0f,
                                    engine::ForceMode::Force);
    }
}

// The circle's sparks fly from its rim along its forward axis, so it faces the ball.
void Bumper::PlaceHitCircle(const engine::Vector3& position, const engine::Vector3& towardsBall) {
    PooledObject* circle = AssetsConfiguration::instance()->BumperHitCircle_particle.Get();
    if (!circle) return;
    engine::Transform& placed = circle->GetPooledInstance<PooledObject>()->GetTransform();
    placed.SetPosition(position);
    engine::Vector3 flat(towardsBall.x, 0, towardsBall.z);
    // Height is dropped so the circle stays level: (0.6, 0.5, 0) becomes (1, 0, 0). A direction
    // that is almost vertical leaves nothing to normalise, so forward is used.
    placed.SetForward(flat.SqrMagnitude() > 1e-6f ? flat.Normalized() : engine::Vector3::Forward());
}

void Bumper::Register(engine::TypeRegistry& types) {
    types.Component<Bumper>("Bumper")
        .Base<Unit>()
        .Field("Visual", &Bumper::Visual)
        .Method("VisualOnHit", &Bumper::VisualOnHit)
        .Method("OnZeroHP", &Bumper::OnZeroHP);
}

}  // namespace game
