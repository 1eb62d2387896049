#pragma once
// The player's controls in a level: the flipper buttons and keys (left arrow or A, right arrow
// or D) and the explode button or space key. While a ball waits on the slingshot (IsThrowBall)
// flipper presses are ignored and a key held from before counts as released. Releases are never
// blocked, and each one tells the bus "OnFlipperUsed".
//
// The explode request is refused while a ball waits on the slingshot, from the button as from
// the space key, so an explosion never takes the waiting ball from under the slingshot.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class PaddleBase;

class InputManager : public engine::Component {
public:
    static engine::Ref<InputManager> instance;

    /// The flippers of each side, found on the first frame.
    std::vector<engine::Ref<PaddleBase>> LeftPaddles;
    std::vector<engine::Ref<PaddleBase>> RightPaddles;
    /// The throw panel over the slingshot.
    engine::Ref<engine::SceneObject> ThrowBallPanel;
    engine::Ref<engine::SceneObject> BallExplodeButton;
    /// A ball waits on the slingshot. Set by OnBallLost, cleared by the slingshot's throw.
    bool IsThrowBall = false;

    void OnLeftDown();
    void OnLeftUp();
    void OnRightDown();
    void OnRightUp();
    void BallExlodeClick();
    /// The explode button stays as authored, so this does nothing.
    void BallExplodeActive(bool active);
    /// A new ball was placed on the slingshot.
    void OnBallLost();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    void PressSide(std::vector<engine::Ref<PaddleBase>>& paddles, bool use);

    bool _isLeftKey = false;
    bool _isRightKey = false;
};

}  // namespace game
