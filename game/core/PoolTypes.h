#pragma once
// Registers the object pool's components with the engine.
namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterPoolTypes(engine::TypeRegistry& types);

}  // namespace game
