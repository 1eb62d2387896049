/*
 * Links templates and instances to their pools through one reference, `_pool`. Calls on a template
 * go through LivePool, which finds or creates the pool when the reference is empty; ReturnToPool
 * on an instance uses the reference as it is and creates nothing.
 */
#include "game/core/PooledObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ObjectPool.h"

namespace game {

ObjectPool* PooledObject::Pool() const { return _pool.Get(); }

void PooledObject::SetPool(ObjectPool* pool) { _pool = pool; }

// The template's pool, replaced when the one it had went with its scene.
ObjectPool& PooledObject::LivePool() {
    if (!_pool) _pool = ObjectPool::GetPool(*this);
    return *_pool;
}

PooledObject& PooledObject::TakeInstance() { return *LivePool().GetObject(); }

void PooledObject::PreloadObjects(int count) { LivePool().PreloadObjects(count); }

void PooledObject::Place(engine::SceneObject& effect, const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (auto* pooled = effect.GetComponent<PooledObject>())
        pooled->TakeInstance().GetTransform().SetPositionAndRotation(position, rotation);
    else
        engine::Instantiate(effect, position, rotation);
}

void PooledObject::ReservePool(int total) { LivePool().Reserve(total); }

void PooledObject::ReturnToPool() {
    if (_spare) return;
    ObjectPool* pool = _pool.Get();
    // An instance without a pool is destroyed, and OnReturnToPool is not called for it.
    if (!pool) {
        engine::Destroy(&GetSceneObject());
        return;
    }
    GetTransform().SetParent(&pool->GetTransform(), true);
    pool->AddObject(*this);
    // Runs last, so an override sees the object already deactivated and marked as a spare.
    OnReturnToPool();
}

void PooledObject::Register(engine::TypeRegistry& types) {
    types.Component<PooledObject>("PooledObject")
        .Method("ReturnToPool", &PooledObject::ReturnToPool)
        .Method("PreloadObjects", &PooledObject::PreloadObjects);
}

}  // namespace game
