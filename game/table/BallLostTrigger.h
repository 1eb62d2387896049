#pragma once
// The drain at the bottom of the table: reports every ball that falls into its trigger with
// "OnBallLost" (argument: the ball's scene object, engine::SceneObject*), and switches its
// colliders off while a ball waits on the slingshot, half a second after the slingshot says so.
// The game's tables list none: their drains lie beyond the slingshot's pull, because a drain
// switched off would miss a ball in play that falls in while a new ball waits (an explosion
// brings a new ball even with other balls in play), and that ball would lie there for good.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class BoxCollider;
class TypeRegistry;
}  // namespace engine

namespace game {

class BallLostTrigger : public engine::Component {
public:
    /// Switched off while a ball waits on the slingshot, on again after the throw.
    std::vector<engine::Ref<engine::BoxCollider>> colliders;

    void OnEnable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Listener of "OnBallThrow".
    void OnBallThrow(bool throwPossible);
    void ActivateColliders(bool activate);

    static void Register(engine::TypeRegistry& types);

private:
    bool _subscribed = false;
};

}  // namespace game
