#pragma once
// The slingshot's look while a ball waits: two elastic bands from fixed anchors to the pouch,
// a pouch that follows the ball and turns to the aim, and an aim line whose texture scrolls.
// The aim line's own material is the one that scrolls (each line renderer holds its own); its
// offset is put back to zero on removal.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class LineRenderer;
class SceneObject;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class BallThrowVisual : public engine::Component {
public:
    static engine::Ref<BallThrowVisual> instance;

    /// Parent of every slingshot visual: shown while a ball waits.
    engine::Ref<engine::SceneObject> Container;
    /// The bands, in world coordinates: point 0 at the anchor, point 1 at the pouch.
    engine::Ref<engine::LineRenderer> LeftLine;
    engine::Ref<engine::LineRenderer> RightLine;
    /// The pouch, behind the ball.
    engine::Ref<engine::SceneObject> Slingshot;
    /// The part of the pouch that faces the aim.
    engine::Ref<engine::Transform> SlingshotRotator;
    engine::Ref<engine::Transform> LeftHandle;
    engine::Ref<engine::Transform> RightHandle;
    engine::Ref<engine::Transform> LeftLineStartPoint;
    engine::Ref<engine::Transform> RightLineStartPoint;
    /// The aim line: point 1 is the aim, point 0 and its placement are authored.
    engine::Ref<engine::LineRenderer> ThrowLine;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Shows the slingshot for the waiting ball.
    void OnBallThrowActive();
    /// Hides the aim line at once; resets and hides the slingshot 0.2 s later.
    void OnBallThrowed();

    static void Register(engine::TypeRegistry& types);

private:
    void ResetSlingshot();

    engine::Ref<engine::Transform> _ballTR;
    bool _update = false;
    engine::Vector3 _leftOffsett{-1, 0, -0.6f};
    engine::Vector3 _rightOffsett{1, 0, -0.6f};
    engine::Vector3 _slingshotOffsett{0, 0, -0.5f};
    engine::Vector3 _ballDefaultPos;
};

}  // namespace game
