/*
 * Creates the input system and gives the engine ownership of it.
 */
#include "engine/input/InputModule.h"

#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"

namespace engine {

void InstallInput(Engine& engine) { engine.AddSystem(std::make_unique<InputSystem>(engine)); }

}  // namespace engine
