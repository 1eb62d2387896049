/*
 * Creates tweens and changes them through small handles. Each factory asks TweenSystem::New for a
 * slot, naming the property, the duration and what is driven, and fills in the end value through a
 * setup lambda. The setters and queries then look the slot up again through the handle, so once
 * the tween is dead, or when there is no TweenSystem, setters do nothing and queries return false.
 */
#include "engine/tween/Tween.h"

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// The setup lambda captures the parameters by reference, here and in the factories below, so it
// has to run before New returns.
Tween Tween::Move(Transform& transform, const Vector3& endValue, float duration) {
    return TweenSystem::New(TweenProperty::Position, duration, &transform, TweenSystem::Driven::Transform,
                            [&](auto& slot) { slot.toVector = endValue; });
}

// Single-axis tweens keep their end in toValue, not toVector; the property tells which axis it
// belongs to.
Tween Tween::MoveX(Transform& transform, float endValue, float duration) {
    return TweenSystem::New(TweenProperty::PositionX, duration, &transform, TweenSystem::Driven::Transform,
                            [&](auto& slot) { slot.toValue = endValue; });
}

Tween Tween::MoveY(Transform& transform, float endValue, float duration) {
    return TweenSystem::New(TweenProperty::PositionY, duration, &transform, TweenSystem::Driven::Transform,
                            [&](auto& slot) { slot.toValue = endValue; });
}

Tween Tween::MoveZ(Transform& transform, float endValue, float duration) {
    return TweenSystem::New(TweenProperty::PositionZ, duration, &transform, TweenSystem::Driven::Transform,
                            [&](auto& slot) { slot.toValue = endValue; });
}

Tween Tween::LocalMove(Transform& transform, const Vector3& endValue, float duration) {
    return TweenSystem::New(TweenProperty::LocalPosition, duration, &transform, TweenSystem::Driven::Transform,
                            [&](auto& slot) { slot.toVector = endValue; });
}

// As MoveX, but the end value is relative to the parent.
Tween Tween::LocalMoveX(Transform& transform, float endValue, float duration) {
    return TweenSystem::New(TweenProperty::LocalPositionX, duration, &transform, TweenSystem::Driven::Transform,
                            [&](auto& slot) { slot.toValue = endValue; });
}

Tween Tween::LocalMoveY(Transform& transform, float endValue, float duration) {
    return TweenSystem::New(TweenProperty::LocalPositionY, duration, &transform, TweenSystem::Driven::Transform,
                            [&](auto& slot) { slot.toValue = endValue; });
}

Tween Tween::LocalMoveZ(Transform& transform, float endValue, float duration) {
    return TweenSystem::New(TweenProperty::LocalPositionZ, duration, &transform, TweenSystem::Driven::Transform,
                            [&](auto& slot) { slot.toValue = endValue; });
}

// The end goes into toRotation, the slot's field for quaternions.
Tween Tween::Rotate(Transform& transform, const Quaternion& endValue, float duration) {
    return TweenSystem::New(TweenProperty::Rotation, duration, &transform, TweenSystem::Driven::Transform,
                            [&](auto& slot) { slot.toRotation = endValue; });
}

// The angles become one orientation before the tween starts, so whole turns are lost: 370 degrees
// ends in the same place as 10, and 360 does not spin.
Tween Tween::Rotate(Transform& transform, const Vector3& endEulerAngles, float duration) {
    return Rotate(transform, Quaternion::Euler(endEulerAngles), duration);
}

Tween Tween::LocalRotate(Transform& transform, const Quaternion& endValue, float duration) {
    return TweenSystem::New(TweenProperty::LocalRotation, duration, &transform, TweenSystem::Driven::Transform,
                            [&](auto& slot) { slot.toRotation = endValue; });
}

Tween Tween::LocalRotate(Transform& transform, const Vector3& endEulerAngles, float duration) {
    return LocalRotate(transform, Quaternion::Euler(endEulerAngles), duration);
}

// Scale has no world-space counterpart here; the single-number overload below sends the same value
// for all three axes.
Tween Tween::Scale(Transform& transform, const Vector3& endValue, float duration) {
    return TweenSystem::New(TweenProperty::Scale, duration, &transform, TweenSystem::Driven::Transform,
                            [&](auto& slot) { slot.toVector = endValue; });
}

Tween Tween::Scale(Transform& transform, float endValue, float duration) {
    return Scale(transform, Vector3(endValue, endValue, endValue), duration);
}

// Here toVector holds the punch itself, not an end scale as in Scale. Elasticity is limited to 0
// to 1, while vibrato is stored as given.
Tween Tween::PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return TweenSystem::New(TweenProperty::PunchScale, duration, &transform, TweenSystem::Driven::Transform, [&](auto& slot) {
        slot.toVector = punch;
        slot.vibrato = vibrato;
        slot.elasticity = Mathf::Clamp01(elasticity);
    });
}

// Uses the same Position property as the Transform overload; Driven::Body is what tells the two
// apart, so it must match the type of the object passed.
Tween Tween::Move(Rigidbody& body, const Vector3& endValue, float duration) {
    return TweenSystem::New(TweenProperty::Position, duration, &body, TweenSystem::Driven::Body,
                            [&](auto& slot) { slot.toVector = endValue; });
}

Tween Tween::Rotate(Rigidbody& body, const Quaternion& endValue, float duration) {
    return TweenSystem::New(TweenProperty::Rotation, duration, &body, TweenSystem::Driven::Body,
                            [&](auto& slot) { slot.toRotation = endValue; });
}

