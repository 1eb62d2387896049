#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the battle's components: units, paths, waves, formations, the spawn manager.
void RegisterBattleTypes(engine::TypeRegistry& types);

}  // namespace game
