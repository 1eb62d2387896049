#pragma once
// A headless world on the battle fixture: a flat walkable field with the level-wide managers,
// two general spawn points at z = 30, marching paths "Straight" (three waypoints down the
// middle), "Short" (two waypoints, with a spawn point of its own) and "Bent", an archers' path,
// and a base at (0, 0, -35). Soldiers are fast (speed 8); formation templates are in the fixture's
// assets configuration.
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/level/LevelManager.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyUnit.h"
#include "game/units/EnemyWave.h"
#include "game/units/UnitsFormationBase.h"
#include "game/units/UnitsPath.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game {

class BattleFixture : public ::testing::Test {
protected:
    BattleFixture() : world(testing_support::TestWorldOptions{.assets = SIEGEBALL_TEST_FIXTURES "/battle"}) {
        world.UseBuildList();
        world.Engine().Scenes().LoadSceneNow(0);
    }

    EnemySpawnManager& Spawner() { return *EnemySpawnManager::instance; }
    LevelManager& Level() { return *LevelManager::instance; }
    UnitsPath& PathNamed(const std::string& name) {
        return *world.ActiveScene().Find(name)->GetComponent<UnitsPath>();
    }
    engine::Vector3 PositionOf(const std::string& name) {
        return world.ActiveScene().Find(name)->GetTransform().Position();
    }

    /// A formation from the pool of one of the configuration's templates.
    UnitsFormationBase& TakeFormation(engine::Ref<PooledObject> AssetsConfiguration::*templateField) {
        return *(AssetsConfiguration::instance()->*templateField)->GetPooledInstance<UnitsFormationBase>();
    }
    Unit& SoldierTemplate() {
        return *world.Engine().Assets().GetPrefab("Soldier").GetComponent<Unit>();
    }

    /// A wave object in the scene (not under a container: tests hand the list to the level manager).
    EnemyWave& AddWave(float time, int troopers = 0) {
        EnemyWave& wave = *world.CreateObject("Wave").AddComponent<EnemyWave>();
        wave.WaveTime = time;
        wave.Troopers = troopers;
        Level().Waves.emplace_back(&wave);
        return wave;
    }

    /// Runs frames until `done` holds, for at most `seconds` of game time; false on timeout.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = world.GameTime() + seconds;
        while (!done()) {
            if (world.GameTime() > end) return false;
            world.Frame();
        }
        return true;
    }

    testing_support::TestWorld world;
};

}  // namespace game
