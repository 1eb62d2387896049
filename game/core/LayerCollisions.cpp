/*
 * Switches off contact for three pairs of layers in the engine's physics, by layer number; other
 * pairs are left untouched here.
 */
#include "game/core/LayerCollisions.h"

#include "engine/physics/Physics.h"
#include "game/core/Layers.h"

namespace game {

void LayerCollisions::Apply() {
    engine::Physics::IgnoreLayerCollision(Layers::BALL_INT, Layers::NO_BALL_COLLISION_INT);
    engine::Physics::IgnoreLayerCollision(Layers::ENEMY_INT, Layers::ENEMY_INT);
    engine::Physics::IgnoreLayerCollision(Layers::ENEMY_INT, Layers::PADDLE_INT);
}

}  // namespace game
