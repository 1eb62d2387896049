#pragma once
// A round bumper: whatever its speed, a ball that strikes it leaves at BumperVelocity straight
// away from the bumper's centre (measured in 3D, so bumpers are authored with their centre at
// the ball's height). Each hit also sends out a shockwave that knocks down soldiers, costs
// bosses 10 hit points and pushes free bodies other than balls. A bumper is a building that
// bosses attack; when its hit points run out it sends a last shockwave and is removed.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/units/Unit.h"

namespace engine {
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class Bumper : public Unit {
public:
    /// The part that punch-scales on a hit; the bumper's own object when left empty.
    engine::Ref<engine::SceneObject> Visual;

    void VisualOnHit();
    void OnZeroHP() override;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Register(engine::TypeRegistry& types);

private:
    void Shockwave();
    void PlaceHitCircle(const engine::Vector3& position);

    engine::Vector3 _punchVector{0.2f, 0.0f, 0.2f};
};

}  // namespace game
