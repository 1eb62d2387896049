#pragma once
// One wave of a level: what it brings and when. The level manager turns it into formations and
// spawn requests when its time has come.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class TypeRegistry;
}

namespace game {

class UnitsPath;

class EnemyWave : public engine::Component {
public:
    bool BossWave = false;
    /// Single soldiers, each a formation of its own.
    int Troopers = 0;
    /// Sizes of one square formation each.
    int ShieldBearers = 0;
    int Archers = 0;
    int Kamikazes = 0;
    /// Seconds from the start of the level, before the configured first-wave delay.
    float WaveTime = 0.0f;
    /// The path of all the wave's formations; when empty each draws one of the level's.
    engine::Ref<UnitsPath> Path;
    bool showFeedbackWithThisWave = false;

    /// Authoring refresh: names the object after the wave's content, e.g. "Wave_3 |  BOSS t5 a2 | 12.5s".
    void OnValidate();
    std::string Label() const;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
