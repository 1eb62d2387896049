#pragma once
// Sorting layers of sprites.
namespace game {

struct SortingLayers {
    static constexpr const char* DEFAULT = "Default";
    static constexpr int DEFAULT_ID = 0;
};

}  // namespace game
