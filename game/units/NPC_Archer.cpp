/*
 * Drives one archer's cycle of waiting, searching and shooting. Update lets a search through once
 * the delay since the last shot has passed; ShootNearestToBase picks a target, and Shoot records
 * it and restarts the delay before ShootAtTarget launches the arrow. Archers share the spawn
 * manager's TargetList, which keeps two of them from picking the same soldier. At zero hit points
 * the archer signs off from its posts and removes its object.
 */
#include "game/units/NPC_Archer.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Tags.h"
#include "game/units/ArcherPostTransform.h"
#include "game/units/ArchersPost.h"
#include "game/units/BattleCounters.h"
#include "game/units/Battlefield.h"
#include "game/units/BossUnit.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyUnit.h"
#include "game/units/Projectile.h"

#include <algorithm>

namespace game {

void NPC_Archer::Awake() {
    if (engine::SceneObject* visual = Visual.Get())
        visual->GetTransform().LookAt({0, GetTransform().Position().y, 0});
}

void NPC_Archer::Start() {
    _canShoot = true;
    // Worked out once, so a later change of Firerate does not alter the delay. A rate of 2 gives
    // 0.5 seconds.
    _shootDelay = 1.0f / Firerate;
    // The base's position is read once; searches keep using this point.
    if (Battlefield* field = Battlefield::Find(); field && field->Base()) DefenseVector = field->Base()->Position();
}

void NPC_Archer::Update() {
    if (!IsActive) return;
    const float now = engine::Time::TimeSinceLevelLoad();
    if (!_canShoot) {
        // With a delay of 0.5, a shot at 10.0 holds the archer back until 10.5. The wait is
        // measured by the clock, so it also runs down while the archer is inactive.
        if (now < _shootTime + _shootDelay) return;
        _canShoot = true;
    }
    ShootNearestToBase(now);
}

void NPC_Archer::ShootNearestToBase(float now) {
    EnemySpawnManager* spawner = EnemySpawnManager::instance.Get();
    if (!spawner) return;  // no battle in this scene
    std::vector<engine::Ref<Unit>>& claimed = spawner->TargetList;
    // The colliders come nearest to the base first, so the first one that passes the checks is the
    // right target and the search can stop there.
    for (engine::Collider* collider : _search.Around(GetTransform().Position(), Range, DefenseVector)) {
        if (collider->CompareTag(Tags::ENEMY)) {
            EnemyUnit* soldier = collider->GetComponent<EnemyUnit>();
            if (!soldier || soldier->IsDead) continue;
            if (std::find(claimed.begin(), claimed.end(), static_cast<const Unit*>(soldier)) != claimed.end()) continue;
            // Claimed before the shot, so an archer updated later in the same frame already passes
            // this soldier over. The archer itself does not take the claim back.
            claimed.emplace_back(soldier);
            Shoot(*soldier, now);
            return;
        }
        if (collider->CompareTag(Tags::BOSS)) {
            // Bosses are never claimed: every archer in range may shoot at one.
            BossUnit* boss = collider->GetComponent<BossUnit>();
            if (!boss || boss->IsDead) continue;
            Shoot(*boss, now);
            return;
        }
    }
}

void NPC_Archer::Shoot(Unit& target, float now) {
    _target = &target;
    _shootTime = now;
    _canShoot = false;
    ShootAtTarget();
}

void NPC_Archer::ShootAtTarget() {
    // Read again through the reference because this method can also be called by name, when no
    // target was chosen yet or the last one is gone.
    Unit* target = _target.Get();
    if (!target) return;
    Projectile* arrow = Projectile::Launch(ProjectilePrefab.Get(), *this, GetTransform().Position(), *target,
                                           BattleCounters::ARROWS_SHOT);
    // Launch may give no arrow; the delay has started all the same.
    if (arrow && useExplosiveProjectiles) arrow->SetAsExplosive();
}

void NPC_Archer::OnZeroHP() {
    engine::LogInfo("NPC Archer die");
    // Hits that land in the frame of the death find the archer still there: it is lost once.
    if (!GetSceneObject().IsDestroyPending())
        engine::Engine::Current().Summary().Add(BattleCounters::PLAYER_ARCHERS_LOST);
    // In a running scene the object lasts until the end of the frame, so this keeps a later Update
    // from shooting. The posts are told before the removal, while the archer still exists.
    IsActive = false;
    if (ArchersPost* post = MyPost.Get()) post->RemoveArcher(this);
    if (ArcherPostTransform* post = MyPostTransform.Get()) post->RemoveArcher(this);
    RemoveFromScene();
}

void NPC_Archer::RemoveFromScene() {
    engine::SceneObject& object = GetSceneObject();
    const engine::Scene* scene = object.GetScene();
    if (scene && scene->IsRunning()) engine::Destroy(&object);
    else engine::DestroyImmediate(&object);
}

void NPC_Archer::Register(engine::TypeRegistry& types) {
    types.Component<NPC_Archer>("NPC_Archer")
        .Base<Unit>()
        .Field("IsActive", &NPC_Archer::IsActive)
        .Field("ProjectilePrefab", &NPC_Archer::ProjectilePrefab)
        .Field("useExplosiveProjectiles", &NPC_Archer::useExplosiveProjectiles)
        .Field("Firerate", &NPC_Archer::Firerate)
        .Field("Range", &NPC_Archer::Range)
        .Field("Visual", &NPC_Archer::Visual)
        .Field("MyPost", &NPC_Archer::MyPost)
        .Field("MyPostTransform", &NPC_Archer::MyPostTransform)
        .Method("ShootAtTarget", &NPC_Archer::ShootAtTarget);
}

}  // namespace game
