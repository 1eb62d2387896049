#pragma once
// Registers every game component, struct, data asset and enumeration with the engine, and names
// the game's physics layers.
namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types);

}  // namespace game
