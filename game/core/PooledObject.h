#pragma once
// Base of every object that is taken from a pool and given back instead of being created and
// destroyed each time. Called on a template, it hands out instances from the template's pool;
// called on an instance, it returns the instance to the pool it came from.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class TypeRegistry;
}

namespace game {

class ObjectPool;

class PooledObject : public engine::Component {
public:
    /// On an instance, its pool; on a template, the pool serving it. nullptr once that pool was
    /// removed with its scene. Never copied to instances.
    ObjectPool* Pool() const;
    void SetPool(ObjectPool* pool);

    /// On a template: an active instance from its pool. Throws std::bad_cast when the instance
    /// is not a T.
    template <typename T> T* GetPooledInstance() { return &dynamic_cast<T&>(TakeInstance()); }
    /// On a template: makes sure its pool exists and adds `count` spares to it.
    void PreloadObjects(int count);
    /// On a template: makes sure its pool has made at least `total` instances.
    void ReservePool(int total);
    /// On an instance that is done: back to its pool, or removed if that pool is gone. A spare
    /// already back in its pool stays there once: a second return would let the pool hand the
    /// one instance to two callers.
    void ReturnToPool();
    /// A copy of the template `effect` placed at `position`: from its pool when the template is
    /// pooled (a level reserves those as it loads), else a new instance.
    static void Place(engine::SceneObject& effect, const engine::Vector3& position,
                      const engine::Quaternion& rotation = engine::Quaternion::Identity());
    /// Whether the instance is a spare waiting in its pool.
    bool IsSpare() const { return _spare; }

    /// Called after the instance has gone back into its pool.
    virtual void OnReturnToPool() {}

    static void Register(engine::TypeRegistry& types);

private:
    friend class ObjectPool;

    ObjectPool& LivePool();
    PooledObject& TakeInstance();

    engine::Ref<ObjectPool> _pool;
    bool _spare = false;  // set and cleared by the pool
};

}  // namespace game
