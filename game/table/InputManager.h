#pragma once
// The player's controls in a level: the flipper buttons and keys (by default left arrow or A,
// right arrow or D; the player may bind others) or a controller's shoulders and triggers, and
// the explode button, key (space) or the controller's south button. While a ball waits on the
// slingshot (IsThrowBall) flipper presses are ignored and a key held from before counts as
// released. Releases are never blocked, and each one tells the bus "OnFlipperUsed". A key that
// went down while the game was paused acts only once it has been let go and pressed again:
// nothing pressed on the pause panel reaches the table.
//
// The keys are read once a frame at its first fixed step (or in the update of a frame that has
// none), so a key pressed at the start of a frame moves the flipper in that frame's physics, not
// a whole frame later.
//
// The explode request is refused while a ball waits on the slingshot, from the button as from
// the space key, so an explosion never takes the waiting ball from under the slingshot.
//
// With --fps, each flipper press (a key, or a finger on a corner button) is timed by the overlay
// from its input event's moment until the present of the first frame showing the flipper moved.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Sound.h"
#include "game/shell/GameSettings.h"

#include <array>
#include <chrono>
#include <vector>

namespace engine {
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class PaddleBase;
class ShellSystem;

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

    /// The heads-up display's corner buttons (pointer presses).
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
    void FixedUpdate() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    /// A control's keys as the player set them, or the controller's buttons for it, held now.
    bool Held(GameSettings::Action action) const;
    /// Held, unless it went down while the game was paused: then not until it is let go.
    bool HeldSincePlaying(GameSettings::Action action, bool resumed);
    void PressSide(std::vector<engine::Ref<PaddleBase>>& paddles, bool use);
    /// A flipper pressed at `pressed` (its input event's moment): raised, heard, counted, and
    /// timed by the --fps overlay until the flipper is seen moving.
    void FlipperDown(std::vector<engine::Ref<PaddleBase>>& paddles, Sound sound, std::chrono::steady_clock::time_point pressed);
    /// The newest press among the keys of `action` held now.
    std::chrono::steady_clock::time_point PressMoment(GameSettings::Action action) const;
    /// The frame's reading of the keys, once a frame.
    void ReadControls();

    const ShellSystem* _shell = nullptr;  // the player's bindings; the defaults without one
    long _lastFrame = -1;                 // the frame of the last update: a gap is a pause
    std::array<bool, GameSettings::ActionCount> _wasHeld{};      // at the last update
    std::array<bool, GameSettings::ActionCount> _heldAtPause{};  // went down while paused, not yet let go
    bool _isLeftKey = false;
    bool _isRightKey = false;
};

}  // namespace game
