/*
 * Runs a two-state walker: Update waits out the idle time, steps to the next point of Path, walks
 * there and goes idle again. SetIdle keeps the state flag and the animator's "Idle" parameter in
 * step. OnDestroyableDestroy ends the walk for good and schedules a delayed particle effect.
 */
#include "game/table/Chicken.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/SoundPlayer.h"

namespace game {

namespace {
constexpr float ARRIVAL_DISTANCE = 0.1f;
constexpr float PUFF_DELAY = 2.8f;
}  // namespace

void Chicken::Awake() {
    SetIdle(true);
    _idleStart = engine::Time::GameTime();
}

void Chicken::Update() {
    // The empty check also protects the modulo below from dividing by zero.
    if (_died || Path.empty()) return;
    const float now = engine::Time::GameTime();
    if (_isIdling) {
        if (now < _idleStart + IdleTime) return;
        // Moves on before walking, so a chicken authored with CurrentPathPoint 0 heads first for
        // point 1. With three points, 2 wraps to 0.
        CurrentPathPoint = (CurrentPathPoint + 1) % static_cast<int32_t>(Path.size());
        SetIdle(false);
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 target = Path[static_cast<size_t>(CurrentPathPoint)];
    if (engine::Vector3::Distance(transform.Position(), target) <= ARRIVAL_DISTANCE) {
        SetIdle(true);
        _idleStart = now;
        return;
    }
    // MoveTowards does not overshoot, so a long frame cannot carry the chicken past its point.
    transform.SetPosition(engine::Vector3::MoveTowards(transform.Position(), target, Speed * engine::Time::DeltaTime()));
}

void Chicken::SetIdle(bool idle) {
    _isIdling = idle;
    if (Animator) Animator->SetBool("Idle", idle);
}

void Chicken::OnDestroyableDestroy() {
    _died = true;
    // The delayed call captures a copy of this reference, not the chicken, and checks it again
    // when it fires, since the transform may be gone by then.
    engine::Ref<engine::Transform> puffAt = puffParticlePos;
    engine::Tween::DelayedCall(
        PUFF_DELAY,
        [puffAt] {
            PooledObject* blood = AssetsConfiguration::instance()->EnemyBlood_particle.Get();
            if (puffAt && blood) blood->GetPooledInstance<PooledObject>()->GetTransform().SetPosition(puffAt->Position());
        },
        true);
    if (Animator) Animator->SetTrigger("Died");
    SoundPlayer::Play(Sound::Enemy_Hit);
}

void Chicken::Register(engine::TypeRegistry& types) {
    types.Component<Chicken>("Chicken")
        .Field("IdleTime", &Chicken::IdleTime)
        .Field("Speed", &Chicken::Speed)
        .Field("Path", &Chicken::Path)
        .Field("CurrentPathPoint", &Chicken::CurrentPathPoint)
        .Field("Animator", &Chicken::Animator)
        .Field("puffParticlePos", &Chicken::puffParticlePos)
        .Method("OnDestroyableDestroy", &Chicken::OnDestroyableDestroy);
}

}  // namespace game
