#pragma once
// The level's general spawn points: the container's direct active children, in sibling order.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class SpawnPointContainer : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> SpawnPoints;

    void OnEnable() override;
    /// Authoring refresh.
    void OnValidate();

    static void Register(engine::TypeRegistry& types);

private:
    void CollectSpawnPoints();
};

}  // namespace game
