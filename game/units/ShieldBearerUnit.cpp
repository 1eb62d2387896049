#include "game/units/ShieldBearerUnit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/core/SoundPlayer.h"

namespace game {

void ShieldBearerUnit::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.GetSceneObject().CompareTag(Tags::BALL) || collision.contacts.empty()) return;
    engine::Collider* own = collision.contacts.front().thisCollider;
    if (!Shield || Shield->IsDestroyPending() || !own || own->Owner() != Shield.Get()) return;
    engine::Destroy(Shield.Get());
    SoundPlayer::Play(Sound::Enemy_ShieldHit);
}

void ShieldBearerUnit::OnUnitDeath(bool /*byBall*/) {
    if (Shield) Shield->SetLayer(Layers::NO_BALL_COLLISION_INT);
}

void ShieldBearerUnit::Register(engine::TypeRegistry& types) {
    types.Component<ShieldBearerUnit>("ShieldBearerUnit").Base<EnemyUnit>().Field("Shield", &ShieldBearerUnit::Shield);
}

}  // namespace game
