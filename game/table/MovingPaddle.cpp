/*
 * Drives a sliding paddle by tweening its rigidbody between the rest position, stored in OnStart,
 * and a point one stroke away. OnPaddleUse handles both press and release, and a fresh press may
 * also show a pooled burst attached to the paddle. Ball contacts are reported to the table element
 * separately from the stroke.
 */
#include "game/table/MovingPaddle.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/PooledObject.h"
#include "game/core/Tags.h"

namespace game {

void MovingPaddle::OnStart() { DefaultPos = GetTransform().Position(); }

void MovingPaddle::OnPaddleUse(bool use) {
    const engine::Vector3 direction = OverrideMoveVector ? MoveVevtor : GetTransform().Forward();
    // Measured from the rest position, not the current one, so quick repeated presses cannot make
    // the paddle drift. MoveVevtor is not normalised: a length of 2 with MoveDistance 1 slides it
    // 2 units.
    const engine::Vector3 target = use ? DefaultPos + direction * MoveDistance : DefaultPos;
    if (Rb) engine::Tween::Move(*Rb, target, GameplayConfiguration::instance()->MovingPaddleMoveTime).SetReplace();
    // Repeated presses without a release show no further burst.
    if (use && !_isUsed) {
        _isUsed = true;
        if (UseParticle && _particleTimer.Check()) ShowUseParticle();
    } else if (!use && _isUsed) {
        _isUsed = false;
    }
}

void MovingPaddle::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.GetSceneObject().CompareTag(Tags::BALL)) _element.Reached();
}

void MovingPaddle::ShowUseParticle() {
    engine::Transform& burst = UseParticle->GetPooledInstance<PooledObject>()->GetTransform();
    // Read before the parent changes and written back after, so the burst keeps its own offset,
    // now relative to the paddle.
    const engine::Vector3 localPosition = burst.LocalPosition();
    burst.SetParent(&GetTransform(), false);
    burst.SetLocalPosition(OverrideParticlePos ? ParticlePos : localPosition);
    burst.SetRotation(OverrideMoveVector ? engine::Quaternion::LookRotation(MoveVevtor) : GetTransform().Rotation());
}

void MovingPaddle::Register(engine::TypeRegistry& types) {
    types.Component<MovingPaddle>("MovingPaddle")
        .Base<PaddleBase>()
        .Field("MoveDistance", &MovingPaddle::MoveDistance)
        .Field("UseParticle", &MovingPaddle::UseParticle)
        .Field("OverrideMoveVector", &MovingPaddle::OverrideMoveVector)
        .Field("MoveVevtor", &MovingPaddle::MoveVevtor)
        .Field("OverrideParticlePos", &MovingPaddle::OverrideParticlePos)
        .Field("ParticlePos", &MovingPaddle::ParticlePos);
}

}  // namespace game
