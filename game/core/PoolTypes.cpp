/*
 * Passes one registry to both pool components, so a single call registers the pair.
 */
#include "game/core/PoolTypes.h"

#include "game/core/ObjectPool.h"
#include "game/core/PooledObject.h"

namespace game {

void RegisterPoolTypes(engine::TypeRegistry& types) {
    ObjectPool::Register(types);
    PooledObject::Register(types);
}

}  // namespace game
