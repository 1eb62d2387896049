#pragma once
// The entry test shared by teleport and tunnel triggers: a ball is accepted when it moves
// within half of acceptedAngle of the marker's left direction (into the element). A ball moving
// along the marker's right (out of the element), exactly across it, or at rest, never is.
namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class EntryDirection {
public:
    static bool IsAccepted(const engine::Rigidbody& ball, const engine::Transform& marker, float acceptedAngle);
};

}  // namespace game
