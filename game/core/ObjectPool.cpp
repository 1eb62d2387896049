/*
 * Keeps spare instances on a stack and makes new ones when it runs out. GetPool finds or creates
 * the pool object for a template; GetObject and AddObject then move instances out and back,
 * switching their active state and `_spare` flag together. Preloading fills the stack ahead of
 * need.
 */
#include "game/core/ObjectPool.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PooledObject.h"

#include <algorithm>

namespace game {

std::map<std::string, engine::Ref<ObjectPool>, std::less<>> ObjectPool::_knownPools;

ObjectPool* ObjectPool::GetPool(PooledObject& prefab) {
    // The key doubles as the pool object's name, and OnDisable erases by that name, so the object
    // must not be renamed.
    std::string key = prefab.GetSceneObject().Name() + " Pool";
    // An entry whose pool has been destroyed counts as missing and is overwritten below.
    if (auto known = _knownPools.find(key); known != _knownPools.end() && known->second) return known->second.Get();

    engine::SceneObject& object = engine::Engine::Current().Scenes().GetActiveScene().CreateObject(key);
    auto* pool = object.AddComponent<ObjectPool>();
    pool->prefab = &prefab;
    _knownPools.insert_or_assign(std::move(key), pool);
    return pool;
}

PooledObject* ObjectPool::GetObject() {
    // A spare can only be missing if something destroyed it behind the pool's back.
    while (!availableObjects.empty()) {
        PooledObject* spare = availableObjects.back().Get();
        availableObjects.pop_back();
        if (!spare) continue;
        spare->_spare = false;
        spare->GetSceneObject().SetActive(true);
        return spare;
    }
    PooledObject& instance = CreateInstance();
    // Without its pool set, the instance would be destroyed on return instead of kept.
    instance.SetPool(this);
    return &instance;
}

void ObjectPool::AddObject(PooledObject& obj) {
    obj.GetSceneObject().SetActive(false);
    // A second push of the same spare would let two callers receive it.
    if (obj._spare) return;
    obj._spare = true;
    availableObjects.emplace_back(&obj);
}

void ObjectPool::PreloadObjects(int count) {
    availableObjects.reserve(availableObjects.size() + static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        PooledObject& instance = CreateInstance();
        instance.GetSceneObject().SetActive(false);
        instance.SetPool(this);
        instance._spare = true;
        availableObjects.emplace_back(&instance);
    }
}

void ObjectPool::Reserve(int total) {
    // With 6 made and a total of 10 this adds 4; with 12 made the count is -2 and the loop adds
    // none.
    PreloadObjects(total - _made);
    // Every instance out may come back at once.
    availableObjects.reserve(static_cast<size_t>(std::max(total, 0)));
}

// A copy under the pool with the template's local placement, as active as the template is.
PooledObject& ObjectPool::CreateInstance() {
    // Counts creations and is not lowered when an instance is destroyed.
    ++_made;
    return engine::Instantiate(*prefab, &GetTransform());
}

void ObjectPool::OnDisable() { _knownPools.erase(GetSceneObject().Name()); }

void ObjectPool::Register(engine::TypeRegistry& types) { types.Component<ObjectPool>("ObjectPool"); }

}  // namespace game
