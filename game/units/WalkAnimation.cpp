/*
 * Turns ground speed into a cyclic pose. Init stores the resting pose and a starting phase, Step
 * advances the phase and eases the swing, and Pose writes the model and feet afresh from the rest
 * values, so errors do not build up. Init must come first, while the model is at rest; until then
 * Step and Rest do nothing.
 */
#include "game/units/WalkAnimation.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/units/UnitFigure.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float TWO_PI = 6.28318530718f;
constexpr float GOLDEN = 0.61803398875f;
constexpr float SWING_EASE = 6.0f;  // per second: how fast the swing follows a change of speed
}  // namespace

void WalkAnimation::Init(engine::Transform& visual, const UnitFigure* figure, uint32_t seed, float fullSpeed) {
    _visual = &visual;
    _restPosition = visual.LocalPosition();
    _restRotation = visual.LocalRotation();
    _fullSpeed = std::max(fullSpeed, 0.01f);
    if (figure) {
        _leftFoot = figure->LeftFoot;
        _rightFoot = figure->RightFoot;
        _stride = figure->Stride;
        _stepLength = std::max(figure->StepLength, 0.01f);
        _sway = figure->Sway;
        _bob = figure->Bob;
    }
    if (_leftFoot) _leftRest = _leftFoot->LocalPosition();
    if (_rightFoot) _rightRest = _rightFoot->LocalPosition();
    // Golden-ratio steps spread consecutive ids evenly round the cycle.
    float turns = static_cast<float>(seed) * GOLDEN;
    _phase = (turns - std::floor(turns)) * TWO_PI;
}

void WalkAnimation::Step(float speed, float deltaTime) {
    if (!_visual) return;
    // At 2.2 units per second and a step length of 1.6 the cycle runs 1.375 times a second;
    // wrapping at a full turn keeps the float precise.
    _phase = std::fmod(_phase + TWO_PI * speed * deltaTime / _stepLength, TWO_PI);
    float target = engine::Mathf::Clamp01(speed / _fullSpeed);
    // A frame of 1/60 s closes a tenth of the gap; the cap at 1 stops a frame longer than 1/6 s
    // from overshooting.
    _swing += (target - _swing) * std::min(1.0f, SWING_EASE * deltaTime);
    Pose();
}

void WalkAnimation::Rest() {
    if (!_visual) return;
    _swing = 0;
    Pose();
}

void WalkAnimation::Pose() {
    const float reach = std::sin(_phase) * _swing;
    engine::Vector3 position = _restPosition;
    // The cosine peaks where the sine is zero, so the lift is greatest as the feet pass and nil at
    // full reach.
    position.y += _bob * _swing * std::abs(std::cos(_phase));
    _visual->SetLocalPosition(position);
    _visual->SetLocalRotation(_restRotation * engine::Quaternion::Euler(0, _sway * reach, 0));
    if (engine::Transform* foot = _leftFoot.Get()) foot->SetLocalPosition(_leftRest + engine::Vector3(0, 0, _stride * reach));
    if (engine::Transform* foot = _rightFoot.Get()) foot->SetLocalPosition(_rightRest - engine::Vector3(0, 0, _stride * reach));
}

}  // namespace game
