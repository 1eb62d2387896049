#pragma once
// A component that takes animated float values by name: an animator's Float track on an object
// hands every such component of that object the value each frame (a panel takes "Alpha").
#include <string_view>

namespace engine {

class AnimatedFloatTarget {
public:
    virtual ~AnimatedFloatTarget() = default;
    virtual void SetAnimatedFloat(std::string_view property, float value) = 0;
};

}  // namespace engine
