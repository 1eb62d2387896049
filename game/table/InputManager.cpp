#include "game/table/InputManager.h"

#include "engine/input/InputSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/core/Sound.h"
#include "game/core/SoundPlayer.h"
#include "game/table/BallsManager.h"
#include "game/table/PaddleBase.h"
#include "game/table/TableCounters.h"

namespace game {

using engine::Input;
using engine::KeyCode;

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
}

void InputManager::Update() {
    const bool left = !IsThrowBall && (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A));
    if (left) {
        if (!_isLeftKey) OnLeftDown();
    } else if (_isLeftKey) {
        OnLeftUp();
    }
    _isLeftKey = left;

    const bool right = !IsThrowBall && (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D));
    if (right) {
        if (!_isRightKey) OnRightDown();
    } else if (_isRightKey) {
        OnRightUp();
    }
    _isRightKey = right;

    if (!IsThrowBall && Input::GetKey(KeyCode::Space) && BallExplodeButton && BallExplodeButton->ActiveSelf())
        BallExlodeClick();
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
