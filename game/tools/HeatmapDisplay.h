#pragma once
// Shows the heatmaps last made (Miscellaneous/hm.png and hm2.png in the data folder) on a
// heatmap generator's sprite and materials when its scene starts, so the Heatmap scene shows the
// result over the table in the game's window. Without them it says how to make them.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine {
class Texture2D;
class TypeRegistry;
}  // namespace engine

namespace game {

class HeatmapGenerator;

class HeatmapDisplay : public engine::Component {
public:
    engine::Ref<HeatmapGenerator> Generator;

    void Start() override;

    static void Register(engine::TypeRegistry& types);

private:
    std::unique_ptr<engine::Texture2D> _positions;
    std::unique_ptr<engine::Texture2D> _collisions;
};

}  // namespace game
