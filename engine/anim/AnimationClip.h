#pragma once
// A short animation of an animator controller: key tracks, each driving one property of the
// animator's own object or of a child found by its path. Keys are interpolated linearly
// (rotations through their Euler angles, so a track from 0 to 360 turns a full circle); the
// active flag holds the value of the last key reached.
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale, Active, Float };

struct AnimationKey {
    float time = 0;
    Vector3 value;  // a float or an active flag (1 or 0) is held in x
};

struct AnimationTrack {
    std::string path;  // empty for the animator's own object, else "Child/Grandchild"
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string floatName;  // Float tracks: the property's name, e.g. "Alpha"
    int floatIndex = -1;    // Float tracks: the slot of that name in the controller
    std::vector<AnimationKey> keys;  // in time order, at least one

    /// The value `time` seconds into the clip, held at the first and last keys outside them.
    Vector3 Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; the last key's time unless the file gives it
    std::vector<AnimationTrack> tracks;
};

}  // namespace engine
