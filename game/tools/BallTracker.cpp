#include "game/tools/BallTracker.h"

#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

namespace game {

std::vector<BallTracker*> BallTracker::_tracked;
BallTracker::CollisionListener* BallTracker::_listener = nullptr;

namespace {

// A contact whose normal points mostly up is the ball landing on or rolling over the table's
// surface, not a strike against a wall, bumper, flipper, target or soldier.
constexpr float FloorNormalY = 0.7f;

}  // namespace

void BallTracker::OnEnable() {
    // A level holds a handful of balls; the list never grows in play after this.
    if (_tracked.capacity() < 16) _tracked.reserve(16);
    _tracked.push_back(this);
}

void BallTracker::OnDisable() { std::erase(_tracked, this); }

void BallTracker::OnCollisionEnter(const engine::Collision& collision) {
    if (!_listener) return;
    for (const engine::ContactPoint& contact : collision.contacts)
        if (contact.normal.y < FloorNormalY) _listener->BallCollided(contact.point);
}

void BallTracker::Register(engine::TypeRegistry& types) { types.Component<BallTracker>("BallTracker"); }

}  // namespace game
