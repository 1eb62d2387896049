#pragma once
// The classic flipper, swinging about the table's vertical axis. All angles are absolute yaws of
// the rigid body: rest at its authored yaw, raised at -35 (left) / +35 (right). While a ball
// waits on the slingshot it swings wide open (+110 left / -110 right) and ignores presses, and
// closes again 0.5 s after the throw, over twice the move time. Each turn is a rigid-body
// rotation tween that takes the shorter way from the current rotation and replaces the turn
// running before it.
#include "engine/scene/Ref.h"
#include "game/table/PaddleBase.h"

namespace game {

class PooledObject;

class RotatingPaddle : public PaddleBase {
public:
    /// The burst shown when the flipper is raised; may be empty.
    engine::Ref<PooledObject> UseParticle;

    void OnPaddleUse(bool use) override;
    /// Heard on "OnBallThrow": true when a ball is ready on the slingshot, false once thrown.
    void OnBallThrow(bool isThrow);

    void Awake() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);

private:
    void TurnTo(float yaw, float duration);
    void ShowUseParticle();

    float _defualtAngle = 0;  // rest yaw in [0, 360)
    bool _isUsed = false;
    bool _isThrow = false;
};

}  // namespace game
