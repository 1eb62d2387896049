#pragma once
// Base of the game's configuration data assets. Exactly one asset of each kind is shipped under
// "_Configuration"; each kind is reached through its own static instance().
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Asset.h"
#include "engine/runtime/Engine.h"

#include <type_traits>

namespace engine {
class TypeInfo;
class TypeRegistry;
}  // namespace engine

namespace game {

class Configuration : public engine::DataAsset {
public:
    /// The folder of the assets folder that holds the configuration assets.
    static constexpr const char* Folder = "_Configuration";

    /// The first asset of kind T under the configuration folder, or nullptr when there is none.
    template <typename T> static T* Load() {
        static_assert(std::is_base_of_v<Configuration, T>);
        auto found = engine::Engine::Current().Assets().LoadAll<T>(Folder);
        return found.empty() ? nullptr : found.front();
    }
    /// The same for a kind known at run time; nullptr also when `type` is no configuration kind.
    static Configuration* Load(const engine::TypeInfo& type);

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
