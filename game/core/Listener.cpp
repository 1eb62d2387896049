#include "game/core/Listener.h"

namespace game {

bool Listener::operator==(const Listener& other) const {
    // Operations of different types are different; equal types compare as that type.
    return _object == other._object && *_operationType == *other._operationType &&
           _sameOperation(_operation, other._operation);
}

}  // namespace game
