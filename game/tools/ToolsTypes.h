#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the tools and cosmetic behaviours.
void RegisterToolsTypes(engine::TypeRegistry& types);

}  // namespace game
