#include "game/units/ShieldBearerUnit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Layers.h"
#include "game/core/SoundPlayer.h"
#include "game/core/Tags.h"

namespace game {

bool ShieldBearerUnit::HasShield() const { return Shield && Shield->ActiveSelf(); }

void ShieldBearerUnit::Awake() {
    EnemyUnit::Awake();
    if (Shield) _shieldLayer = Shield->Layer();
}

// The broken shield is put away rather than destroyed, so that the pool can hand it out again.
void ShieldBearerUnit::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.GetSceneObject().CompareTag(Tags::BALL) || collision.contacts.empty()) return;
    engine::Collider* own = collision.contacts.front().thisCollider;
    if (!HasShield() || !own || own->Owner() != Shield.Get()) return;
    Shield->SetActive(false);
    SoundPlayer::Play(Sound::Enemy_ShieldHit);
}

// A soldier that reached the base is already back in its pool, its shield made ready for its
// next walk: that one is left alone.
void ShieldBearerUnit::OnUnitDeath(bool /*byBall*/) {
    if (HasShield() && GetSceneObject().ActiveSelf()) Shield->SetLayer(Layers::NO_BALL_COLLISION_INT);
}

void ShieldBearerUnit::OnReturnToPool() {
    EnemyUnit::OnReturnToPool();
    if (!Shield) return;
    Shield->SetLayer(_shieldLayer);
    Shield->SetActive(true);
}

void ShieldBearerUnit::Register(engine::TypeRegistry& types) {
    types.Component<ShieldBearerUnit>("ShieldBearerUnit").Base<EnemyUnit>().Field("Shield", &ShieldBearerUnit::Shield);
}

}  // namespace game
