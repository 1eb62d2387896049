/*
 * Prints a grid cell as "(x, y)", so {3, -1} gives "(3, -1)".
 */
#include "engine/math/Vector2Int.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Vector2Int& v) { return out << '(' << v.x << ", " << v.y << ')'; }

}  // namespace engine
