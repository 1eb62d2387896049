#pragma once
// Registers the configuration assets and the sound names with the engine, and names the game's
// physics layers.
namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterConfigurationTypes(engine::TypeRegistry& types);

}  // namespace game
