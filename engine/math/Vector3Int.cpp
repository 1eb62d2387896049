/*
 * Writes the components as text: {1, 2, 3} prints (1, 2, 3).
 */
#include "engine/math/Vector3Int.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Vector3Int& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine
