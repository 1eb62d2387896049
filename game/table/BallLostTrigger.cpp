/*
 * Turns a ball entering the trigger into one count and one OnBallLost broadcast, and arms or
 * disarms its listed colliders when the slingshot's OnBallThrow message arrives. The subscription
 * lasts from the first enabling to destruction.
 */
#include "game/table/BallLostTrigger.h"

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/core/Tags.h"
#include "game/table/TableCounters.h"

namespace game {

namespace {

constexpr float SwitchDelay = 0.5f;

Callback<bool> ThrowListener(BallLostTrigger* drain) { return {drain, &BallLostTrigger::OnBallThrow}; }

}  // namespace

// The flag keeps a second enabling from adding the listener twice, which would schedule each
// switch twice.
void BallLostTrigger::OnEnable() {
    if (_subscribed) return;
    Messenger<bool>::AddListener(Message::OnBallThrow, ThrowListener(this));
    _subscribed = true;
}

void BallLostTrigger::OnDestroy() {
    if (_subscribed) Messenger<bool>::RemoveListener(Message::OnBallThrow, ThrowListener(this));
    _subscribed = false;
}

// The flag is inverted: true, a ball waiting, switches the colliders off after half a second, and
// false switches them on after the same delay.
void BallLostTrigger::OnBallThrow(bool throwPossible) {
    // Counted in real time: a slowed game still arms the drain on time.
    engine::Tween::DelayedCall(SwitchDelay, [this, throwPossible] { ActivateColliders(!throwPossible); }, true)
        .SetTarget(*this);
}

void BallLostTrigger::ActivateColliders(bool activate) {
    for (const auto& collider : colliders)
        if (collider) collider->SetEnabled(activate);
}

void BallLostTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& ball = other.GetSceneObject();
    if (!ball.CompareTag(Tags::BALL)) return;
    // Untagged before the broadcast, so a second trigger contact of the same ball fails the tag
    // check and is not counted again. BallPool restores the tag when it hands the ball out anew.
    ball.SetTag(Tags::UNTAGGED);
    engine::LogInfo("BallTrigger - ball lost");
    engine::Engine::Current().Summary().Add(TableCounters::LOST);
    Messenger<engine::SceneObject*>::Broadcast(Message::OnBallLost, &ball);
}

void BallLostTrigger::Register(engine::TypeRegistry& types) {
    types.Component<BallLostTrigger>("BallLostTrigger")
        .Field("colliders", &BallLostTrigger::colliders)
        .Method("OnBallThrow", &BallLostTrigger::OnBallThrow)
        .Method("ActivateColliders", &BallLostTrigger::ActivateColliders);
}

}  // namespace game
