#pragma once
// A timeline of tweens and callbacks, itself a tween: it can be delayed, looped, eased (its
// timeline runs linearly unless told otherwise; its tweens keep their own eases), completed
// and killed as a whole. Tweens put in a sequence stop running on their own and take their
// start values when the timeline reaches them.
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class Sequence : public Tween {
public:
    /// An empty handle: reads as dead.
    Sequence() = default;
    static Sequence Create();

    /// Puts `tween` at the end of the timeline. A tween with endless loops runs one loop.
    Sequence& Append(Tween tween);
    /// Puts `tween` at the start of the last appended (or joined) one, to run alongside it.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atPosition, Tween tween);
    /// Lengthens the timeline by `interval` seconds of nothing.
    Sequence& AppendInterval(float interval);
    /// Calls `callback` when the timeline reaches its current end.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);
};

}  // namespace engine
