#pragma once
// The gait of a soldier's or a boss's model, driven in code and made to read from straight
// above: the feet (when the model's UnitFigure names them) swing forward and back past the body
// in turn, the model twists about its vertical axis with the leading foot (so a weapon or a
// shoulder swings) and lifts a little as the feet pass each other. The gait advances with the
// distance walked, so a soldier standing in its formation stands still and a slow boss stomps,
// and each model starts at a phase of its own (from a per-object seed, never the shared
// generator), so a formation does not step in lockstep.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine {
class Transform;
}

namespace game {

class UnitFigure;

class WalkAnimation {
public:
    // The gait of a model without a UnitFigure.
    static constexpr float DEFAULT_STRIDE = 0.3f;       // each foot's swing either way, in the model's units
    static constexpr float DEFAULT_STEP_LENGTH = 1.6f;  // ground walked per cycle of both feet
    static constexpr float DEFAULT_SWAY = 6.0f;         // degrees of twist either way
    static constexpr float DEFAULT_BOB = 0.15f;         // lift as the feet pass

    /// Remembers the resting pose of `visual` and of the feet `figure` names (none without a
    /// figure); `seed` (an object's instance id) picks the starting phase, `fullSpeed` the speed
    /// at which the gait reaches its full swing.
    void Init(engine::Transform& visual, const UnitFigure* figure, uint32_t seed, float fullSpeed);
    /// One frame of the gait while moving over the ground at `speed` units per second.
    void Step(float speed, float deltaTime);
    /// Puts the model and its feet back to their resting pose at once.
    void Rest();

    /// Radians into the cycle: the left foot leads while its sine is positive.
    float Phase() const { return _phase; }
    /// How much of its full swing the gait has reached, 0 to 1.
    float Swing() const { return _swing; }

private:
    void Pose();

    engine::Ref<engine::Transform> _visual;
    engine::Ref<engine::Transform> _leftFoot;
    engine::Ref<engine::Transform> _rightFoot;
    engine::Vector3 _restPosition;
    engine::Quaternion _restRotation;
    engine::Vector3 _leftRest;
    engine::Vector3 _rightRest;
    float _stride = DEFAULT_STRIDE;
    float _stepLength = DEFAULT_STEP_LENGTH;
    float _sway = DEFAULT_SWAY;
    float _bob = DEFAULT_BOB;
    float _fullSpeed = 1.0f;
    float _phase = 0;
    float _swing = 0;
};

}  // namespace game
