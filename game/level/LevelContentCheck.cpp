/*
 * A built scene is examined for level content that would fail or mislead in play, and each problem
 * is reported through the scene's Fail with the object to blame. Run first works out which paths
 * and waves the level will really use, following the same precedence as the game: an active
 * container wins over the lists set on a manager. Wave and boss checks cover every active object;
 * the order, path, spawning and configuration checks follow only when the first active level
 * manager has waves to play. Install hooks Run into the asset database.
 */
#include "game/level/LevelContentCheck.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/TransformExtensions.h"
#include "game/level/LevelManager.h"
#include "game/units/ArcherBossUnit.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyUnit.h"
#include "game/units/EnemyWave.h"
#include "game/units/SpawnPointContainer.h"
#include "game/units/SquareFormation.h"
#include "game/units/UnitsPath.h"
#include "game/units/UnitsPathContainer.h"
#include "game/units/WavesContainer.h"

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
        // The conditional picks which of the two flags to set, so one path of a kind is enough and
        // mixed containers set both.
        for (UnitsPath* path : object->GetComponentsInChildren<UnitsPath>(false))
            (path->ArchersPath ? paths.archers : paths.marching) = true;
        // The first active container decides alone: if it holds no active paths, both flags stay
        // false and the manager's own lists are not consulted.
        return paths;
    }
    // Reached only without an active container. The first active level manager then settles the
    // answer, even with both lists empty.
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

/// A wave named in the authoring refresh's form ("Wave_3 |  t4 | 80s") must still say what it
/// brings and when: a name left behind by an edit of its fields misleads whoever reads the level.
/// The number before the first bar is only its place in the list and is not compared.
void CheckWaveName(const engine::BuiltScene& built, const engine::SceneObject& object, const EnemyWave& wave) {
    const std::string& name = object.Name();
    const size_t bar = name.find('|');
    // Names in any other form are free text and make no promise to check.
    if (!name.starts_with("Wave_") || bar == std::string::npos) return;
    const std::string label = wave.Label();
    // Both texts are compared from their first bar on, spaces included. "Wave_3 | t4 | 80s"
    // matches a label "Wave_7 | t4 | 80s", but not one that says t5. The label must contain a bar,
    // because substr throws when given npos.
    if (name.substr(bar) != label.substr(label.find('|')))
        built.Fail(object, fmt::format("wave \"{}\" is named for other content than its fields give: \"{}\"", name,
                                       label));
}

void CheckWave(const engine::BuiltScene& built, const engine::SceneObject& object, const EnemyWave& wave,
               const LevelPaths& paths) {
    // The name is checked before the return below, so waves with a path of their own are covered
    // too.
    CheckWaveName(built, object, wave);
    // A wave with its own path does not draw from the level's, so the kinds available there don't
    // matter.
    if (wave.Path) return;
    struct Need {
        int count;
        const char* unit;
        bool found;
        const char* missing;
    };
    // Archers alone need an archers' path; the other three kinds share the marching ones. Each row
    // pairs a count with the flag that must be set for it.
    const Need needs[] = {{wave.Troopers, "trooper", paths.marching, NO_MARCHING_PATH},
                          {wave.ShieldBearers, "shield bearer", paths.marching, NO_MARCHING_PATH},
                          {wave.Kamikazes, "kamikaze", paths.marching, NO_MARCHING_PATH},
                          {wave.Archers, "archer", paths.archers, NO_ARCHERS_PATH}};
    // A count of zero needs nothing. Three archers in a level with only marching paths are
    // reported, while three troopers there pass.
    for (const Need& need : needs)
        if (need.count > 0 && !need.found)
            built.Fail(object, fmt::format("wave \"{}\" asks for {} {}{} but the level has {}", object.Name(),
                                           need.count, need.unit, need.count == 1 ? "" : "s", need.missing));
}

