/*
 * Turns keys, gamepad buttons and on-screen buttons into flipper strokes and explode requests.
 * ReadControls polls the bindings and compares them with the last reading to find presses and
 * releases, while the on-screen buttons call the public handlers directly. Both routes meet in
 * FlipperDown, OnLeftUp and OnRightUp, which move the paddles of one side. IsThrowBall gates
 * presses, and the paddle lists must be filled by Start before a press can move anything.
 */
#include "game/table/InputManager.h"

#include "engine/input/InputSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/FpsOverlay.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/core/SoundPlayer.h"
#include "game/table/BallsManager.h"
#include "game/table/PaddleBase.h"
#include "game/shell/ShellSystem.h"
#include "game/table/TableCounters.h"

namespace game {

using engine::Input;
using engine::KeyCode;
using Action = GameSettings::Action;

engine::Ref<InputManager> InputManager::instance;

void InputManager::Awake() {
    // The first instance wins; a later one destroys its own object and leaves the shared reference
    // alone.
    if (instance) {
        engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
}

void InputManager::Start() {
    LeftPaddles.clear();
    RightPaddles.clear();
    for (PaddleBase* paddle : engine::FindObjectsOfType<PaddleBase>())
        (paddle->IsLeftPaddle ? LeftPaddles : RightPaddles).emplace_back(paddle);
    _shell = ShellSystem::Find();
}

bool InputManager::Held(Action action) const {
    // Built once and used when no ShellSystem was found, so the controls work without player
    // settings.
    static const GameSettings defaults;
    const GameSettings& settings = _shell ? _shell->Settings() : defaults;
    for (KeyCode key : settings.Keys(action))
        if (Input::GetKey(key)) return true;
    for (KeyCode key : GameSettings::GamepadKeys(action))
        if (Input::GetKey(key)) return true;
    return false;
}

bool InputManager::HeldSincePlaying(Action action, bool resumed) {
    const bool held = Held(action);
    bool& pausedPress = _heldAtPause[static_cast<size_t>(action)];
    bool& wasHeld = _wasHeld[static_cast<size_t>(action)];
    // Only a key that is down now but was up at the last reading is marked. A flipper key held
    // from before the pause therefore keeps its flipper up, while one pressed during it stays
    // muted until a reading finds it released.
    if (resumed && held && !wasHeld) pausedPress = true;
    wasHeld = held;
    if (!held) pausedPress = false;
    return held && !pausedPress;
}

void InputManager::FixedUpdate() { ReadControls(); }

void InputManager::Update() { ReadControls(); }

void InputManager::ReadControls() {
    const long frame = engine::Time::FrameCount();
    // FixedUpdate can run several times a frame and Update follows it; without this check the
    // later calls would repeat the explode request.
    if (frame == _lastFrame) return;  // read already in this frame's first fixed step
    // Paused frames run no updates, so a gap in the frame count is a pause just ended.
    const bool resumed = _lastFrame >= 0 && frame != _lastFrame + 1;
    // After frame 10, frame 11 is ordinary play and frame 15 means a pause. The first reading,
    // with _lastFrame at -1, never counts as one.
    _lastFrame = frame;

    // HeldSincePlaying stands first on purpose: it must run even while a ball waits, or its record
    // of held keys would go stale.
    const bool left = HeldSincePlaying(Action::LeftFlipper, resumed) && !IsThrowBall;
    if (left) {
        // Acts only on the change from up to down, so holding the key gives one stroke, one sound
        // and one counted flip.
        if (!_isLeftKey) FlipperDown(LeftPaddles, Sound::Flipper_Left, PressMoment(Action::LeftFlipper));
    } else if (_isLeftKey) {
        OnLeftUp();
    }
    _isLeftKey = left;

    const bool right = HeldSincePlaying(Action::RightFlipper, resumed) && !IsThrowBall;
    if (right) {
        if (!_isRightKey) FlipperDown(RightPaddles, Sound::Flipper_Right, PressMoment(Action::RightFlipper));
    } else if (_isRightKey) {
        OnRightUp();
    }
    _isRightKey = right;

    const bool explode = HeldSincePlaying(Action::Explode, resumed);
    // Unlike the flippers, this has no edge check: the request repeats on each frame read while
    // the key is held.
    if (!IsThrowBall && explode && BallExplodeButton && BallExplodeButton->ActiveSelf()) BallExlodeClick();
}

void InputManager::PressSide(std::vector<engine::Ref<PaddleBase>>& paddles, bool use) {
    for (const engine::Ref<PaddleBase>& paddle : paddles)
        if (paddle) paddle->OnPaddleUse(use);
}

std::chrono::steady_clock::time_point InputManager::PressMoment(Action action) const {
    static const GameSettings defaults;
    const GameSettings& settings = _shell ? _shell->Settings() : defaults;
    const engine::InputSystem& input = Input::System();
    // Starts at the clock's epoch, which is also the result when none of the keys is held.
    std::chrono::steady_clock::time_point newest{};
    auto consider = [&](KeyCode key) {
        if (input.GetKey(key)) newest = std::max(newest, input.KeyPressMoment(key));
    };
    for (KeyCode key : settings.Keys(action)) consider(key);
    for (KeyCode key : GameSettings::GamepadKeys(action)) consider(key);
    return newest;
}

void InputManager::FlipperDown(std::vector<engine::Ref<PaddleBase>>& paddles, Sound sound,
                               std::chrono::steady_clock::time_point pressed) {
    // ReadControls has already ruled this out for keys; the check is for the on-screen buttons,
    // which arrive here directly.
    if (IsThrowBall) return;
    // The overlay and the paddles are told before the stroke starts, so that its first movement
    // can be caught.
    if (engine::FpsOverlay* overlay = engine::FpsOverlay::Find()) {
        overlay->NoteTimedAction(pressed);
        for (const engine::Ref<PaddleBase>& paddle : paddles)
            if (paddle) paddle->ShowWhenMoved();
    }
    PressSide(paddles, true);
    SoundPlayer::Play(sound);
    engine::Engine::Current().Summary().Add(TableCounters::FLIPS);
}

void InputManager::OnLeftDown() { FlipperDown(LeftPaddles, Sound::Flipper_Left, Input::System().PointerPressMoment()); }

// Not gated by IsThrowBall, so a flipper raised when the ball was lost can still come down.
void InputManager::OnLeftUp() {
    PressSide(LeftPaddles, false);
    Messenger<>::Broadcast(Message::OnFlipperUsed);
}

void InputManager::OnRightDown() {
    FlipperDown(RightPaddles, Sound::Flipper_Right, Input::System().PointerPressMoment());
}

void InputManager::OnRightUp() {
    PressSide(RightPaddles, false);
    Messenger<>::Broadcast(Message::OnFlipperUsed);
}

void InputManager::BallExlodeClick() {
    if (IsThrowBall || !BallsManager::instance) return;
    BallsManager::instance->ExplodeBall();
}

void InputManager::BallExplodeActive(bool /*active*/) {}

// Blocks presses from here on; a flipper key still held is treated as released at the next
// reading.
void InputManager::OnBallLost() {
    IsThrowBall = true;
    if (ThrowBallPanel) ThrowBallPanel->SetActive(true);
}

void InputManager::Register(engine::TypeRegistry& types) {
    types.Component<InputManager>("InputManager")
        .Field("ThrowBallPanel", &InputManager::ThrowBallPanel)
        .Field("BallExplodeButton", &InputManager::BallExplodeButton)
        .Method("OnLeftDown", &InputManager::OnLeftDown)
        .Method("OnLeftUp", &InputManager::OnLeftUp)
        .Method("OnRightDown", &InputManager::OnRightDown)
        .Method("OnRightUp", &InputManager::OnRightUp)
        .Method("BallExlodeClick", &InputManager::BallExlodeClick)
        .Method("BallExplodeActive", &InputManager::BallExplodeActive)
        .Method("OnBallLost", &InputManager::OnBallLost);
}

}  // namespace game
