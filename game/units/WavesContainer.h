#pragma once
// The level's waves: every wave below the container, in hierarchy order, which is the order
// the level manager starts them in.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class EnemyWave;

class WavesContainer : public engine::Component {
public:
    std::vector<engine::Ref<EnemyWave>> Waves;

    void OnEnable() override;
    /// Authoring refresh.
    void OnValidate();

    static void Register(engine::TypeRegistry& types);

private:
    void CollectWaves();
};

}  // namespace game
