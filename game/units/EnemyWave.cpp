/*
 * Names a wave's object after its place, contents and time, and registers its fields by name with
 * the engine. The name is a snapshot, rewritten when OnValidate runs.
 */
#include "game/units/EnemyWave.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/units/UnitsPath.h"

#include <fmt/format.h>

namespace game {

void EnemyWave::OnValidate() { GetSceneObject().SetName(Label()); }

std::string EnemyWave::Label() const {
    std::string label = fmt::format("Wave_{} | ", GetTransform().GetSiblingIndex());
    // The base already ends in a space and each part brings its own, hence two spaces after the
    // bar. A kind whose count is zero or below is left out: index 2 with 4 archers at 8 s gives
    // "Wave_2 |  a4 | 8s".
    if (BossWave) label += " BOSS";
    if (Troopers > 0) label += fmt::format(" t{}", Troopers);
    if (ShieldBearers > 0) label += fmt::format(" sb{}", ShieldBearers);
    if (Archers > 0) label += fmt::format(" a{}", Archers);
    if (Kamikazes > 0) label += fmt::format(" k{}", Kamikazes);
    return label + fmt::format(" | {}s", WaveTime);
}

void EnemyWave::Register(engine::TypeRegistry& types) {
    types.Component<EnemyWave>("EnemyWave")
        .Field("BossWave", &EnemyWave::BossWave)
        .Field("Troopers", &EnemyWave::Troopers)
        .Field("ShieldBearers", &EnemyWave::ShieldBearers)
        .Field("Archers", &EnemyWave::Archers)
        .Field("Kamikazes", &EnemyWave::Kamikazes)
        .Field("WaveTime", &EnemyWave::WaveTime)
        .Field("Path", &EnemyWave::Path)
        .Field("showFeedbackWithThisWave", &EnemyWave::showFeedbackWithThisWave)
        .Method("OnValidate", &EnemyWave::OnValidate);
}

}  // namespace game
