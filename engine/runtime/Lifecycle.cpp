/*
 * Carries each component from Awake through OnEnable, Start and the step callbacks to OnDisable
 * and OnDestroy. Waking enters a component in the full list, the pending starts and a roll for
 * each step it takes part in; the Run passes walk those rolls by index. Callbacks can change the
 * lists during a pass, so removal only nulls an entry, and Compact closes the gaps at the end of
 * the frame. Ref guards notice a component destroyed by its own callback.
 */
#include "engine/runtime/Lifecycle.h"

#include "engine/runtime/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <iterator>

namespace engine {

void Lifecycle::Roll::Add(Component& component) {
    component._rollPlaces[_slot] = static_cast<int>(_items.size());
    _items.push_back(&component);
}

void Lifecycle::Roll::Drop(Component& component) {
    int& place = component._rollPlaces[_slot];
    // A negative place means the component is not in this roll, so dropping it twice counts one
    // removal.
    if (place < 0) return;
    _items[static_cast<size_t>(place)] = nullptr;
    place = -1;
    ++_removed;
}

void Lifecycle::Roll::Compact() {
    if (_removed == 0) return;
    size_t kept = 0;
    for (Component* component : _items) {
        if (!component) continue;
        // Each survivor learns its new place, or a later Drop would null another's entry: in [A,
        // null, C], C moves from 2 to 1. Order is kept.
        component->_rollPlaces[_slot] = static_cast<int>(kept);
        _items[kept++] = component;
    }
    _items.resize(kept);
    _removed = 0;
}

void Lifecycle::Awaken(Component& component) {
    component._awoken = true;
    component._updateIndex = static_cast<int>(_components.size());
    _components.push_back(&component);
    _pendingStarts.Add(component);
    // Bit n puts the component in roll n: a mask of 5 (bits 0 and 2) gives it FixedUpdate and
    // LateUpdate but no Update.
    for (size_t step = 0; step < std::size(_steps); ++step)
        if (component._stepCallbacks & (1u << step)) _steps[step].Add(component);
    _index.Awoken(component);
    component.Awake();
}

void Lifecycle::Enable(Component& component) {
    // Flag and index change before the callback, so OnEnable finds its component already listed,
    // and a nested switch-on does not run it twice.
    component._onEnableCalled = true;
    _index.Enabled(component);
    component.OnEnable();
}

void Lifecycle::Disable(Component& component) {
    component._onEnableCalled = false;
    _index.Disabled(component);
    component.OnDisable();
}

Lifecycle::SubtreeLease::SubtreeLease(Lifecycle& lifecycle, SceneObject& root) : _lifecycle(lifecycle) {
    // One buffer per nesting depth (a callback may activate another subtree), each kept with
    // its capacity, so steady activations allocate nothing.
    if (_lifecycle._leased == _lifecycle._subtrees.size()) _lifecycle._subtrees.emplace_back();
    _objects = &_lifecycle._subtrees[_lifecycle._leased++];
    std::vector<SceneObject*>& stack = _lifecycle._walk;
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        SceneObject* at = stack.back();
        stack.pop_back();
        _objects->emplace_back(at);
        const auto& children = at->GetTransform().Children();
        // Pushed in reverse so that the first child is popped first: parents come before children,
        // siblings in order. A child switched off is left out with everything below it.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->GetSceneObject().ActiveSelf()) stack.push_back(&(*it)->GetSceneObject());
    }
}

Lifecycle::SubtreeLease::~SubtreeLease() {
    // Clearing keeps the capacity for the next lease. Leases must end in reverse order of their
    // start, as scoped locals do.
    _objects->clear();
    --_lifecycle._leased;
}

