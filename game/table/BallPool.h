#pragma once
// The level's balls, reused: a ball out of play is switched off and kept, and the next ball the
// slingshot or a ball spawner needs is one of these, so losing and blowing up balls makes and
// frees nothing during play.
//
// A ball given back takes a new identity at once (its object and every component on it): a
// tunnel, teleport, tween or camera still holding it reads it as gone, exactly as if it had been
// destroyed, and never sees it again when it comes back as another ball. Its children keep
// theirs, since only the ball's own components point at them. A ball taken comes back clean: at
// rest, kinematic, tagged and layered as the template, its trail and particles empty.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class ParticleEffect;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class BallPool {
public:
    /// Makes spares of `prefab` until `count` balls are kept.
    void Reserve(const engine::SceneObject& prefab, int count);
    /// An active ball at `position` under `parent`: a spare, or a new instance when none is left.
    engine::SceneObject& Take(const engine::SceneObject& prefab, const engine::Vector3& position,
                              engine::Transform* parent = nullptr);
    /// Takes `ball` out of play for good; every Ref to it (or its components) reads empty from now.
    void Give(engine::SceneObject& ball);
    int Spares() const { return static_cast<int>(_spares.size()); }

private:
    void Clean(engine::SceneObject& ball, const engine::SceneObject& prefab);

    std::vector<engine::Ref<engine::SceneObject>> _spares;
    std::vector<engine::ParticleEffect*> _effects;  // kept for Clean
};

}  // namespace game
