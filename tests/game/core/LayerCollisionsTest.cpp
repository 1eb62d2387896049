// The game's layer matrix is in force as soon as the game's types are registered.
#include "engine/physics/Physics.h"
#include "game/core/Layers.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using game::Layers;

TEST(LayerCollisions, BallPassesNoBallCollisionAndSoldiersSkipEachOther) {
    // The lookups below are static, so this world is declared only for what constructing it sets
    // up and has to exist before the first one.
    testing_support::TestWorld world;
    // The first two rows give one pair in both orders, so the lookup may not depend on argument
    // order. The false rows guard against ignoring too much: ENEMY skips itself and PADDLE, yet
    // still meets BALL and DEFAULT.
    struct Case {
        int a, b;
        bool ignored;
    } cases[] = {
        {Layers::BALL_INT, Layers::NO_BALL_COLLISION_INT, true},
        {Layers::NO_BALL_COLLISION_INT, Layers::BALL_INT, true},
        {Layers::ENEMY_INT, Layers::ENEMY_INT, true},
        {Layers::ENEMY_INT, Layers::PADDLE_INT, true},
        {Layers::BALL_INT, Layers::ENEMY_INT, false},
        {Layers::BALL_INT, Layers::DEFAULT_INT, false},
        {Layers::ENEMY_INT, Layers::DEFAULT_INT, false},
        {Layers::NO_BALL_COLLISION_INT, Layers::DEFAULT_INT, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Physics::GetIgnoreLayerCollision(c.a, c.b), c.ignored) << c.a << " vs " << c.b;
}
