#pragma once
// The balls of a level: the one waiting on the slingshot, those in play, and their creation,
// throw, loss and explosion.
//
// Choices of this game where the rules leave room:
// - ExplodeBall() with no ball in play does nothing: no effect and no new ball.
// - ExplodeBall() refuses while the most recently added ball waits on the slingshot (the
//   keyboard refuses then too), so the slingshot never loses its ball under the player's finger.
// - InstantiateBall() places no ball while one already waits on the slingshot. Every explosion
//   schedules a new ball, so explosions in quick succession schedule several; the later ones
//   find the slingshot loaded and do nothing, and no ball is ever stranded there.
// - The explode controls are told after a throw (true), after the loss of the last ball (false)
//   and after an explosion (whether balls are left).
// - Balls come from a pool made at the start (BallPool): one for the slingshot, one more in play,
//   one lost and still rolling away, and two for each ball spawner (held and released).
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/ColliderBuffer.h"
#include "game/table/BallPool.h"

#include <vector>

namespace engine {
class Collider;
class SceneObject;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class BallsManager : public engine::Component {
public:
    static engine::Ref<BallsManager> instance;

    /// The slingshot's rest position: new balls are created there.
    engine::Ref<engine::Transform> ballSpawnPoint;
    /// Balls waiting on the slingshot or in play, in the order they were added.
    std::vector<engine::Ref<engine::SceneObject>> ballGos;
    /// The ball waiting on the slingshot, if any.
    engine::Ref<engine::SceneObject> newBall;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    /// Puts a new ball on the slingshot and shows the throw panel.
    void InstantiateBall();
    /// A ball from the level's pool at `position` under `parent` (a ball spawner's holder).
    engine::SceneObject& TakeBall(const engine::Vector3& position, engine::Transform* parent);
    /// Takes a ball that entered play by other means (a ball spawner) into the list and the view.
    void OnNewBall(engine::SceneObject* ball);
    /// Releases the waiting ball with the velocity dir * velocityPercentage * 90.
    void ThrowBallInDirection(const engine::Vector3& dir, float velocityPercentage);
    /// Listener of "OnBallLost".
    void OnBallLost(engine::SceneObject* oldBall);
    /// Blows up the most recently added ball.
    void ExplodeBall();

    /// Slides the waiting ball to (pos.x, 1, pos.z), then throws it on from there at 50.
    void ThrowBallAtPosition(const engine::Vector3& pos);
    /// Steps the waiting ball one unit towards pos (mirrored through the origin when pos lies
    /// behind it), then throws it on from there at 100.
    void ThrowBallInDirection(const engine::Vector3& pos);

    static void Register(engine::TypeRegistry& types);

private:
    void SlideAndThrow(const engine::Vector3& target, float slideSpeed, float throwSpeed);

    BallPool _balls;
    bool _subscribed = false;
    ColliderBuffer _inBlast;  // kept, so BOOM allocates nothing
};

}  // namespace game
