/*
 * Turns presses and ball-throw messages into target yaws for the flipper's body, with TurnTo as
 * the one place that starts a turn. Two flags steer it: _isThrow makes OnPaddleUse ignore presses
 * from the moment a ball is ready until the delayed close, and _isUsed limits the burst to the
 * start of a press.
 */
#include "game/table/RotatingPaddle.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/MathHelper.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/core/PooledObject.h"

namespace game {

namespace {
constexpr float RAISED_YAW = 35.0f;
constexpr float OPEN_YAW = 110.0f;
constexpr float CLOSE_DELAY = 0.5f;
}  // namespace

void RotatingPaddle::Awake() {
    // Taken before the flipper makes any turn, so it is the authored yaw that each lowering and
    // closing returns to.
    _defualtAngle = MathHelper::NormalizeAngle(GetTransform().EulerAngles().y);
    Messenger<bool>::AddListener(Message::OnBallThrow, Callback<bool>(this, &RotatingPaddle::OnBallThrow));
}

void RotatingPaddle::OnDestroy() {
    // The callback is built again from the same object and method, so both must match the pair
    // given in Awake.
    Messenger<bool>::RemoveListener(Message::OnBallThrow, Callback<bool>(this, &RotatingPaddle::OnBallThrow));
}

void RotatingPaddle::OnBallThrow(bool isThrow) {
    const float moveTime = GameplayConfiguration::instance()->RotatingPaddleMoveTime;
    if (isThrow) {
        TurnTo(IsLeftPaddle ? OPEN_YAW : -OPEN_YAW, moveTime);
        _isThrow = true;
        return;
    }
    ComponentExtensions::Invoke(
        *this,
        [this, moveTime] {
            // The move time is the one captured when the message came: 0.2 s gives a closing turn
            // of 0.4 s. Presses are accepted again as this turn starts, not when it ends.
            TurnTo(_defualtAngle, 2 * moveTime);
            _isThrow = false;
        },
        CLOSE_DELAY);
}

void RotatingPaddle::OnPaddleUse(bool use) {
    if (_isThrow) return;
    const float raised = IsLeftPaddle ? -RAISED_YAW : RAISED_YAW;
    TurnTo(use ? raised : _defualtAngle, GameplayConfiguration::instance()->RotatingPaddleMoveTime);
    // A repeated call with true turns the flipper again but shows no second burst; a release has
    // to come between.
    if (use && !_isUsed) {
        _isUsed = true;
        if (UseParticle && _particleTimer.Check()) ShowUseParticle();
    } else if (!use && _isUsed) {
        _isUsed = false;
    }
}

void RotatingPaddle::TurnTo(float yaw, float duration) {
    if (!Rb) return;
    engine::Tween::Rotate(*Rb, engine::Vector3(0, yaw, 0), duration)
        .SetEase(GameplayConfiguration::instance()->RotatingPaddleMoveCurve)
        .SetReplace();
}

// The burst is placed on the flipper and then left in the scene, so it stays where it was made.
void RotatingPaddle::ShowUseParticle() {
    engine::Transform& burst = UseParticle->GetPooledInstance<PooledObject>()->GetTransform();
    // Read before parenting, to serve as an offset in the flipper's own space: (0, 1, 0) lands
    // along the flipper's up axis.
    const engine::Vector3 localPosition = burst.LocalPosition();
    burst.SetParent(&GetTransform(), false);
    burst.SetLocalPosition(localPosition);
    burst.SetRotation(GetTransform().Rotation());
    burst.SetParent(nullptr, true);
    // Set last, when the burst has no parent, so this is its world scale and the flipper's scale
    // does not stay on it.
    burst.SetLocalScale(engine::Vector3(1, 1, 1));
}

void RotatingPaddle::Register(engine::TypeRegistry& types) {
    types.Component<RotatingPaddle>("RotatingPaddle")
        .Base<PaddleBase>()
        .Field("UseParticle", &RotatingPaddle::UseParticle)
        .Method("OnBallThrow", &RotatingPaddle::OnBallThrow);
}

}  // namespace game
