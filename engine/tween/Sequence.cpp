/*
 * Builds a timeline by adding child tweens to a sequence's slot at computed start times. The
 * slot's duration serves as the current end for appends, and lastAppendStart as the start for
 * joins. On a dead sequence, or without a TweenSystem, adding a tween or an interval changes
 * nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

Sequence Sequence::Create() {
    Tween tween = TweenSystem::New(TweenProperty::Sequence, 0.0f, nullptr, TweenSystem::Driven::None,
                                   [](auto& slot) { slot.ease = Ease::Linear; });
    Sequence sequence;
    // New returns a plain Tween, so its handle is copied into the base part of the Sequence.
    static_cast<Tween&>(sequence) = tween;
    return sequence;
}

Sequence& Sequence::Append(Tween tween) {
    TweenSystem* system = TweenSystem::Find();
    if (auto* slot = system ? system->Live(*this) : nullptr) {
        double start = slot->duration;
        // Remembered for Join, which leaves it unchanged, so several joins in a row all start
        // together.
        slot->lastAppendStart = start;
        system->AddChild(_slot, tween, start);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenSystem* system = TweenSystem::Find();
    if (auto* slot = system ? system->Live(*this) : nullptr) system->AddChild(_slot, tween, slot->lastAppendStart);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween tween) {
    TweenSystem* system = TweenSystem::Find();
    // A negative position counts as 0.
    if (system && system->Live(*this)) system->AddChild(_slot, tween, std::max(0.0f, atPosition));
    return *this;
}

Sequence& Sequence::AppendInterval(float interval) {
    TweenSystem* system = TweenSystem::Find();
    if (auto* slot = system ? system->Live(*this) : nullptr) slot->duration += std::max(0.0f, interval);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenSystem* system = TweenSystem::Find();
    // Goes through Insert, not Append, so lastAppendStart stays put: a Join after a callback still
    // lines up with the last appended tween.
    if (auto* slot = system ? system->Live(*this) : nullptr)
        return InsertCallback(static_cast<float>(slot->duration), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    return Insert(atPosition, Tween::DelayedCall(0.0f, std::move(callback)));
}

}  // namespace engine
