/*
 * Carries a ball along a bezier path as a kinematic body, moved once per frame by a coroutine,
 * then hands it back to physics. A ball faster than minimumBallVelocity travels the whole path and
 * is pushed out at the other mouth; a slower one goes part of the way, turns and comes back to the
 * mouth it entered. Both runs share ballRigidbody, triggered, speed and dstTravelled, which hold
 * one run at a time; the mouths' colliders stay off from the entry until tunelReactivateTime after
 * the release.
 */
#include "game/table/Tunel.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/table/BallRotator.h"
#include "game/table/TableCounters.h"
#include "game/table/TunelTrigger.h"

#include <algorithm>

namespace game {

namespace {
constexpr float SHORT_RUN_SHARE = 0.33f;  // of the path per minimumBallVelocity of entry speed
constexpr float SHORT_RUN_MAX = 0.3f;
constexpr float TURNING_SPEED = 1.0f;

void ToggleTrail(engine::Rigidbody& ball, bool on) {
    if (auto* rotator = ball.GetComponent<BallRotator>()) rotator->TunelParticleToggle(on);
}
}  // namespace

// PathDistance mirrors distances with this cached length, so a path altered after Awake would need
// it computed again.
void Tunel::Awake() { pathFullLength = bezierPath.Length(); }

bool Tunel::BallInTrigger(engine::Rigidbody* ball, TunelDirection tunelDirection) {
    if (!ball || (tunelDirection == TunelDirection::Out && !twoDirections)) return false;
    ballRigidbody = ball;
    triggered = tunelDirection;
    // Read while physics still drives the body; once it is kinematic, its velocity no longer tells
    // how fast the ball came in.
    const float s = ball->Velocity().Magnitude();
    ball->SetIsKinematic(true);
    engine::LogInfo("Tunel {}. Ball velocity: {}", tunelDirection == TunelDirection::In ? "In" : "Out", s);
    BallInTunel(true);
    // Both coroutines use this from their first step, so it must be set before either starts.
    speed = s;
    engine::Engine::Current().Summary().Add(TableCounters::TUNNEL_RUNS);
    if (s > minimumBallVelocity) {
        StartCoroutine(TunelFullAnimation());
        ToggleTrail(*ball, true);
    } else {
        // With a minimum of 10, a speed of 5 gives 0.5 * 0.33 = 0.165 of the path, and 9.5 gives
        // 0.3135, cut to 0.3. A speed equal to the minimum also takes this short run.
        StartCoroutine(TunelAnimation(std::min(s / minimumBallVelocity * SHORT_RUN_SHARE, SHORT_RUN_MAX)));
    }
    return true;
}

void Tunel::BallInTunel(bool inTunel) {
    for (const engine::Ref<TunelTrigger>& end : {tunelInSpawnTransform, tunelOutSpawnTransform})
        if (end) end->EnableCollider(!inTunel);
}

engine::Routine Tunel::TunelFullAnimation() {
    const float length = bezierPath.Length();
    dstTravelled = 0;
    while (dstTravelled <= length) {
        // The last step can overshoot: at speed 20 and 0.02 s frames the ball moves 0.4 a frame,
        // so a path of 10.1 ends at 10.4. The end mode passed to the path decides what such a
        // distance yields.
        dstTravelled += speed * engine::Time::DeltaTime();
        MoveBallTo(dstTravelled);
        co_await engine::NextFrame{};
    }
    OnTunelEnd(true);
    // The ball is already free here, and the wait gives it time to leave the mouth before the
    // colliders return.
    co_await engine::WaitForSeconds{tunelReactivateTime};
    BallInTunel(false);
}

engine::Routine Tunel::TunelAnimation(float percentage) {
    const float length = bezierPath.Length() * percentage;
    dstTravelled = 0;
    // The speed falls linearly with the share of the way covered, to 1 at the turning point.
    auto step = [this, length] {
        const float t = engine::Mathf::Clamp01(dstTravelled / length);
        // An entry speed of 9 gives 9 + (1 - 9) * 0.5 = 5 halfway. The way back uses the same
        // rule, so the ball regains speed; falling to 0 instead of 1 would leave it stuck at the
        // turn.
        return engine::Time::DeltaTime() * (speed + (TURNING_SPEED - speed) * t);
    };
    while (dstTravelled <= length) {
        dstTravelled += step();
        MoveBallTo(dstTravelled);
        co_await engine::NextFrame{};
    }
    while (dstTravelled >= 0) {
        dstTravelled -= step();
        MoveBallTo(dstTravelled);
        co_await engine::NextFrame{};
    }
    OnTunelEnd(false);
    co_await engine::WaitForSeconds{tunelReactivateTime};
    BallInTunel(false);
}

void Tunel::MoveBallTo(float distance) {
    // If the ball is gone in mid-run, the coroutine still counts the distance down and reopens the
    // mouths afterwards.
    if (!ballRigidbody) return;
    const bool fromEnd = triggered == TunelDirection::Out;
    ballRigidbody->MovePosition(GetPathPosition(distance, fromEnd));
    ballRigidbody->MoveRotation(GetPathRotation(distance, fromEnd));
}

float Tunel::PathDistance(float distance, bool fromEnd) const {
    // Mirrored when exactly one of the two flags is set. On a path of 10, distance 2 becomes 8 for
    // a ball entering at the out mouth, and stays 2 if reversePath is set as well.
    return fromEnd != reversePath ? pathFullLength - distance : distance;
}

engine::Vector3 Tunel::GetPathPosition(float distance, bool fromEnd) const {
    return GetTransform().TransformPoint(bezierPath.GetPointAtDistance(PathDistance(distance, fromEnd), end));
}

engine::Quaternion Tunel::GetPathRotation(float distance, bool fromEnd) const {
    // The path is stored in the tunnel's local space, so its rotation is applied after the
    // tunnel's own, as TransformPoint does for positions.
    return GetTransform().Rotation() * bezierPath.GetRotationAtDistance(PathDistance(distance, fromEnd), end);
}

void Tunel::OnTunelEnd(bool addForce) {
    if (!ballRigidbody) return;
    // Has to precede the impulse, because forces do not move a kinematic body.
    ballRigidbody->SetIsKinematic(false);
    if (addForce) {
        // The exit is the mouth opposite the entry; its marker's right direction sets the push.
        const engine::Ref<TunelTrigger>& exit = triggered == TunelDirection::In ? tunelOutSpawnTransform : tunelInSpawnTransform;
        if (exit && exit->tunelTriggerDirecion)
            ballRigidbody->AddForce(exit->tunelTriggerDirecion->Right() * outForce, engine::ForceMode::Impulse);
    }
    ToggleTrail(*ballRigidbody, false);
}

void Tunel::Register(engine::TypeRegistry& types) {
    types.Component<Tunel>("Tunel")
        .Field("twoDirections", &Tunel::twoDirections)
        .Field("reversePath", &Tunel::reversePath)
        .Field("minimumBallVelocity", &Tunel::minimumBallVelocity)
        .Field("tunelReactivateTime", &Tunel::tunelReactivateTime)
        .Field("tunelOutSpawnTransform", &Tunel::tunelOutSpawnTransform)
        .Field("tunelInSpawnTransform", &Tunel::tunelInSpawnTransform)
        .Field("outForce", &Tunel::outForce)
        .Field("bezierPath", &Tunel::bezierPath)
        .Field("end", &Tunel::end)
        .Method("BallInTunel", &Tunel::BallInTunel)
        .Method("OnTunelEnd", &Tunel::OnTunelEnd);
}

}  // namespace game
