#include "game/Registry.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/ConfigurationTypes.h"
#include "game/core/PoolTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterPoolTypes(types);
    RegisterConfigurationTypes(types);
}

}  // namespace game
