/*
 * Holds the base's hit points and turns their loss into the end of the level. Awake settles which
 * base is the instance, Start fills in the hit points, and a soldier entering the trigger lowers
 * them and calls OnHPLost, which reports the new value and, the first time it is 0 or less, calls
 * LoseLevel. The battlefield is looked up at each use and skipped when there is none.
 */
#include "game/units/BaseHealth.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/PooledObject.h"
#include "game/core/Tags.h"
#include "game/core/SoundPlayer.h"
#include "game/units/Battlefield.h"
#include "game/units/EnemyUnit.h"
#include "game/units/LifeCanvas.h"

namespace game {

namespace {
constexpr float VISUAL_REMOVE_DELAY = 0.1f;
}

engine::Ref<BaseHealth> BaseHealth::instance;

void BaseHealth::Awake() {
    // The first base to wake keeps the role and a later one removes its own object; Start can
    // still run on that one, hence its check.
    if (!instance)
        instance = this;
    else
        engine::Destroy(&GetSceneObject());
    animator = GetComponent<engine::Animator>();
}

void BaseHealth::Start() {
    if (instance != this) return;  // a second base, on its way out
    IsBuilding = true;
    HP = GameplayConfiguration::instance()->BaseHealthPoints;
    if (Battlefield* field = Battlefield::Current()) field->OnBaseHealthChanged(HP);
    lifeCanvas->SetHP(HP);
    engine::RunSummary& summary = engine::Engine::Current().Summary();
    summary.Set("baseHP", HP);
    // An outcome already in the summary is kept.
    if (!summary.Has("outcome")) summary.Set("outcome", "running");
}

void BaseHealth::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::ENEMY)) return;
    auto* enemy = other.GetComponent<EnemyUnit>();
    // A soldier that is already dead costs the base nothing.
    if (!enemy || enemy->IsDead) return;
    enemy->OnDeathByBase();
    // Not clamped: 3 hit points and an attack of 5 leave -2, which is why the loss is tested with
    // a comparison to 0 and not for equality.
    HP -= enemy->Attack;
    OnHPLost();
}

void BaseHealth::OnHPLost() {
    if (Battlefield* field = Battlefield::Current()) field->OnBaseHealthChanged(HP);
    lifeCanvas->SetHP(HP);
    animator->SetTrigger("Hit");
    SoundPlayer::Play(Sound::Chest_TakeDamage);
    engine::Engine::Current().Summary().Set("baseHP", HP);
    // Tested last, so hits after the loss still update the bars, the animation and the summary.
    if (HP > 0 || _loseOnce) return;
    LoseLevel();
}

void BaseHealth::LoseLevel() {
    // Set before the rest, so that no further hit can start a second loss.
    _loseOnce = true;
    animator->SetBool("Dead", true);

    const engine::Vector3 above = GetTransform().Position() + engine::Vector3(0, 1, 0);
    if (engine::SceneObject* blast = AssetsConfiguration::instance()->BaseHealthExplosion_particle.Get())
        PooledObject::Place(*blast, above, engine::Quaternion::Euler(90, 0, 0));  // reserved with the level
    engine::Destroy(Visual.Get(), VISUAL_REMOVE_DELAY);

    if (Battlefield* field = Battlefield::Current()) field->OnBaseDestroyed();
    engine::RunSummary& summary = engine::Engine::Current().Summary();
    // A win recorded earlier stands, even if the base falls afterwards.
    if (summary.Text("outcome") != "won") summary.Set("outcome", "lost");

    ComponentExtensions::Invoke(
        *this,
        [] {
            // Looked up again when the delay has passed, as the battlefield may be gone by then.
            if (Battlefield* field = Battlefield::Current()) field->ShowLevelLost();
        },
        uiOnLevelLostDelay);
}

void BaseHealth::Register(engine::TypeRegistry& types) {
    types.Component<BaseHealth>("BaseHealth")
        .Base<Unit>()
        .Field("Visual", &BaseHealth::Visual)
        .Field("lifeCanvas", &BaseHealth::lifeCanvas)
        .Field("uiOnLevelLostDelay", &BaseHealth::uiOnLevelLostDelay);
}

}  // namespace game
