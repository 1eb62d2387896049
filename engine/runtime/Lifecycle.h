#pragma once
// Creates, enables, disables and updates components in the engine's order. It keeps, in creation
// order, the components awaiting Start and, for each per-step callback, the components whose
// type overrides it, so a frame walks only those; and the index of enabled components by type.
#include "engine/runtime/ComponentIndex.h"
#include "engine/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class Scheduler;

class Lifecycle {
public:
    explicit Lifecycle(Scheduler& scheduler) : _scheduler(scheduler) {}

    /// Brings a subtree that is now active in a running scene to life: for each object (hierarchy
    /// order) and each of its components, Awake if not yet, then OnEnable if enabled.
    void Activate(SceneObject& root);
    /// The subtree stopped being active: OnDisable of its enabled components; their routines stop
    /// and their CallAfter calls are dropped.
    void Deactivate(SceneObject& root);
    /// A component added to an object that is active in a running scene.
    void Create(Component& component);
    void EnabledChanged(Component& component, bool enabled);
    /// Calls OnDisable/OnDestroy for one component that is being removed and forgets it.
    void Remove(Component& component);

    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    /// Drops the entries of removed components (end of frame).
    void Compact();

    /// Components taking part in the frame, in creation order (null entries are removed ones).
    const std::vector<Component*>& Components() const { return _components; }
    /// The enabled components of type T (see ComponentIndex::Of).
    template <typename T> const std::vector<T*>& Enabled() { return _index.Of<T>(_components); }

private:
    /// The objects of a subtree that are switched on, in hierarchy order, in a reused buffer.
    class SubtreeLease {
    public:
        SubtreeLease(Lifecycle& lifecycle, SceneObject& root);
        ~SubtreeLease();
        SubtreeLease(const SubtreeLease&) = delete;
        SubtreeLease& operator=(const SubtreeLease&) = delete;
        const std::vector<Ref<SceneObject>>& Objects() const { return *_objects; }

    private:
        Lifecycle& _lifecycle;
        std::vector<Ref<SceneObject>>* _objects;
    };

    void Awaken(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    /// A list of components in creation order whose entries are emptied on removal and dropped
    /// at the end of the frame; each component knows its place through `place`.
    class Roll {
    public:
        explicit Roll(size_t slot) : _slot(slot) {}
        const std::vector<Component*>& Items() const { return _items; }
        void Add(Component& component);
        void Drop(Component& component);
        void Compact();

    private:
        size_t _slot;  // which of the component's places is its place here
        std::vector<Component*> _items;
        size_t _removed = 0;
    };
    /// Calls `call` on every started, running component of the callback's list.
    template <typename Call> void ForEachRunning(size_t callback, Call call);

    Scheduler& _scheduler;
    std::vector<Component*> _components;
    size_t _removed = 0;
    Roll _pendingStarts{0};
    Roll _steps[3]{Roll(1), Roll(2), Roll(3)};  // FixedUpdate, Update, LateUpdate
    ComponentIndex _index;
    std::deque<std::vector<Ref<SceneObject>>> _subtrees;  // deque: leased buffers never move
    size_t _leased = 0;
    std::vector<SceneObject*> _walk;
};

}  // namespace engine
