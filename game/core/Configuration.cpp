/*
 * Looks up a configuration by run-time type, going through every configuration in the folder and
 * returning the first match.
 */
#include "game/core/Configuration.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

Configuration* Configuration::Load(const engine::TypeInfo& type) {
    engine::AssetDatabase& assets = engine::Engine::Current().Assets();
    for (Configuration* configuration : assets.LoadAll<Configuration>(Folder)) {
        const engine::TypeInfo* actual = assets.Types().TypeOf(*configuration);
        // IsA rather than equality, so a kind derived from `type` matches too.
        if (actual && actual->IsA(type)) return configuration;
    }
    return nullptr;
}

void Configuration::Register(engine::TypeRegistry& types) { types.Asset<Configuration>("Configuration"); }

}  // namespace game
