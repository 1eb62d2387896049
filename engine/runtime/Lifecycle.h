#pragma once
// Creates, enables, disables and updates components in the engine's order, and keeps the list
// of components that take part in the frame (creation order).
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
    /// Calls `call` on every started, running component whose type overrides `callback`.
    template <typename Call> void ForEachRunning(uint8_t callback, Call call);

    Scheduler& _scheduler;
    std::vector<Component*> _components;
    size_t _removed = 0;
    std::deque<std::vector<Ref<SceneObject>>> _subtrees;  // deque: leased buffers never move
    size_t _leased = 0;
    std::vector<SceneObject*> _walk;
};

}  // namespace engine
