#pragma once

namespace engine {

/// How Rigidbody::AddForce and AddTorque read their vector: a force or an acceleration acts over
/// the next physics step (and adds up with others given before it); an impulse or a velocity
/// change acts at once. Acceleration and velocity change ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
