/*
 * Handles a prop's single destruction by the ball. Start warms the debris pool, and OnTriggerEnter
 * places the debris, schedules the object's removal and reports the table element as reached.
 */
#include "game/table/Destroyable.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/core/PooledObject.h"
#include "game/core/Tags.h"

namespace game {

namespace {
// Null both for no prefab and for a prefab without a PooledObject, so Start preloads only pooled
// debris.
PooledObject* PooledDebris(engine::SceneObject* debris) { return debris ? debris->GetComponent<PooledObject>() : nullptr; }
}  // namespace

void Destroyable::Start() {
    if (PooledObject* debris = PooledDebris(DestroyParticlePrefab.Get())) debris->PreloadObjects(1);
}

void Destroyable::OnTriggerEnter(engine::Collider& other) {
    // The object outlives this call, so the flag is what stops a second touch from repeating the
    // debris and the report.
    if (_destroyed || !other.CompareTag(Tags::BALL)) return;
    if (engine::SceneObject* debris = DestroyParticlePrefab.Get()) PooledObject::Place(*debris, GetTransform().Position());
    if (HasDestroyAnim) {
        // Sent before the delayed removal so that listeners can start their animation; having no
        // listener is allowed.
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
