#pragma once
// Registers every game component, struct, data asset and enumeration with the engine, names the
// game's physics layers and applies their collision matrix, and adds the game's checks of the
// scenes it loads and the table elements' counts (to the running engine).
namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types);

}  // namespace game
