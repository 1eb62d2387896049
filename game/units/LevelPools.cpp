#include "game/units/LevelPools.h"

#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "game/core/AssetsConfiguration.h"
#include "game/units/ArcherBossUnit.h"
#include "game/units/ArcherSlots.h"
#include "game/units/ArcherUnit.h"
#include "game/units/Battlefield.h"
#include "game/units/BossUnit.h"
#include "game/units/EnemyUnit.h"
#include "game/units/EnemyWave.h"
#include "game/units/KamikazeUnit.h"
#include "game/units/NPC_Archer.h"
#include "game/units/Projectile.h"
#include "game/units/SquareFormation.h"
#include "game/units/UnitFigure.h"
#include "game/units/WavesContainer.h"

#include <algorithm>

namespace game {
namespace {

// Arrows one archer may have out at once: a flight lasts under a second and no archer shoots
// more often than every two seconds, so one, with room to spare.
constexpr int kArrowsPerArcher = 3;
// Bumper hit rings on the table at once (a ring lasts under a second; a few balls strike a few
// bumpers in that time), and blasts at once (one per ball blown up, a few balls at most).
constexpr int kHitRings = 8;
constexpr int kBlasts = 3;
constexpr int kArrowBlasts = 8;  // a volley's explosive arrows, each blast showing 2 s

}  // namespace

LevelPools::LevelPools(const WavesContainer& waves, engine::Scene& scene) {
    const AssetsConfiguration& assets = *AssetsConfiguration::instance();
    const Battlefield* field = Battlefield::Find();
    BossUnit* boss = field ? field->BossTemplate() : nullptr;
    for (const engine::Ref<EnemyWave>& wave : waves.Waves) {
        if (!wave) continue;
        AddFormation(assets.SquareFormation_Enemy_Prefab.Get(), wave->ShieldBearers);
        AddFormation(assets.SquareFormation_Kamikaze_Prefab.Get(), wave->Kamikazes);
        AddFormation(assets.SquareFormation_Archers_Prefab.Get(), wave->Archers);
        if (wave->Troopers > 0) {
            Add(assets.SingleFootman_Enemy_Prefab.Get(), wave->Troopers);
            Add(assets.Footman_Unit_prefab.Get(), wave->Troopers);
            AddCorpses(dynamic_cast<EnemyUnit*>(assets.Footman_Unit_prefab.Get()), wave->Troopers);
            _enemies += wave->Troopers;
        }
        if (wave->BossWave && boss) {
            Add(boss, 1);
            ++_enemies;
            if (auto* archer = dynamic_cast<ArcherBossUnit*>(boss)) Add(archer->ProjectilePrefab.Get(), kArrowsPerArcher * 4);
            // The stain it leaves where it falls.
            if (assets.BossBlood_particle) Add(assets.BossBlood_particle->GetComponent<PooledObject>(), 1);
        }
    }
    // Each death places these once; a kamikaze's blast is its own.
    for (const engine::Ref<PooledObject>* effect : {&assets.ghost_prefab, &assets.EnemyDie_particle,
                                                    &assets.EnemyBlood_particle, &assets.EnemyExplosion_particle})
        Add(effect->Get(), _enemies);
    Add(assets.KamikazeExplosion_particle.Get(), _kamikazes);

    // The table's: the bumpers' hit rings and BOOM's blasts (each prop reserves its own debris),
    // the chest's blast when the level is lost, and the blasts of the guard's explosive arrows.
    Add(assets.BumperHitCircle_particle.Get(), kHitRings);
    Add(assets.BallBlast_particle.Get(), kBlasts);
    if (assets.BaseHealthExplosion_particle) Add(assets.BaseHealthExplosion_particle->GetComponent<PooledObject>(), 1);
    if (assets.ExplosiveProjectileHit_particle)
        Add(assets.ExplosiveProjectileHit_particle->GetComponent<PooledObject>(), kArrowBlasts);

    // The player's archers: those standing and those the posts can still take.
    int archers = 0;
    for (const ArcherSlots* slots : engine::FindObjectsOfType<ArcherSlots>(true))
        if (slots->GetSceneObject().GetScene() == &scene) archers += slots->numberOfSlots;
    if (assets.Archer_prefab)
        if (auto* archer = assets.Archer_prefab->GetComponent<NPC_Archer>()) Add(archer->ProjectilePrefab.Get(), kArrowsPerArcher * archers);
    for (const NPC_Archer* archer : engine::FindObjectsOfType<NPC_Archer>(true))
        if (archer->GetSceneObject().GetScene() == &scene) Add(archer->ProjectilePrefab.Get(), kArrowsPerArcher);
}

void LevelPools::Fill() const {
    for (const auto& [prefab, count] : _needs) prefab->ReservePool(count);
}

void LevelPools::Add(PooledObject* prefab, int count) {
    if (!prefab || count <= 0) return;
    auto known = std::ranges::find(_needs, prefab, &std::pair<PooledObject*, int>::first);
    if (known != _needs.end()) known->second += count;
    else _needs.emplace_back(prefab, count);
}

void LevelPools::AddFormation(PooledObject* formationPrefab, int count) {
    auto* formation = dynamic_cast<SquareFormation*>(formationPrefab);
    if (!formation || count <= 0) return;
    const int soldiers = SquareFormation::ScaledCount(count);
    Add(formation, 1);
    Add(formation->UnitPrefab.Get(), soldiers);
    _enemies += soldiers;
    EnemyUnit* soldier = formation->UnitPrefab.Get();
    AddCorpses(soldier, soldiers);
    if (dynamic_cast<KamikazeUnit*>(soldier)) _kamikazes += soldiers;
    if (auto* archer = dynamic_cast<ArcherUnit*>(soldier)) Add(archer->ProjectilePrefab.Get(), kArrowsPerArcher * soldiers);
}

// A fallen soldier lends its model to a corpse for a moment; at most every soldier lies at once.
void LevelPools::AddCorpses(const EnemyUnit* soldier, int count) {
    if (!soldier || !soldier->Visual) return;
    if (const auto* figure = soldier->Visual->GetSceneObject().GetComponent<UnitFigure>())
        Add(figure->Corpse.Get(), count);
}

}  // namespace game
