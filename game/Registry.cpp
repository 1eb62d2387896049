/*
 * Fills the given type registry group by group, then sets up what the game adds to the engine
 * itself. The last two steps use Engine::Current() and not `types`, so an engine must be running
 * and `types` should be its registry.
 */
#include "game/Registry.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/core/ConfigurationTypes.h"
#include "game/core/LayerCollisions.h"
#include "game/core/PoolTypes.h"
#include "game/level/LevelContentCheck.h"
#include "game/level/LevelTypes.h"
#include "game/shell/ShellTypes.h"
#include "game/table/TableElements.h"
#include "game/table/TableTypes.h"
#include "game/tools/ToolsTypes.h"
#include "game/units/BattleTypes.h"
#include "game/units/UnitTypes.h"

#include <memory>

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterPoolTypes(types);
    RegisterConfigurationTypes(types);
    RegisterUnitTypes(types);  // before the table and battle types, which derive from Unit
    RegisterLevelTypes(types);
    RegisterTableTypes(types);
    RegisterBattleTypes(types);
    RegisterToolsTypes(types);
    RegisterShellTypes(types);
    // Runs after RegisterConfigurationTypes, which gives the layers their names.
    LayerCollisions::Apply();
    LevelContentCheck::Install(engine::Engine::Current().Assets());
    engine::Engine::Current().AddSystem(std::make_unique<TableElements>());
}

}  // namespace game
