#pragma once
// The level's paths, found below the container in hierarchy order and split into those for
// archer formations and those for everyone else.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class UnitsPath;

class UnitsPathContainer : public engine::Component {
public:
    std::vector<engine::Ref<UnitsPath>> Paths;
    std::vector<engine::Ref<UnitsPath>> ArchersPaths;

    void OnEnable() override;
    /// Authoring refresh.
    void OnValidate();

    static void Register(engine::TypeRegistry& types);

private:
    void CollectPaths();
};

}  // namespace game
