#pragma once
// Removal of objects: Destroy() queues an object for the end of the frame; removal itself calls
// OnDisable then OnDestroy on every component, children before parents, then frees the objects
// so that every Ref to them reads as empty.
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {

class Component;
class Lifecycle;
class SceneObject;

class DestroyQueue {
public:
    explicit DestroyQueue(Lifecycle& lifecycle);

    void Queue(Object& object);
    /// Removes everything queued (and whatever that removal queues in turn).
    void Flush();
    void DestroyNow(Object& object);

private:
    void DestroyTree(SceneObject& object);
    void DestroyComponent(Component& component);

    Lifecycle& _lifecycle;
    std::vector<ObjectHandle> _queued;
    std::vector<ObjectHandle> _batch;       // the queue being drained
    std::vector<Ref<SceneObject>> _children;  // DestroyTree's stack of children to visit
};

}  // namespace engine
