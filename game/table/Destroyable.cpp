#include "game/table/Destroyable.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/core/Tags.h"

namespace game {

void Destroyable::OnTriggerEnter(engine::Collider& other) {
    if (_destroyed || !other.CompareTag(Tags::BALL)) return;
    if (DestroyParticlePrefab)
        engine::Instantiate(*DestroyParticlePrefab, GetTransform().Position(), engine::Quaternion::Identity());
    if (HasDestroyAnim) {
        GetSceneObject().SendMessage("OnDestroyableDestroy", engine::SendMessageOptions::DontRequireReceiver);
        engine::Destroy(&GetSceneObject(), DestoyAnimTime);
    } else {
        engine::Destroy(&GetSceneObject());
    }
    _destroyed = true;
    _element.Reached();
}

void Destroyable::Register(engine::TypeRegistry& types) {
    types.Component<Destroyable>("Destroyable")
        .Field("DestroyParticlePrefab", &Destroyable::DestroyParticlePrefab)
        .Field("HasDestroyAnim", &Destroyable::HasDestroyAnim)
        .Field("DestoyAnimTime", &Destroyable::DestoyAnimTime);
}

}  // namespace game
