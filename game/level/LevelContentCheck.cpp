#include "game/level/LevelContentCheck.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/level/LevelManager.h"
#include "game/units/ArcherBossUnit.h"
#include "game/units/EnemyWave.h"
#include "game/units/UnitsPath.h"
#include "game/units/UnitsPathContainer.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace game {
namespace {

/// Whether the level has paths of each kind.
struct LevelPaths {
    bool marching = false;
    bool archers = false;
};

/// The paths the level manager will draw from, as it finds them on its first frame: those of
/// the first active path container, else the ones set on the level manager itself.
LevelPaths PathsOf(const std::vector<engine::SceneObject*>& objects) {
    LevelPaths paths;
    for (engine::SceneObject* object : objects) {
        if (!object->ActiveInHierarchy() || !object->GetComponent<UnitsPathContainer>()) continue;
        for (UnitsPath* path : object->GetComponentsInChildren<UnitsPath>(false))
            (path->ArchersPath ? paths.archers : paths.marching) = true;
        return paths;
    }
    for (engine::SceneObject* object : objects) {
        if (!object->ActiveInHierarchy()) continue;
        if (LevelManager* level = object->GetComponent<LevelManager>()) {
            paths.marching = !level->PathsOnLvl.empty();
            paths.archers = !level->ArchersPathsOnLvl.empty();
            return paths;
        }
    }
    return paths;
}

constexpr const char* NO_MARCHING_PATH =
    "no marching path (a UnitsPath without ArchersPath under the UnitsPathContainer)";
constexpr const char* NO_ARCHERS_PATH = "no archers' path (a UnitsPath with ArchersPath under the UnitsPathContainer)";

void CheckWave(const engine::BuiltScene& built, const engine::SceneObject& object, const EnemyWave& wave,
               const LevelPaths& paths) {
    if (wave.Path) return;
    struct Need {
        int count;
        const char* unit;
        bool found;
        const char* missing;
    };
    const Need needs[] = {{wave.Troopers, "trooper", paths.marching, NO_MARCHING_PATH},
                          {wave.ShieldBearers, "shield bearer", paths.marching, NO_MARCHING_PATH},
                          {wave.Kamikazes, "kamikaze", paths.marching, NO_MARCHING_PATH},
                          {wave.Archers, "archer", paths.archers, NO_ARCHERS_PATH}};
    for (const Need& need : needs)
        if (need.count > 0 && !need.found)
            built.Fail(object, fmt::format("wave \"{}\" asks for {} {}{} but the level has {}", object.Name(),
                                           need.count, need.unit, need.count == 1 ? "" : "s", need.missing));
}

}  // namespace

void LevelContentCheck::Install(engine::AssetDatabase& assets) { assets.AddSceneCheck(&LevelContentCheck::Run); }

void LevelContentCheck::Run(const engine::BuiltScene& built) {
    const std::vector<engine::SceneObject*> objects = built.GetScene().AllObjects();
    const LevelPaths paths = PathsOf(objects);
    for (engine::SceneObject* object : objects) {
        if (!object->ActiveInHierarchy()) continue;
        for (EnemyWave* wave : object->GetComponents<EnemyWave>()) CheckWave(built, *object, *wave, paths);
        for (LevelManager* level : object->GetComponents<LevelManager>()) {
            auto* boss = dynamic_cast<ArcherBossUnit*>(level->BossPrefab.Get());
            if (boss && boss->ShootSpots.empty())
                built.Fail(*object,
                           fmt::format("the level's boss \"{}\" is an archer boss without shooting spots (ShootSpots)",
                                       boss->GetSceneObject().Name()));
        }
    }
}

}  // namespace game
