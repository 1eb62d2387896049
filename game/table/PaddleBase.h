#pragma once
// The base of every flipper: the rigid body its strokes move, its side, and the limiter of its
// particle bursts. Strokes are rigid-body tweens, so a moving flipper strikes the ball with its
// real surface speed.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/OnceInSeconds.h"

namespace engine {
class Rigidbody;
class TypeRegistry;
}  // namespace engine

namespace game {

class PaddleBase : public engine::Component {
public:
    /// Left empty in the scene: the rigid body of the flipper's own object (on its first frame).
    engine::Ref<engine::Rigidbody> Rb;
    bool IsLeftPaddle = false;

    /// Raises (true) or lowers (false) the flipper.
    virtual void OnPaddleUse(bool use) = 0;
    /// Runs on the first frame once Rb is settled.
    virtual void OnStart() {}

    /// An entry for bindings set in the scene.
    void SetInput(bool isInput) { OnPaddleUse(isInput); }

    /// Tells the --fps overlay when the flipper's body is first seen moved from where it stands
    /// now: in the frame whose present ends the timing of the press that raised it.
    void ShowWhenMoved();

    void Start() override;
    void Update() override;
    void OnCollisionExit(const engine::Collision& collision) override;

    static void Register(engine::TypeRegistry& types);

protected:
    // Asked (and its answer dropped) when the ball leaves, so a flip right after shows no burst.
    OnceInSeconds _particleTimer{0.2f};

private:
    bool _watchingMove = false;
    engine::Vector3 _watchedPosition;
    engine::Quaternion _watchedRotation;
};

}  // namespace game
