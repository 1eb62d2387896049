#pragma once
// The rocking gait of a soldier's or a boss's model, driven in code: the model tilts between +5
// and -5 degrees about its local Z axis at 30 degrees per second, turning back once it is past
// 4.9 degrees either way, and bobs with the tilt (0.2 above its resting height when upright, less
// the further it leans).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

class WalkAnimation {
public:
    static constexpr float TURN_SPEED = 30.0f;  // degrees per second

    /// Remembers the model's resting height (its local Y now).
    void Init(const engine::Transform& visual);
    /// One frame of rocking and bobbing.
    void Step(engine::Transform& visual, float deltaTime);
    /// Puts the model back to its resting height, leaving its tilt as it is.
    void Rest(engine::Transform& visual);

    int AnimFrame() const { return _animFrame; }
    float DefaultY() const { return _defaultY; }

private:
    float _defaultY = 0;
    int _animFrame = 0;  // 0: tilting towards _frame0Quat, 1: towards _frame1Quat
    engine::Quaternion _frame0Quat = engine::Quaternion::Euler(0, 0, 5);
    engine::Quaternion _frame1Quat = engine::Quaternion::Euler(0, 0, -5);
    engine::Vector3 _animPosVector;  // only Y ever changes
};

}  // namespace game
