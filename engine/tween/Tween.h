#pragma once
// Tweens: a transform's placement, a rigid body's pose or any value moved to an end value over
// a duration, and delayed calls. A Tween is a small handle (a slot and a generation); it reads
// as dead once its tween has completed or been killed, and every call on a dead handle does
// nothing, so components may keep handles as long as they like.
//
// Timing: a tween starts on the frame after it was made (after its delay), reads its start
// value then, and ends on the frame its duration is reached, on its end value. Tweens advance
// after the routines of each frame, in game time or (SetUpdate(true)) in real time; rigid-body
// tweens advance in every fixed step instead, before physics, through the body's kinematic
// moves. The default ease is OutQuad. A tween dies silently with the object it drives and with
// its target: a tween whose callbacks use a component should be given SetTarget(component).
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"

#include <cstdint>
#include <functional>

namespace engine {

class AnimationCurve;
class Object;
class Rigidbody;
class Transform;

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops alternate forwards and backwards
};

/// What a tween drives. With its target, it says which running tween a replacing tween ends.
enum class TweenProperty : uint8_t {
    Any,  // KillTweensOf: every property
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    Rotation,
    LocalRotation,
    Scale,
    PunchScale,
    Value,  // a value through a getter and a setter
    Call,   // a delayed call
    Sequence,
};

class Tween {
public:
    /// An empty handle: reads as dead.
    Tween() = default;

    // Transforms: the target is the transform.
    static Tween Move(Transform& transform, const Vector3& endValue, float duration);
    static Tween MoveX(Transform& transform, float endValue, float duration);
    static Tween MoveY(Transform& transform, float endValue, float duration);
    static Tween MoveZ(Transform& transform, float endValue, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& endValue, float duration);
    /// One axis of the local position; the other two stay free for others to change.
    static Tween LocalMoveX(Transform& transform, float endValue, float duration);
    static Tween LocalMoveY(Transform& transform, float endValue, float duration);
    static Tween LocalMoveZ(Transform& transform, float endValue, float duration);
    /// Turns the shorter way from the rotation the tween starts with.
    static Tween Rotate(Transform& transform, const Quaternion& endValue, float duration);
    static Tween Rotate(Transform& transform, const Vector3& endEulerAngles, float duration);
    static Tween LocalRotate(Transform& transform, const Quaternion& endValue, float duration);
    static Tween LocalRotate(Transform& transform, const Vector3& endEulerAngles, float duration);
    /// The local scale.
    static Tween Scale(Transform& transform, const Vector3& endValue, float duration);
    static Tween Scale(Transform& transform, float endValue, float duration);
    /// Swings the local scale towards start + punch and back, `vibrato` times over the duration,
    /// dying away to end exactly on the start scale. Elasticity (0 to 1) is how far each swing
    /// back passes the start scale, as a share of the swing out: 0 never goes below it.
    static Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

    // Rigid bodies: the target is the body; they advance in fixed steps and move the body with
    // MovePosition / MoveRotation, so a moving body strikes what it meets.
    static Tween Move(Rigidbody& body, const Vector3& endValue, float duration);
    static Tween Rotate(Rigidbody& body, const Quaternion& endValue, float duration);
    static Tween Rotate(Rigidbody& body, const Vector3& endEulerAngles, float duration);

    /// Any value through a getter (read when the tween starts) and a setter (panel alpha, audio
    /// volume…). No target: give one with SetTarget so the tween dies with its owner.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& endValue,
                    float duration);

    /// Calls `callback` once `delay` seconds have passed, of game time or of real time.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

    /// Kills the running tweens whose target is `target` (and whose property is `property`),
    /// completing them first if asked. Returns how many there were.
    static int KillTweensOf(const Object& target, TweenProperty property = TweenProperty::Any, bool complete = false);

    // Settings, chainable. They act on a live tween and do nothing on a dead one.
    Tween& SetEase(Ease ease);
    /// Progress follows the curve: the tween's time runs from the curve's first key to its last.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    /// `loops` runs (-1: for ever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Real time (true) instead of game time: unaffected by the time scale. Rigid-body tweens
    /// always follow the physics steps.
    Tween& SetUpdate(bool ignoreTimeScale);
    /// The object the tween belongs to: it dies with it, and KillTweensOf and SetReplace find it
    /// by it. A transform or body tween still dies with the object it drives, too.
    Tween& SetTarget(const Object& target);
    /// Kills every other running tween of the same target and property, so this one takes
    /// over from where they left the value. A replaced punch is completed instead (its end is
    /// its start), so punches never add up.
    Tween& SetReplace();
    /// Called once, on the frame the tween ends, after its end value is set (not when killed).
    Tween& OnComplete(std::function<void()> callback);
    /// Called every time the tween has set its value.
    Tween& OnUpdate(std::function<void()> callback);

    /// Stops the tween; with `complete`, it first jumps to its end and calls OnComplete.
    void Kill(bool complete = false);
    /// Not yet completed or killed.
    bool IsActive() const;
    /// Active and past its delay: its value is moving.
    bool IsPlaying() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    Tween(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}
    /// Applies `change` to the tween's slot if the tween is alive.
    template <typename Change> Tween& Modify(Change change);

    uint32_t _slot = 0;
    uint32_t _generation = 0;  // 0: never a live tween
};

}  // namespace engine
