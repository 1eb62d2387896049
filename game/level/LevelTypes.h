#pragma once
// Registers the level flow's components with the engine.
namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& types);

}  // namespace game
