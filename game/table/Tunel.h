#pragma once
// A tunnel: a ball entering one of its end triggers in the accepted direction leaves physics
// and is carried along the Bezier path. Faster than minimumBallVelocity, it runs the whole path
// at its entry speed and is kicked out of the far end with the impulse outForce; otherwise it
// climbs a share of the path (0.33 per minimumBallVelocity of speed, at most 0.3), slowing to
// 1 unit per second, and rolls back out of the end it came in by, with no impulse. Both ends stay
// off while the ball is inside and for tunelReactivateTime after it has left.
//
// The path's points are local to the tunnel's own transform, so a tunnel prefab can be placed
// anywhere. Tunnels should use the Stop end rule: the last step of a run asks for a point just
// past the path's end (or before its start), which the Stop rule keeps at that end. A ball
// leaves the tunnel from rest (switching a body back to dynamic drops its velocity) plus the
// exit impulse of a full run.
#include "engine/math/BezierPath.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/table/TunelDirection.h"

namespace engine {
class Rigidbody;
class TypeRegistry;
}  // namespace engine

namespace game {

class TunelTrigger;

class Tunel : public engine::Component {
public:
    /// The ball may also enter through the Out end.
    bool twoDirections = true;
    /// The In end lies at the path's end.
    bool reversePath = false;
    /// Entry speeds strictly above this run the whole tunnel.
    float minimumBallVelocity = 50;
    /// Seconds, 0-30.
    float tunelReactivateTime = 3;
    engine::Ref<TunelTrigger> tunelOutSpawnTransform;
    engine::Ref<TunelTrigger> tunelInSpawnTransform;
    float outForce = 0;
    engine::BezierPath bezierPath;
    engine::EndOfPathInstruction end = engine::EndOfPathInstruction::Loop;

    /// A ball's body entered the given end; false when the tunnel does not take it in there.
    bool BallInTrigger(engine::Rigidbody* ball, TunelDirection tunelDirection);
    /// While true, both end triggers are off.
    void BallInTunel(bool inTunel);
    engine::Routine TunelFullAnimation();
    engine::Routine TunelAnimation(float percentage);
    /// The world point and rotation at `distance`, measured from the path's end when exactly one
    /// of fromEnd and reversePath is set.
    engine::Vector3 GetPathPosition(float distance, bool fromEnd) const;
    engine::Quaternion GetPathRotation(float distance, bool fromEnd) const;
    /// Hands the ball back to physics.
    void OnTunelEnd(bool addForce);

    void Awake() override;

    static void Register(engine::TypeRegistry& types);

private:
    float PathDistance(float distance, bool fromEnd) const;
    void MoveBallTo(float distance);

    float speed = 0;
    TunelDirection triggered = TunelDirection::In;
    float dstTravelled = 0;
    float pathFullLength = 0;
    engine::Ref<engine::Rigidbody> ballRigidbody;
};

}  // namespace game
