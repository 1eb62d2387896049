#include "game/table/ControllerSlingshot.h"

#include "engine/input/InputSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/table/BallsManager.h"

#include <algorithm>

namespace game {
namespace {

// How far the hand moves the ball at a full pull and a full tilt: beyond the slingshot's
// rectangle (5 back, 4 to each side), which clamps it, so a full pull is a full throw.
constexpr float FullPullUnits = 6.0f;
constexpr float FullAimUnits = 5.0f;

}  // namespace

void ControllerSlingshot::Update() {
    engine::InputSystem& input = engine::Input::System();
    const float pull = input.GetAxis(engine::GamepadAxis::RightTrigger);
    if (!_holding) {
        BallsManager* balls = BallsManager::instance.Get();
        engine::SceneObject* ball = balls ? balls->newBall.Get() : nullptr;
        if (pull < GripPull || !ball) return;
        _camera = engine::Camera::Main();  // looked up once a throw, not every frame
        _rest = ball->GetTransform().Position();
        _deepestPull = 0;
        _holding = true;
        Point(engine::PointerPhase::Down, _rest);
    }
    if (pull < ReleasePull) {
        Point(engine::PointerPhase::Up, _at);
        _holding = false;
        return;
    }
    _deepestPull = std::max(_deepestPull, pull);
    const float aim = input.GetAxis(engine::GamepadAxis::LeftX);
    Point(engine::PointerPhase::Move, _rest + engine::Vector3(-aim * FullAimUnits, 0, -_deepestPull * FullPullUnits));
}

void ControllerSlingshot::OnDisable() {
    // The panel hidden under the hand (the ball thrown, the level over): let go.
    if (_holding) Point(engine::PointerPhase::Up, _at);
    _holding = false;
}

void ControllerSlingshot::Point(engine::PointerPhase phase, const engine::Vector3& world) {
    _at = world;
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    engine::Input::System().InjectPointer({PointerId, phase, {screen.x, screen.y}});
}

void ControllerSlingshot::Register(engine::TypeRegistry& types) { types.Component<ControllerSlingshot>("ControllerSlingshot"); }

}  // namespace game
