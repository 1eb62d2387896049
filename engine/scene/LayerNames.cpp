/*
 * Keeps one process-wide table of layer names, created with the built-in names on first use and
 * shared by lookups in both directions.
 */
#include "engine/scene/LayerNames.h"

namespace engine {

std::array<std::string, LayerNames::Count>& LayerNames::Table() {
    static std::array<std::string, Count> names = [] {
        std::array<std::string, Count> builtIn;
        builtIn[0] = "Default";
        builtIn[1] = "TransparentFX";
        builtIn[2] = "Ignore Raycast";
        builtIn[4] = "Water";
        builtIn[5] = "UI";
        return builtIn;
    }();
    return names;
}

void LayerNames::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Table()[static_cast<size_t>(layer)] = std::move(name);
}

int LayerNames::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match layer 3.
    if (name.empty()) return -1;
    const auto& names = Table();
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerNames::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < Count ? Table()[static_cast<size_t>(layer)] : none;
}

}  // namespace engine
