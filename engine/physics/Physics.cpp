/*
 * A static front for game code that holds no state: each call ends at whatever
 * PhysicsSystem::Current() returns at that moment, so a current system must exist. Layer masks
 * arrive as int and go on as 32 unsigned bits. The shorter overloads unpack their arguments or
 * create the result vector, then forward to the full versions.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vector3 Physics::Gravity() { return PhysicsSystem::Current().World().Gravity(); }

void Physics::SetGravity(const Vector3& gravity) { PhysicsSystem::Current().World().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsSystem::Current().IgnoreLayerCollision(a, b, ignore);
}

// A layer outside 0..31 counts as ignored, so the answer is then true.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsSystem::Current().World().Layers().Ignores(a, b); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // The cast keeps the bit pattern: AllLayers, -1, becomes 0xFFFFFFFF, and DefaultRaycastLayers
    // becomes 0xFFFFFFFB, with only bit 2 clear.
    return PhysicsSystem::Current().Raycast(origin, direction, hit, maxDistance, static_cast<uint32_t>(layerMask),
                                            triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // A new vector for each call; the pointers in it do not keep the colliders alive.
    std::vector<Collider*> found;
    OverlapSphere(center, radius, found, layerMask, triggers);
    return found;
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    OverlapCapsule(point0, point1, radius, found, layerMask, triggers);
    return found;
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, int layerMask,
                            QueryTriggerInteraction triggers) {
    PhysicsSystem::Current().OverlapSphere(center, radius, static_cast<uint32_t>(layerMask), triggers, results);
}

void Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                             std::vector<Collider*>& results, int layerMask, QueryTriggerInteraction triggers) {
    // The system takes the results last, after the mask and the trigger setting, unlike this
    // signature.
    PhysicsSystem::Current().OverlapCapsule(point0, point1, radius, static_cast<uint32_t>(layerMask), triggers,
                                            results);
}

}  // namespace engine
