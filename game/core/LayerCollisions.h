#pragma once
// The game's layer collision matrix: the ball passes through everything on NoBallCollision (a
// dead shield bearer's shield), and soldiers neither meet each other nor the flippers, which
// keeps a few hundred walking kinematic triggers cheap.
namespace game {

class LayerCollisions {
public:
    /// Applies the matrix to the running engine's physics (once per engine, at start-up).
    static void Apply();
};

}  // namespace game
