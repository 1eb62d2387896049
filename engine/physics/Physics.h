#pragma once
// The physics world as game code sees it: gravity, the layer collision matrix and queries.
// Queries see the world as of the last step, with transforms moved since then taken into
// account; by default they look at every layer (ray casts skip "Ignore Raycast") and include
// trigger colliders. Overlap results come in the order the colliders were first enabled.
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int AllLayers = -1;
    /// Every layer but 2, "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// A world setting; (0, -9.81, 0) at first.
    /// The gravity every new world starts with.
    static constexpr Vector3 DefaultGravity{0, -9.81f, 0};

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    /// Colliders on layers a and b stop meeting (or meet again): no contacts, no triggers.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// The closest collider along the ray within maxDistance, if any.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// Colliders touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// Colliders touching or inside the capsule around the segment point0-point1.
    static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                 int layerMask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// The same queries into `results` (cleared first): a caller that keeps its vector allocates
    /// nothing once it has grown large enough, for queries made every frame.
    static void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                              int layerMask = AllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static void OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                               std::vector<Collider*>& results, int layerMask = AllLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
};

}  // namespace engine
