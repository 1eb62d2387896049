#pragma once
// A kept list for a physics search (a blast, a shockwave) that has room from the start for more
// colliders than one search finds, so that neither the first search nor a crowded one allocates.
#include <cstddef>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class ColliderBuffer : public std::vector<engine::Collider*> {
public:
    static constexpr std::size_t Room = 128;
    ColliderBuffer() { reserve(Room); }
};

}  // namespace game
