#pragma once
// The pool of one template: a scene object of its own that hands out spare instances of the
// template, or new ones when it has none, and takes instances back. Pools are found by name in
// one process-wide registry; a pool leaves it when disabled, which happens when its scene is
// unloaded, so every scene builds its pools afresh.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class PooledObject;

class ObjectPool : public engine::Component {
public:
    /// The pool of `prefab`, named after it ("<name> Pool"); created at the root of the active
    /// scene on the first request.
    static ObjectPool* GetPool(PooledObject& prefab);

    /// An active instance of the template: the last spare returned, or a new one.
    PooledObject* GetObject();
    /// Deactivates `obj` and keeps it as a spare.
    void AddObject(PooledObject& obj);
    /// Creates `count` spares at once.
    void PreloadObjects(int count);
    /// Creates spares until the pool has made `total` instances (out and spare), so that it
    /// serves that many at once without making one during play.
    void Reserve(int total);
    /// Instances made so far, out and spare.
    int InstanceCount() const { return _made; }

    void OnDisable() override;

    static void Register(engine::TypeRegistry& types);

private:
    PooledObject& CreateInstance();

    engine::Ref<PooledObject> prefab;
    std::vector<engine::Ref<PooledObject>> availableObjects;  // a stack: the last added goes first
    int _made = 0;

    static std::map<std::string, engine::Ref<ObjectPool>, std::less<>> _knownPools;
};

}  // namespace game
