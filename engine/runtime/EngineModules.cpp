#include "engine/runtime/EngineModules.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"

namespace engine {

void InstallEngineModules(Engine& engine) {
    RegisterEngineTypes(engine.Types());
    // One line per module, in system order (tweens before physics, so rigid-body tweens set
    // their kinematic targets before each step).
}

}  // namespace engine
