#pragma once
// Names of the 32 physics layers. The engine knows the built-in ones; the game names its own
// at start-up, so scene files may give a layer by name.
#include <array>
#include <string>
#include <string_view>

namespace engine {

class LayerNames {
public:
    static constexpr int Count = 32;
    static void SetName(int layer, std::string name);
    /// The layer of a name, or -1.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);

private:
    static std::array<std::string, Count>& Table();
};

}  // namespace engine
