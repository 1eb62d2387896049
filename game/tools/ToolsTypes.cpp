#include "game/tools/ToolsTypes.h"

#include "game/tools/DestroyGO.h"
#include "game/tools/ShowcaseDriver.h"

namespace game {

void RegisterToolsTypes(engine::TypeRegistry& types) {
    ShowcaseDriver::Register(types);
    DestroyGO::Register(types);
}

}  // namespace game
