#include "game/table/InputManager.h"

#include "engine/input/InputSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FindObjects.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/core/Sound.h"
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
    if (resumed && held && !wasHeld) pausedPress = true;
    wasHeld = held;
    if (!held) pausedPress = false;
    return held && !pausedPress;
}

void InputManager::FixedUpdate() { ReadControls(); }

void InputManager::Update() { ReadControls(); }

void InputManager::ReadControls() {
    const long frame = engine::Time::FrameCount();
    if (frame == _lastFrame) return;  // read already in this frame's first fixed step
    // Paused frames run no updates, so a gap in the frame count is a pause just ended.
    const bool resumed = _lastFrame >= 0 && frame != _lastFrame + 1;
    _lastFrame = frame;

    const bool left = HeldSincePlaying(Action::LeftFlipper, resumed) && !IsThrowBall;
    if (left) {
        if (!_isLeftKey) OnLeftDown();
    } else if (_isLeftKey) {
        OnLeftUp();
    }
    _isLeftKey = left;

    const bool right = HeldSincePlaying(Action::RightFlipper, resumed) && !IsThrowBall;
    if (right) {
        if (!_isRightKey) OnRightDown();
    } else if (_isRightKey) {
        OnRightUp();
    }
    _isRightKey = right;

    const bool explode = HeldSincePlaying(Action::Explode, resumed);
    if (!IsThrowBall && explode && BallExplodeButton && BallExplodeButton->ActiveSelf()) BallExlodeClick();
}

void InputManager::PressSide(std::vector<engine::Ref<PaddleBase>>& paddles, bool use) {
    for (const engine::Ref<PaddleBase>& paddle : paddles)
        if (paddle) paddle->OnPaddleUse(use);
}

void InputManager::OnLeftDown() {
    if (IsThrowBall) return;
    PressSide(LeftPaddles, true);
    SoundPlayer::Play(Sound::Flipper_Left);
    engine::Engine::Current().Summary().Add(TableCounters::FLIPS);
}

void InputManager::OnLeftUp() {
    PressSide(LeftPaddles, false);
    Messenger<>::Broadcast(Message::OnFlipperUsed);
}

void InputManager::OnRightDown() {
    if (IsThrowBall) return;
    PressSide(RightPaddles, true);
    SoundPlayer::Play(Sound::Flipper_Right);
    engine::Engine::Current().Summary().Add(TableCounters::FLIPS);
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
