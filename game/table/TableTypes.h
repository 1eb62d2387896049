#pragma once
// Registers the pinball table's components.
namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterTableTypes(engine::TypeRegistry& types);

}  // namespace game
