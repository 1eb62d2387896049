#pragma once
// The run summary's count, per table element, of the times the ball reached it: each bumper,
// target, teleport entrance, tunnel mouth, sliding flipper and destroyable prop registers itself
// here when it is enabled, under its object's path in the scene ("Meadow Table/Table/Bumpers/
// Left Bumper"), and counts through the index it was given, so play allocates nothing and
// searches nothing. An entry outlives its element (a smashed prop, a bumper a boss knocked
// down), so the summary also names what was there and never reached.
//
// The registry is an engine system the game adds with its types; it changes nothing in the game.
// The game's executable adds its counts to the printed summary after the run's state hash
// (`"elements": {path: count}`, `"elementsUnreached": N`), so counting leaves every hash as it was.
#include "engine/runtime/EngineSystem.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}  // namespace engine

namespace game {

class TableElements : public engine::EngineSystem {
public:
    static constexpr const char* ELEMENTS = "elements";
    static constexpr const char* UNREACHED = "elementsUnreached";

    struct Element {
        std::string name;  // the path, made unique
        std::string path;
        long count = 0;
        const engine::Component* owner = nullptr;  // empty while the element is off or gone
    };

    /// The entry of the element at this path: the free one of that name it held before (enabled
    /// again, or the level loaded again), else a new one; a second live element at the same path
    /// gets the path with " (2)", and so on.
    int32_t Add(std::string_view name, const engine::Component& owner);
    /// The element went off; its entry and count stay.
    void Release(int32_t index, const engine::Component& owner);
    void Reached(int32_t index) { ++_elements[static_cast<size_t>(index)].count; }

    const std::vector<Element>& Elements() const { return _elements; }
    int Unreached() const;
    /// Adds ELEMENTS (an object of counts by name) and UNREACHED to the summary's values.
    void WriteTo(nlohmann::json& summary) const;

    /// The path of a component's object: the names from its scene's root down, joined by "/".
    static std::string PathOf(const engine::Component& component);

private:
    std::vector<Element> _elements;
};

/// An element's place in the running engine's registry, kept by the element's component:
/// Enable in OnEnable, Disable in OnDisable, Reached when the ball reaches it. Without a
/// registry (tools, tests that build no game) it counts nothing.
class TableElement {
public:
    void Enable(const engine::Component& owner);
    void Disable(const engine::Component& owner);
    void Reached() const;

private:
    TableElements* _registry = nullptr;
    int32_t _index = -1;
};

}  // namespace game
