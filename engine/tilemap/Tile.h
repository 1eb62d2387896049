#pragma once
// What a tilemap cell holds. One tile is usually shared by many cells; derived types add what a
// kind of tile needs, and callers pick them out with Tilemap::GetTile<T>.
#include <string>
#include <utility>

namespace engine {

class Tile {
public:
    explicit Tile(std::string name = "Tile") : _name(std::move(name)) {}
    virtual ~Tile() = default;

    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

}  // namespace engine
