#pragma once
// The slingshot's input, on the throw panel's own object: the player puts a finger down, drags
// the waiting ball back and sideways within a fixed rectangle and lets go. The pull-back, read
// through BallThrowForceCurve, sets the strength; the line from the pulled ball to its rest
// point sets the direction. Enabling the panel (a new ball) and hiding it (the throw) tell the
// table with "OnBallThrow". A release that would send the ball up the table slower than 5 units
// per second (no pull back, or only sideways) throws nothing: the ball goes back to its rest
// point and stays on the slingshot.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class BallThrow : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragHandler {
public:
    static engine::Ref<BallThrow> instance;

    /// Pull ratio (0: none, 1: full) to the throw's strength factor.
    engine::AnimationCurve BallThrowForceCurve;
    /// The ball being dragged, taken at pointer down.
    engine::Ref<engine::Transform> ballTR;
    /// The current aim for the visuals: zero whenever no drag is under way.
    engine::Vector3 ThrowVector;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;

    /// The world point under a screen point (pixels; z unused): the first collider the main
    /// camera's ray meets within 1000 units, or the origin when it meets none.
    engine::Vector3 GetWorldPos(const engine::Vector3& pointerPosition) const;
    /// Clamps the dragged ball into the drag rectangle behind its rest point.
    void SetBallInBounds();

    static void Register(engine::TypeRegistry& types);

private:
    /// The unit vector from the ball to its rest point and the force curve's value for the pull.
    engine::Vector3 AimDirection() const;
    float PullStrength() const;
    bool IsInstance() const { return instance.Get() == this; }

    engine::Vector3 ballStartPos;
    engine::Vector2 ballMaxDragOffset{4, 5};
    engine::Vector3 pointerDownPos;
    bool isDrag = false;
    bool _soundPlayedOnDrag = false;
};

}  // namespace game
