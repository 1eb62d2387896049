#pragma once
// One of the player's archers. While active it searches a vertical capsule of radius `Range`
// around itself every frame and shoots at the enemy nearest to the base (not to itself): a
// soldier that no archer has claimed yet, which it then claims in the spawn manager's
// `TargetList`, or a boss, which any number of archers may shoot at. After a shot it waits
// 1 / `Firerate` seconds; a search that finds nothing is repeated the next frame.
//
// An archer is never pooled and never dead: at zero hit points it leaves its post and is
// removed. Enemy archers find it by the tag "PlayerUnit" on its object.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/units/ArcherSearch.h"
#include "game/units/Unit.h"


namespace engine {
class Collider;
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class ArcherPostTransform;
class ArchersPost;
class Projectile;

class NPC_Archer : public Unit {
public:
    /// The archer shoots only while true; a volley or a tower switches it.
    bool IsActive = true;
    /// The arrow template.
    engine::Ref<Projectile> ProjectilePrefab;
    /// Every shot is made explosive.
    bool useExplosiveProjectiles = false;
    /// Shots per second; must be greater than 0.
    float Firerate = 1.0f;
    /// Radius of the search around the archer, in scene units.
    float Range = 10.0f;
    /// The model, turned on creation to face the table's middle line.
    engine::Ref<engine::SceneObject> Visual;
    /// The post that placed the archer, if any.
    engine::Ref<ArchersPost> MyPost;
    engine::Ref<ArcherPostTransform> MyPostTransform;

    /// Fires one arrow at the current target.
    void ShootAtTarget();
    /// Removes the archer's object: at the end of the frame, or at once in a scene that is not
    /// running (an authoring tool's), where no frame will come to end.
    void RemoveFromScene();

    void OnZeroHP() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    Unit* CurrentTarget() const { return _target.Get(); }

    static void Register(engine::TypeRegistry& types);

private:
    /// Shoots the first target among the colliders in range, nearest to the base first.
    void ShootNearestToBase(float now);
    void Shoot(Unit& target, float now);

    engine::Ref<Unit> _target;
    float _shootTime = 0.0f;
    bool _canShoot = false;
    float _shootDelay = 1.0f;
    engine::Vector3 DefenseVector;
    ArcherSearch _search;
};

}  // namespace game
