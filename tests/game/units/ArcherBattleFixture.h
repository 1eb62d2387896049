#pragma once
// The battle fixture with the player's side of the fight: archers and arrows from the fixture's
// templates ("PlayerArcher", "PlayerArrow", "PlayerSuperArrow"), and soldiers and a boss
// standing still wherever a test puts them. The base is at (0, 0, -35).
#include "engine/nav/NavAgent.h"
#include "engine/scene/Instantiate.h"
#include "game/units/BossUnit.h"
#include "game/units/NPC_Archer.h"
#include "game/units/Projectile.h"
#include "game/units/SquareFormation.h"
#include "tests/game/units/BattleFixture.h"

#include <string>
#include <vector>

namespace game {

class ArcherBattleFixture : public BattleFixture {
protected:
    ArcherBattleFixture() { world.Frame(); }  // the managers' first frames

    engine::SceneObject& Prefab(const std::string& name) { return world.Engine().Assets().GetPrefab(name); }

    /// An archer of the fixture's template; it takes its first frame on the next frame.
    NPC_Archer& Archer(const engine::Vector3& position) {
        engine::SceneObject& archer =
            engine::Instantiate(Prefab("PlayerArcher"), position, engine::Quaternion::Identity());
        return *archer.GetComponent<NPC_Archer>();
    }

    /// Soldiers of one formation brought in through the spawn queue, each with `hp` hit points,
    /// standing at `positions` (the formation does not march).
    std::vector<EnemyUnit*> Soldiers(const std::vector<engine::Vector3>& positions, int hp = 1) {
        engine::SceneObject& pathObject = world.CreateObject("Path");
        engine::SceneObject& waypoint = world.CreateObject("Waypoint");
        waypoint.GetTransform().SetParent(&pathObject.GetTransform(), false);
        waypoint.GetTransform().SetPosition(positions.front());
        auto* path = pathObject.AddComponent<UnitsPath>();

        auto* formation = world.CreateObject("Formation").AddComponent<SquareFormation>();
        formation->UnitPrefab = Prefab("Soldier").GetComponent<EnemyUnit>();
        formation->UnitsCount = static_cast<int>(positions.size());
        formation->OnSpawn(path);
        formation->SetEnabled(false);
        for (size_t i = 0; i < positions.size(); ++i) Spawner().TrySpawnEnemies();

        std::vector<EnemyUnit*> soldiers;
        for (size_t i = 0; i < positions.size(); ++i) {
            EnemyUnit* soldier = formation->UnitsInFormation[i].Get();
            soldier->HP = hp;
            soldier->GetTransform().SetPosition(positions[i]);
            soldier->SetDestination(positions[i]);
            soldiers.push_back(soldier);
        }
        return soldiers;
    }
    EnemyUnit& Soldier(const engine::Vector3& position, int hp = 1) { return *Soldiers({position}, hp).front(); }

    /// The fixture's boss (50 hit points), placed at `position` and standing still.
    BossUnit& Boss(const engine::Vector3& position) {
        engine::SceneObject& point = world.CreateObject("Boss Point");
        point.GetTransform().SetPosition(position);
        BossUnit* boss = nullptr;
        Spawner().SpawnBoss(Prefab("TestBoss").GetComponent<BossUnit>(), &point.GetTransform(),
                            [&boss](Unit* spawned) { boss = dynamic_cast<BossUnit*>(spawned); });
        Spawner().TrySpawnEnemies();
        boss->GetComponent<engine::NavAgent>()->SetIsStopped(true);
        return *boss;
    }

    /// An arrow of the template named `prefab` shot the way archers shoot.
    Projectile& Shoot(const std::string& prefab, const engine::Vector3& from, Unit& target, bool explosive = false) {
        Projectile* arrow = Prefab(prefab).GetComponent<Projectile>()->GetPooledInstance<Projectile>();
        if (explosive) arrow->SetAsExplosive();
        arrow->GetTransform().SetPosition(from);
        arrow->GetTransform().LookAt(target.GetTransform());
        arrow->Target = &target;
        return *arrow;
    }

    /// Spare in the pool of its template.
    static bool InPool(const Projectile& arrow) {
        const engine::Transform* parent = arrow.GetTransform().Parent();
        return !arrow.GetSceneObject().ActiveSelf() && parent && parent->GetSceneObject().Name().ends_with(" Pool");
    }

    long Count(const char* summaryKey) { return world.Engine().Summary().Count(summaryKey); }
};

}  // namespace game