Tween Tween::Rotate(Rigidbody& body, const Vector3& endEulerAngles, float duration) {
    return Rotate(body, Quaternion::Euler(endEulerAngles), duration);
}

// The closure in slot.value has two modes: with capture set it reads the getter into from and
// ignores progress, otherwise it writes a blended value through the setter. The start is therefore
// the value at capture time, not at this call. With from 2 and an end of 10, progress 0.25 sets 4
// and an overshooting 1.1 sets 10.8. Whatever the two functions refer to must outlive the tween.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return TweenSystem::New(TweenProperty::Value, duration, nullptr, TweenSystem::Driven::None, [&](auto& slot) {
        slot.value = [getter = std::move(getter), setter = std::move(setter), endValue, from = 0.0f](bool capture, float progress) mutable {
            if (capture) from = getter();
            else setter(Mathf::LerpUnclamped(from, endValue, progress));
        };
    });
}

// Works as the float version, with the start kept in the closure between calls; mutable is what
// lets the capture change it.
Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& endValue,
                float duration) {
    return TweenSystem::New(TweenProperty::Value, duration, nullptr, TweenSystem::Driven::None, [&](auto& slot) {
        slot.value = [getter = std::move(getter), setter = std::move(setter), endValue, from = Vector3()](bool capture, float progress) mutable {
            if (capture) from = getter();
            else setter(Vector3::LerpUnclamped(from, endValue, progress));
        };
    });
}

// Blends with two weights that add up to 1: at progress 0.25 it takes three quarters of the start
// and one quarter of the end. Past 1 the start's weight turns negative.
Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& endValue,
                float duration) {
    return TweenSystem::New(TweenProperty::Value, duration, nullptr, TweenSystem::Driven::None, [&](auto& slot) {
        slot.value = [getter = std::move(getter), setter = std::move(setter), endValue, from = Color()](bool capture, float progress) mutable {
            if (capture) from = getter();
            else setter(from * (1.0f - progress) + endValue * progress);
        };
    });
}

// A tween that drives nothing and lasts as long as the delay. The callback sits in onComplete, so
// calling OnComplete on the returned handle replaces it.
Tween Tween::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    return TweenSystem::New(TweenProperty::Call, delay, nullptr, TweenSystem::Driven::None, [&](auto& slot) {
        slot.onComplete = std::move(callback);
        slot.ignoreTimeScale = ignoreTimeScale;
        slot.ease = Ease::Linear;
    });
}

int Tween::KillTweensOf(const Object& target, TweenProperty property, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->KillTweensOf(target, property, complete) : 0;
}

// The shared path of the setters: the change runs only on a live slot, and the handle is returned
// either way so that chained calls go on. The template is defined in this file, so its callers
// have to be here too.
template <typename Change> Tween& Tween::Modify(Change change) {
    if (TweenSystem* system = TweenSystem::Find())
        if (auto* slot = system->Live(*this)) change(*slot);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    return Modify([&](auto& slot) {
        slot.ease = ease;
        // Turns off a curve set earlier, so the last SetEase call wins whichever overload it was.
        slot.useCurve = false;
    });
}

// Leaves slot.ease as it was; useCurve alone marks the curve as the one in force.
Tween& Tween::SetEase(const AnimationCurve& curve) {
    return Modify([&](auto& slot) {
        slot.curve = curve;
        slot.useCurve = true;
    });
}

Tween& Tween::SetDelay(float seconds) {
    // A negative delay counts as none.
    return Modify([&](auto& slot) { slot.delay = std::max(0.0f, seconds); });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    return Modify([&](auto& slot) {
        // Every negative count becomes -1 and 0 becomes 1: -3 is stored as -1, 0 as 1 and 4 as 4.
        slot.loops = loops < 0 ? -1 : std::max(loops, 1);
        slot.loopType = type;
    });
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    return Modify([&](auto& slot) { slot.ignoreTimeScale = ignoreTimeScale; });
}

// Stores the object's handle, not its address. The tweens made by To and DelayedCall start without
// a target, and this gives them one.
Tween& Tween::SetTarget(const Object& target) {
    return Modify([&](auto& slot) { slot.target = target.Handle(); });
}

// Does not use Modify, because Replace takes the slot's index and not the slot itself.
Tween& Tween::SetReplace() {
    if (TweenSystem* system = TweenSystem::Find())
        if (system->Live(*this)) system->Replace(_slot);
    return *this;
}

// A tween has room for one completion callback: a second call replaces the first.
Tween& Tween::OnComplete(std::function<void()> callback) {
    return Modify([&](auto& slot) { slot.onComplete = std::move(callback); });
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    return Modify([&](auto& slot) { slot.onUpdate = std::move(callback); });
}

void Tween::Kill(bool complete) {
    // Liveness is checked with the whole handle first, since Kill receives only the index.
    if (TweenSystem* system = TweenSystem::Find())
        if (system->Live(*this)) system->Kill(_slot, complete);
}

bool Tween::IsActive() const {
    TweenSystem* system = TweenSystem::Find();
    return system && system->Live(*this);
}

// Narrower than IsActive: a tween that is live but not yet started is active without playing.
bool Tween::IsPlaying() const {
    TweenSystem* system = TweenSystem::Find();
    const TweenSystem::Slot* slot = system ? system->Live(*this) : nullptr;
    return slot && slot->started;
}

}  // namespace engine
