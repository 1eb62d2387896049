#pragma once
// Registers the unit base class with the engine (before every unit type derived from it).
namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterUnitTypes(engine::TypeRegistry& types);

}  // namespace game