/// The first active component of kind T in the scene, as the game finds it on its first frame.
template <typename T> T* FirstActive(const std::vector<engine::SceneObject*>& objects) {
    for (engine::SceneObject* object : objects)
        if (object->ActiveInHierarchy())
            if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

/// The waves the level manager will play: the first active container's, else its own list.
std::vector<EnemyWave*> WavesOf(const std::vector<engine::SceneObject*>& objects, const LevelManager& level) {
    std::vector<EnemyWave*> waves;
    // An active container takes precedence even when it holds no waves; the result is then empty
    // and the level counts as having no battle. Inactive waves are left out.
    if (auto* container = FirstActive<WavesContainer>(objects))
        return container->GetSceneObject().GetComponentsInChildren<EnemyWave>(false);
    // Unset entries are dropped here, so the later checks can dereference every wave in the list.
    for (const engine::Ref<EnemyWave>& wave : level.Waves)
        if (wave) waves.push_back(wave.Get());
    return waves;
}

void CheckWaveOrder(const engine::BuiltScene& built, const std::vector<EnemyWave*>& waves) {
    // Only neighbours are compared, and equal times pass. Starts of 10, 30, 20 and 25 seconds give
    // one report, for the 20 after the 30. Starting at 1 also lets an empty or single-wave list
    // through without a comparison.
    for (size_t i = 1; i < waves.size(); ++i)
        if (waves[i]->WaveTime < waves[i - 1]->WaveTime)
            built.Fail(waves[i]->GetSceneObject(),
                       fmt::format("wave \"{}\" starts at {}s, before the wave \"{}\" ahead of it at {}s",
                                   waves[i]->GetSceneObject().Name(), waves[i]->WaveTime,
                                   waves[i - 1]->GetSceneObject().Name(), waves[i - 1]->WaveTime));
}

/// Enemies are placed at the level's spawn points, or at those of the path they march on.
void CheckSpawning(const engine::BuiltScene& built, const std::vector<engine::SceneObject*>& objects,
                   const engine::SceneObject& levelObject) {
    auto* spawner = FirstActive<EnemySpawnManager>(objects);
    if (!spawner) built.Fail(levelObject, "the level has waves but no EnemySpawnManager to place their enemies");
    bool general = false;
    // As with paths and waves, an active container replaces the spawner's own list, so one without
    // active children counts as no general points even if NpcSpawnPoints is filled.
    if (auto* container = FirstActive<SpawnPointContainer>(objects))
        general = !TransformExtensions::GetFirstChildren(container->GetTransform(), false).empty();
    else
        for (const engine::Ref<engine::Transform>& point : spawner->NpcSpawnPoints) general = general || point;
    // General points can serve any path. Without them, each active path has to bring its own, and
    // every one that doesn't is reported separately.
    if (general) return;
    for (engine::SceneObject* object : objects)
        if (object->ActiveInHierarchy())
            for (UnitsPath* path : object->GetComponents<UnitsPath>())
                if (path->SpawnPoints.empty())
                    built.Fail(spawner->GetSceneObject(),
                               fmt::format("the level has no spawn points (the active children of a "
                                           "SpawnPointContainer, or NpcSpawnPoints) and path \"{}\" has none "
                                           "of its own",
                                           object->Name()));
}

void CheckPathPoints(const engine::BuiltScene& built, const std::vector<engine::SceneObject*>& objects) {
    for (engine::SceneObject* object : objects) {
        if (!object->ActiveInHierarchy() || !object->GetComponent<UnitsPath>()) continue;
        // Only direct, active children count as waypoints; deeper descendants and disabled ones
        // don't. A path with one active child out of three is reported as having 1 waypoint.
        const size_t points = TransformExtensions::GetFirstChildren(object->GetTransform(), false).size();
        if (points < 2)
            built.Fail(*object, fmt::format("path \"{}\" has {} waypoint{}; a path needs at least two (its "
                                            "active children)",
                                            object->Name(), points, points == 1 ? "" : "s"));
    }
}

/// The configuration the battle reads, and the square formations its waves take.
void CheckConfiguration(const engine::BuiltScene& built, const engine::SceneObject& levelObject,
                        const std::vector<EnemyWave*>& waves) {
    if (!GameplayConfiguration::instance())
        built.Fail(levelObject, "the game has no GameplayConfiguration asset under _Configuration");
    const AssetsConfiguration* assets = AssetsConfiguration::instance();
    if (!assets) built.Fail(levelObject, "the game has no AssetsConfiguration asset under _Configuration");
    // A member pointer names the count a formation depends on, so a single loop can test all the
    // rows against every wave.
    struct Formation {
        int EnemyWave::*count;
        const engine::Ref<PooledObject>& prefab;
        const char* field;
    };
    // Troopers have no row, so a wave of troopers alone is not tested for a formation here.
    const Formation formations[] = {
        {&EnemyWave::ShieldBearers, assets->SquareFormation_Enemy_Prefab, "SquareFormation_Enemy_Prefab"},
        {&EnemyWave::Kamikazes, assets->SquareFormation_Kamikaze_Prefab, "SquareFormation_Kamikaze_Prefab"},
        {&EnemyWave::Archers, assets->SquareFormation_Archers_Prefab, "SquareFormation_Archers_Prefab"},
    };
    for (const Formation& formation : formations) {
        auto* square = dynamic_cast<SquareFormation*>(formation.prefab.Get());
        // The cast gives null for an unset prefab and for one that is not a SquareFormation; both
        // are passed over. Only a square formation lacking its UnitPrefab goes on to the waves.
        if (!square || square->UnitPrefab) continue;
        // The report goes to each wave that takes the formation, so an incomplete one that no wave
        // uses is accepted.
        for (const EnemyWave* wave : waves)
            if (wave->*formation.count > 0)
                built.Fail(wave->GetSceneObject(),
                           fmt::format("wave \"{}\" takes the formation {} (\"{}\"), which has no UnitPrefab",
                                       wave->GetSceneObject().Name(), formation.field,
                                       square->GetSceneObject().Name()));
    }
}

}  // namespace

