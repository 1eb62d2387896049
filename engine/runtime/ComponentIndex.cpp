/*
 * Passes each component's waking, switching on or off and removal to every list built so far. Each
 * list filters by its own type, so callers report components without checking what they are.
 */
#include "engine/runtime/ComponentIndex.h"

#include "engine/scene/Component.h"

namespace engine {

bool ComponentIndex::IsOn(const Component& component) { return component._onEnableCalled; }

void ComponentIndex::Enabled(Component& component) {
    for (auto& [type, list] : _lists) list->Add(component);
}

void ComponentIndex::Disabled(Component& component) {
    for (auto& [type, list] : _lists) list->Remove(component);
}

void ComponentIndex::Awoken(Component& component) {
    for (auto& [type, list] : _lists) list->Count(component, 1);
}

void ComponentIndex::Removed(Component& component) {
    for (auto& [type, list] : _lists) list->Count(component, -1);
}

}  // namespace engine
