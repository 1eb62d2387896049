#pragma once
// The slingshot on a game controller, on the throw panel beside BallThrow: pulling the right
// trigger takes hold of the waiting ball and pulls it back as far as the trigger has been pulled
// (its deepest pull so far, so easing off before letting go keeps the strength), the left stick
// aims (pushed right, the ball is drawn left and flies right), and letting the trigger go throws.
// It works the slingshot as a finger would, through pointer events, so every rule of a drag
// (the rectangle, the weak throw that throws nothing) holds for it too.
#include "engine/input/PointerEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class TypeRegistry;
}  // namespace engine

namespace game {

class ControllerSlingshot : public engine::Component {
public:
    /// The pointer the controller's hand is (fingers count up from 0, the mouse is -1).
    static constexpr int PointerId = 1000;
    /// Pulled this far the trigger takes the ball; back below the release point it throws.
    static constexpr float GripPull = 0.15f;
    static constexpr float ReleasePull = 0.05f;

    void Update() override;
    void OnDisable() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Point(engine::PointerPhase phase, const engine::Vector3& world);

    bool _holding = false;
    float _deepestPull = 0;
    engine::Vector3 _rest;
    engine::Vector3 _at;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
