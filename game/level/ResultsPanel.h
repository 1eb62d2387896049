#pragma once
// The numbers on a win or lost panel: kills, breaches, balls lost and the level's time, and on
// the win panel the star rating (earned stars in gold, the others dimmed). A panel without
// stars (the lost one) leaves Stars empty.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/level/LevelResults.h"

#include <vector>

namespace engine {
class Image;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class ResultsPanel : public engine::Component {
public:
    engine::Ref<engine::Text> Kills;
    engine::Ref<engine::Text> Breaches;
    engine::Ref<engine::Text> BallsLost;
    engine::Ref<engine::Text> Time;
    std::vector<engine::Ref<engine::Image>> Stars;
    engine::Color EarnedColor{1.0f, 0.82f, 0.4f, 1};
    engine::Color MissingColor{0.23f, 0.27f, 0.36f, 1};

    void Show(const LevelResults& results);

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
