#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {

/// The components of the shell round the game: the pause, settings, launch and level-select menus.
void RegisterShellTypes(engine::TypeRegistry& types);

}  // namespace game
