#pragma once
// A round bumper: whatever its speed, a ball that strikes it leaves at BumperVelocity straight
// away from the bumper's centre (measured in 3D, so bumpers are authored with their centre at
// the ball's height). Each hit also sends out a shockwave that knocks down soldiers, costs
// bosses 10 hit points and pushes free bodies other than balls. A bumper is a building that
// bosses attack; when its hit points run out it sends a last shockwave and is removed.
// A hit pops the visual (a punch of its scale), flashes it (a HitFlash on the visual, if it has
// one) and places the hit circle: a ring round the bumper and sparks off its rim at the ball.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/core/ColliderBuffer.h"
#include "game/table/TableElements.h"
#include "game/units/Unit.h"

namespace engine {
class Collider;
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
    void OnEnable() override { _element.Enable(*this); }
    void OnDisable() override { _element.Disable(*this); }
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Register(engine::TypeRegistry& types);

private:
    void Shockwave();
    void PlaceHitCircle(const engine::Vector3& position, const engine::Vector3& towardsBall);

    engine::Vector3 _punchVector{0.35f, 0.25f, 0.35f};
    ColliderBuffer _inShockwave;  // kept, so a shockwave allocates nothing
    TableElement _element;
};

}  // namespace game