void LevelContentCheck::Install(engine::AssetDatabase& assets) { assets.AddSceneCheck(&LevelContentCheck::Run); }

void LevelContentCheck::Run(const engine::BuiltScene& built) {
    const std::vector<engine::SceneObject*> objects = built.GetScene().AllObjects();
    const LevelPaths paths = PathsOf(objects);
    // This pass runs before the battle is known to exist, so waves and level managers the game
    // would not pick are checked as well.
    for (engine::SceneObject* object : objects) {
        if (!object->ActiveInHierarchy()) continue;
        for (EnemyWave* wave : object->GetComponents<EnemyWave>()) CheckWave(built, *object, *wave, paths);
        for (LevelManager* level : object->GetComponents<LevelManager>()) {
            // A missing boss or one of another kind casts to null and passes; shooting spots are
            // demanded of archer bosses only.
            auto* boss = dynamic_cast<ArcherBossUnit*>(level->BossPrefab.Get());
            if (boss && boss->ShootSpots.empty())
                built.Fail(*object,
                           fmt::format("the level's boss \"{}\" is an archer boss without shooting spots (ShootSpots)",
                                       boss->GetSceneObject().Name()));
        }
    }
    // The level manager the game keeps is the first; a scene without waves has no battle.
    LevelManager* level = FirstActive<LevelManager>(objects);
    if (!level) return;
    const std::vector<EnemyWave*> waves = WavesOf(objects, *level);
    // Leaving here keeps menus and other scenes without a battle from being asked for spawn
    // points, waypoints or battle configuration.
    if (waves.empty()) return;
    CheckWaveOrder(built, waves);
    CheckPathPoints(built, objects);
    CheckSpawning(built, objects, level->GetSceneObject());
    CheckConfiguration(built, level->GetSceneObject(), waves);
}

}  // namespace game
