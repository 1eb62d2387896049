/*
 * Keeps a list of hit counts that only grows, so an index handed out stays valid for the
 * registry's lifetime. TableElement obtains its index from Add when its component is enabled and
 * uses it for each later count. Releasing an entry clears its owner alone, which lets a component
 * at the same path take the entry over and continue its count.
 */
#include "game/table/TableElements.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace game {

int32_t TableElements::Add(std::string_view name, const engine::Component& owner) {
    int taken = 0;
    for (size_t i = 0; i < _elements.size(); ++i) {
        Element& element = _elements[i];
        if (element.owner == &owner) return static_cast<int32_t>(i);
        // Compares the raw path, not the unique name, so a free entry carrying a suffix can be
        // found again.
        if (element.path != name) continue;
        if (!element.owner) {
            element.owner = &owner;
            return static_cast<int32_t>(i);
        }
        ++taken;
    }
    std::string unique(name);
    // Here each entry at this path has a live owner. With one of them taken is 1 and the new name
    // ends in " (2)"; with two, in " (3)".
    if (taken > 0) unique += " (" + std::to_string(taken + 1) + ")";
    _elements.push_back({std::move(unique), std::string(name), 0, &owner});
    return static_cast<int32_t>(_elements.size() - 1);
}

void TableElements::Release(int32_t index, const engine::Component& owner) {
    Element& element = _elements[static_cast<size_t>(index)];
    // The owner is compared so that a late or repeated release cannot free an entry another
    // component has since claimed.
    if (element.owner == &owner) element.owner = nullptr;
}

int TableElements::Unreached() const {
    int unreached = 0;
    for (const Element& element : _elements)
        if (element.count == 0) ++unreached;
    return unreached;
}

void TableElements::WriteTo(nlohmann::json& summary) const {
    nlohmann::json counts = nlohmann::json::object();
    // Keyed by the unique name, since two entries sharing a path would overwrite each other.
    for (const Element& element : _elements) counts[element.name] = element.count;
    summary[ELEMENTS] = std::move(counts);
    summary[UNREACHED] = Unreached();
}

std::string TableElements::PathOf(const engine::Component& component) {
    std::string path = component.GetSceneObject().Name();
    for (const engine::SceneObject* at = component.GetSceneObject().ParentObject(); at; at = at->ParentObject())
        path = at->Name() + "/" + path;
    return path;
}

void TableElement::Enable(const engine::Component& owner) {
    // Looked up again on each enable until a registry is found.
    if (!_registry) _registry = engine::Engine::Current().GetSystem<TableElements>();
    if (_registry) _index = _registry->Add(TableElements::PathOf(owner), owner);
}

void TableElement::Disable(const engine::Component& owner) {
    if (_registry && _index >= 0) _registry->Release(_index, owner);
}

void TableElement::Reached() const {
    if (_registry && _index >= 0) _registry->Reached(_index);
}

}  // namespace game