void Lifecycle::Activate(SceneObject& root) {
    SubtreeLease subtree(*this, root);
    for (const Ref<SceneObject>& ref : subtree.Objects()) {
        // Index loop and re-checks: a callback may add components, or switch or destroy objects.
        for (size_t i = 0; i < ref->Components().size(); ++i) {
            SceneObject* object = ref.Get();
            if (!object || !object->ActiveInHierarchy()) break;
            Component& component = *object->Components()[i];
            if (component.IsDestroyPending()) continue;
            Ref<Component> alive(&component);
            if (!component._awoken) Awaken(component);
            // Awake may have destroyed the component, switched it off or already enabled it, so
            // everything is checked again.
            if (alive && component._enabled && !component._onEnableCalled && ref && ref->ActiveInHierarchy())
                Enable(component);
        }
    }
}

void Lifecycle::Deactivate(SceneObject& root) {
    SubtreeLease subtree(*this, root);
    for (const Ref<SceneObject>& ref : subtree.Objects()) {
        for (size_t i = 0; ref && i < ref->Components().size(); ++i) {
            Component& component = *ref->Components()[i];
            // Only a component whose OnEnable ran gets OnDisable.
            if (component._onEnableCalled) Disable(component);
        }
        if (ref) _scheduler.ObjectDeactivated(*ref);
    }
}

void Lifecycle::Create(Component& component) {
    Ref<Component> alive(&component);
    // Awake runs whatever the owner's state; only OnEnable needs an active hierarchy.
    Awaken(component);
    if (alive && component._enabled && component.Owner()->ActiveInHierarchy()) Enable(component);
}

void Lifecycle::EnabledChanged(Component& component, bool enabled) {
    if (enabled && !component._onEnableCalled) Enable(component);
    else if (!enabled && component._onEnableCalled) Disable(component);
}

void Lifecycle::Remove(Component& component) {
    Ref<Component> alive(&component);
    // OnDisable comes before OnDestroy, and either may free the component, hence the guard.
    if (component._onEnableCalled) Disable(component);
    if (alive && component._awoken) component.OnDestroy();
    if (component._awoken) _index.Removed(component);
    _scheduler.ComponentRemoved(component);
    if (component._updateIndex >= 0) {
        // Nulled rather than erased, so the other components' stored indices stay right until
        // Compact.
        _components[static_cast<size_t>(component._updateIndex)] = nullptr;
        component._updateIndex = -1;
        ++_removed;
    }
    _pendingStarts.Drop(component);
    for (Roll& roll : _steps) roll.Drop(component);
}

template <typename Call>
void Lifecycle::ForEachRunning(size_t callback, Call call) {
    // Components created during the pass wait for the next frame. A component is enabled and
    // in an active hierarchy exactly while its OnEnable has run without an OnDisable after it
    // (every switch of either goes through Enable and Disable), so that flag stands in for the
    // walk up the parents.
    const std::vector<Component*>& components = _steps[callback].Items();
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        // Read afresh each time: an earlier callback may have nulled this entry or moved the
        // storage by adding components.
        Component* component = components[i];
        if (component && component->_started && component->_onEnableCalled) call(*component);
    }
}

void Lifecycle::RunStarts() {
    const std::vector<Component*>& pending = _pendingStarts.Items();
    // Components added by a Start wait for the next frame's pass.
    const size_t count = pending.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = pending[i];
        // A component that is off stays pending, and gets its Start in the first pass that finds
        // it active.
        if (component && component->IsActiveAndEnabled()) {
            component->_started = true;
            _pendingStarts.Drop(*component);
            component->Start();
        }
    }
}

void Lifecycle::RunFixedUpdates() {
    ForEachRunning(0, [](Component& component) { component.FixedUpdate(); });
}

void Lifecycle::RunUpdates() {
    ForEachRunning(1, [](Component& component) { component.Update(); });
}

void Lifecycle::RunLateUpdates() {
    ForEachRunning(2, [](Component& component) { component.LateUpdate(); });
}

// Must not run during a pass, since it moves entries under the index being walked.
void Lifecycle::Compact() {
    _pendingStarts.Compact();
    for (Roll& roll : _steps) roll.Compact();
    if (_removed == 0) return;
    size_t kept = 0;
    for (Component* component : _components) {
        if (!component) continue;
        component->_updateIndex = static_cast<int>(kept);
        _components[kept++] = component;
    }
    _components.resize(kept);
    _removed = 0;
}

}  // namespace engine
