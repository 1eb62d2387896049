/*
 * Samples one key track at a given time: a binary search finds the first key later than it, and
 * that key and the one before give the value.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

Vector3 AnimationTrack::Evaluate(float time) const {
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimationKey& key) { return t < key.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end() || property == AnimatedProperty::Active) return std::prev(after)->value;
    const AnimationKey& before = *std::prev(after);
    // The search leaves before.time at or below time and after->time above it, so the span is not
    // zero even where two keys share a time.
    float span = after->time - before.time;
    return Vector3::LerpUnclamped(before.value, after->value, (time - before.time) / span);
}

}  // namespace engine
