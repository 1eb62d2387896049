/*
 * Adds an explosion to the ordinary soldier's death. A death by the ball goes through Explode,
 * which hides the model, kills and throws what is near and places a pooled effect. The _exploded
 * flag then blocks knocks until OnReturnToPool makes the unit whole for its next use.
 */
#include "game/units/KamikazeUnit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/Tags.h"
#include "game/core/SoundPlayer.h"
#include "game/units/UnitFigure.h"

namespace game {

namespace {
constexpr float UPWARDS_MODIFIER = 1.5f;
}

OnceInSeconds KamikazeUnit::explosionSoundTimer{0.1f};

void KamikazeUnit::OnUnitDeath(bool byBall) {
    if (byBall) Explode();
    // Played for either kind of death, exploding or not. The timer is shared, so several deaths
    // within 0.1 seconds give one sound.
    if (explosionSoundTimer.Check()) SoundPlayer::Play(Sound::Enemy_BomberExplode);
}

void KamikazeUnit::Knock(const engine::Vector3& velocity) {
    if (!_exploded) EnemyUnit::Knock(velocity);
}

void KamikazeUnit::OnReturnToPool() {
    EnemyUnit::OnReturnToPool();
    _exploded = false;
    // Undoes the hiding in Explode; without it a reused kamikaze would walk about unseen.
    if (engine::Transform* model = Visual.Get()) model->GetSceneObject().SetActive(true);
}

void KamikazeUnit::Explode() {
    _exploded = true;
    if (UnitFigure* figure = _figure.Get()) figure->Reclaim();  // off a corpse its fall handed it to
    if (engine::Transform* model = Visual.Get()) model->GetSceneObject().SetActive(false);
    const GameplayConfiguration& config = *GameplayConfiguration::instance();
    const engine::Vector3 center = GetTransform().Position();
    engine::Physics::OverlapSphere(center, config.BumperShockwaveRadius, _inBlast);
    for (engine::Collider* hit : _inBlast) {
        engine::SceneObject& object = hit->GetSceneObject();
        // The blast neither hurts nor pushes its own kamikaze or a ball.
        if (&object == &GetSceneObject() || object.CompareTag(Tags::BALL)) continue;
        if (object.CompareTag(Tags::ENEMY))
            if (auto* soldier = object.GetComponent<EnemyUnit>()) soldier->OnDeathByHit(KILLED_BY_EXPLOSION);
        // Looked up after the kill, so a soldier whose body is loose by then is thrown by the same
        // blast that killed it. Kinematic bodies do not respond to forces and are passed over.
        auto* body = object.GetComponent<engine::Rigidbody>();
        if (body && !body->IsKinematic())
            body->AddExplosionForce(config.BumperShockwaveForce, center, config.BumperShockwaveRadius,
                                    UPWARDS_MODIFIER);
    }
    AssetsConfiguration::instance()
        ->KamikazeExplosion_particle->GetPooledInstance<PooledObject>()
        ->GetTransform()
        .SetPosition(center);
}

void KamikazeUnit::Register(engine::TypeRegistry& types) {
    types.Component<KamikazeUnit>("KamikazeUnit").Base<EnemyUnit>();
}

}  // namespace game
