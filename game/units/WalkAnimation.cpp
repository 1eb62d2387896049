#include "game/units/WalkAnimation.h"

#include "engine/scene/Transform.h"
#include "game/core/MathHelper.h"

namespace game {

void WalkAnimation::Init(const engine::Transform& visual) { _defaultY = visual.LocalPosition().y; }

void WalkAnimation::Step(engine::Transform& visual, float deltaTime) {
    const float maxTurn = TURN_SPEED * deltaTime;
    if (_animFrame == 1) {
        visual.SetLocalRotation(engine::Quaternion::RotateTowards(visual.LocalRotation(), _frame1Quat, maxTurn));
        float z = visual.LocalEulerAngles().z;
        if (z > 180 && z < 355.1f) _animFrame = 0;
    } else {
        visual.SetLocalRotation(engine::Quaternion::RotateTowards(visual.LocalRotation(), _frame0Quat, maxTurn));
        float z = visual.LocalEulerAngles().z;
        if (z < 180 && z > 4.9f) _animFrame = 1;
    }

    float z = visual.LocalEulerAngles().z;
    float lift = z < 180 ? MathHelper::Remap(z, 0, 15, 0.2f, 0) : MathHelper::Remap(z, 345, 360, 0, 0.2f);
    _animPosVector.y = _defaultY + lift;
    visual.SetLocalPosition(_animPosVector);
}

void WalkAnimation::Rest(engine::Transform& visual) {
    _animPosVector.y = _defaultY;
    visual.SetLocalPosition(_animPosVector);
}

}  // namespace game
