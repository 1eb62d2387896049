#pragma once
// A headless world with a walkable table and helpers to add obstacles and agents.
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWalkable.h"
#include "engine/nav/NavSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {

class NavFixture : public ::testing::Test {
protected:
    NavFixture() : world(testing_support::TestWorldOptions{.registerGame = false}) {}

    NavSystem& Nav() { return *world.Engine().GetSystem<NavSystem>(); }

    NavMeshWalkable& AddWalkable(const Vector3& position, const Vector3& size) {
        SceneObject& object = world.CreateObject("Ground");
        object.GetTransform().SetPosition(position);
        auto* walkable = object.AddComponent<NavMeshWalkable>();
        walkable->Size = size;
        return *walkable;
    }
    /// A flat table of 20 x 30 centred on the origin (walkable to 9.5 / 14.5 for radius 0.5).
    void AddTable() { AddWalkable({0, 0, 0}, {20, 0, 30}); }

    NavMeshObstacle& AddObstacle(const Vector3& position, const Vector3& size) {
        SceneObject& object = world.CreateObject("Obstacle");
        object.GetTransform().SetPosition(position);
        auto* obstacle = object.AddComponent<NavMeshObstacle>();
        obstacle->Size = size;
        return *obstacle;
    }

    NavAgent& AddAgent(const Vector3& position, float speed = 3.5f) {
        SceneObject& object = world.CreateObject("Agent");
        object.GetTransform().SetPosition(position);
        auto* agent = object.AddComponent<NavAgent>();
        agent->Speed = speed;
        return *agent;
    }

    static Vector3 At(const NavAgent& agent) { return agent.GetTransform().Position(); }
    static float FlatDistance(const Vector3& a, const Vector3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }

    /// Runs frames until the agent stands still or `seconds` have passed; returns the time taken.
    double WalkUntilStopped(const NavAgent& agent, double seconds = 30.0) {
        const double start = world.GameTime();
        world.Frame();
        while (world.GameTime() - start < seconds && agent.Velocity().SqrMagnitude() > 0.0f) world.Frame();
        return world.GameTime() - start;
    }

    testing_support::TestWorld world;
};

}  // namespace engine
