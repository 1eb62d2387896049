/*
 * Walks agents over a freshly built mesh and checks route, speed, turning and resting place. Tests
 * set up the ground and obstacles, call Rebuild, then give agents a destination and advance the
 * world by frames or seconds. Most positions are compared with FlatDistance, which ignores height.
 * Where one test loops over several cases in the same world, it disables each agent before the
 * next case.
 */
#include "tests/engine/nav/NavFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

class NavAgentTest : public NavFixture {};

TEST_F(NavAgentTest, WalksAroundAnObstacleKeepingItsRadiusOffIt) {
    AddTable();
    // A wall across the table, x -8..6 and z -0.5..0.5, with gaps at both sides.
    AddObstacle({-1, 1, 0}, {14, 2, 1});
    Nav().Rebuild();
    NavAgent& agent = AddAgent({0, 0, -8});
    const Vector3 goal{0, 0, 8};
    ASSERT_TRUE(agent.SetDestination(goal));
    // The straight line is 16 long. Round the right end, with 0.5 kept off the wall, the way is
    // about 9.6 + 2 + 9.6 = 21, and round the left end about 24.
    EXPECT_GT(agent.RemainingDistance(), 16.0f + 2.0f) << "the route must go round the wall";

    float clearance = 100.0f;  // least distance from the agent's centre to the wall
    // The frame cap ends the loop if the agent gets stuck; the arrival check below then fails.
    for (int frame = 0; frame < 60 * 20 && FlatDistance(At(agent), goal) > 0.01f; ++frame) {
        world.Frame();
        const Vector3 p = At(agent);
        // Distance from a point to a rectangle centred at x -1, with half sides 7 and 0.5. An axis
        // on which the point lies within the wall's extent adds 0: at {7, 0, 0} the result is
        // hypot(8 - 7, 0) = 1.
        clearance = std::min(clearance, std::hypot(std::max(std::abs(p.x + 1.0f) - 7.0f, 0.0f),
                                                   std::max(std::abs(p.z) - 0.5f, 0.0f)));
    }
    EXPECT_GT(clearance, 0.5f - 0.25f) << "the radius, less a voxel";
    EXPECT_NEAR(FlatDistance(At(agent), goal), 0.0f, 0.01f);
    EXPECT_NEAR(agent.RemainingDistance(), 0.0f, 0.01f);
    EXPECT_GT(At(agent).x, -1.0f) << "the gap on the right (x > 6) is the short way";
}

// A target that cannot be walked to, and the point the agent should settle for.
struct Unreachable {
    std::string name;
    Vector3 target;
    Vector3 nearest;  // where the agent must end
};

TEST_F(NavAgentTest, AnUnreachableDestinationEndsAtItsNearestPoint) {
    AddTable();
    AddObstacle({0, 1, 5}, {4, 2, 4});  // covers x -2..2, z 3..7; agents keep 0.5 off it
    AddWalkable({40, 0, 0}, {6, 0, 6});  // an island no route reaches
    Nav().Rebuild();
    // The expected points keep the radius of 0.5 from every edge: the obstacle's face at z 3 gives
    // 2.5, the table's edges at 10 and 15 give 9.5 and 14.5. The island is itself walkable, yet
    // the agent must end at the table's edge facing it.
    const std::vector<Unreachable> cases = {
        {"inside an obstacle", {0, 0, 3.5f}, {0, 0, 2.5f}},
        {"off the table", {20, 0, -4}, {9.5f, 0, -4}},
        {"beyond a corner", {30, 0, -40}, {9.5f, 0, -14.5f}},
        {"high above the table", {-3, 25, -6}, {-3, 0, -6}},
        {"on an island", {40, 0, 0}, {9.5f, 0, 0}},
    };
    for (const Unreachable& c : cases) {
        SCOPED_TRACE(c.name);
        NavAgent& agent = AddAgent({0, 0, -8});
        ASSERT_TRUE(agent.SetDestination(c.target));
        // SetDestination succeeds for these targets, and Destination then reports the substitute
        // point, not the one asked for.
        EXPECT_LT(FlatDistance(agent.Destination(), c.nearest), 0.3f) << agent.Destination();
        // WalkUntilStopped runs one frame before it looks at the velocity, since an agent that has
        // not moved yet would already count as stopped.
        WalkUntilStopped(agent);
        EXPECT_LT(FlatDistance(At(agent), agent.Destination()), 0.01f);
        EXPECT_NEAR(agent.RemainingDistance(), 0.0f, 0.01f);
        EXPECT_TRUE(agent.HasPath()) << "the route is kept after arrival";
        agent.SetEnabled(false);
    }
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistance) {
    AddTable();
    Nav().Rebuild();
    for (float stopping : {0.0f, 1.0f, 2.5f}) {
        SCOPED_TRACE(stopping);
        NavAgent& agent = AddAgent({-5, 0, -10});
        agent.StoppingDistance = stopping;
        const Vector3 goal{5, 0, 10};
        ASSERT_TRUE(agent.SetDestination(goal));
        WalkUntilStopped(agent);
        EXPECT_NEAR(FlatDistance(At(agent), goal), stopping, 0.01f);
        // The remaining distance is measured to the goal, not to the stopping point, so it ends at
        // the stopping distance instead of 0.
        EXPECT_NEAR(agent.RemainingDistance(), stopping, 0.01f);
        agent.SetEnabled(false);
    }
}

TEST_F(NavAgentTest, CoversSpeedUnitsPerSecondOnceUpToSpeed) {
    AddTable();
    Nav().Rebuild();
    for (float speed : {1.0f, 3.5f, 6.0f}) {
        SCOPED_TRACE(speed);
        NavAgent& agent = AddAgent({0, 0, -14}, speed);
        // The goal is 28 units off. Two seconds at 6 units/s cover at most 12, so slowing down for
        // arrival cannot affect the measured speed.
        agent.SetDestination({0, 0, 14});
        world.RunSeconds(1.0);  // 8 units/s^2 reach 6 units/s in 0.75 s
        EXPECT_NEAR(agent.Velocity().Magnitude(), speed, 1e-3f);
        const Vector3 before = At(agent);
        world.RunSeconds(1.0);
        EXPECT_NEAR(FlatDistance(before, At(agent)), speed, 0.02f);
        // This agent is still on its way, so it has to be taken out before the next one starts
        // from the same spot.
        agent.SetEnabled(false);
    }
}

TEST_F(NavAgentTest, AccelerationAndAngularSpeedLimitTheStart) {
    AddTable();
    Nav().Rebuild();
    NavAgent& agent = AddAgent({0, 0, 0});
    agent.Acceleration = 2.0f;
    agent.AngularSpeed = 90.0f;
    // Facing +Z, sent along +X: a quarter turn at 90 degrees per second takes a second.
    agent.SetDestination({9, 0, 0});
    world.RunSeconds(0.5);
    EXPECT_NEAR(agent.Velocity().Magnitude(), 1.0f, 0.05f) << "2 units/s^2 for half a second";
    EXPECT_NEAR(Vector3::Angle(agent.GetTransform().Forward(), Vector3::Forward()), 45.0f, 2.0f);
    // After 1.1 s the turn rate would allow 99 degrees, but the agent must stop turning at the 90
    // it needs.
    world.RunSeconds(0.6);
    EXPECT_NEAR(Vector3::Angle(agent.GetTransform().Forward(), Vector3::Right()), 0.0f, 1.0f);
}

TEST_F(NavAgentTest, ADisabledAgentKeepsItsPlace) {
    AddTable();
    Nav().Rebuild();
    NavAgent& agent = AddAgent({0, 0, -10});
    agent.SetDestination({0, 0, 10});
    world.RunSeconds(1.0);
    // Disabling drops the path and the velocity, so after enabling it again the agent needs a new
    // destination.
    agent.SetEnabled(false);
    const Vector3 stopped = At(agent);
    world.RunSeconds(1.0);
    EXPECT_EQ(At(agent), stopped);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
    EXPECT_FALSE(agent.SetDestination({0, 0, 10}));

    agent.SetEnabled(true);
    EXPECT_EQ(At(agent), stopped) << "enabled on the mesh, it stays put";
    ASSERT_TRUE(agent.SetDestination({0, 0, 10}));
    WalkUntilStopped(agent);
    EXPECT_NEAR(FlatDistance(At(agent), {0, 0, 10}), 0.0f, 0.01f);
}

TEST_F(NavAgentTest, AStoppedAgentStandsStillAndWalksOnWhenReleased) {
    AddTable();
    Nav().Rebuild();
    NavAgent& agent = AddAgent({0, 0, -10});
    agent.SetDestination({0, 0, 10});
    world.RunSeconds(1.0);
    // Unlike disabling, this keeps the path, so the agent later walks on without another
    // SetDestination. The position is read right after the call, which means the halt must be
    // immediate, with no braking distance.
    agent.SetIsStopped(true);
    const Vector3 stopped = At(agent);
    world.RunSeconds(1.0);
    EXPECT_EQ(At(agent), stopped);
    EXPECT_TRUE(agent.HasPath());
    agent.SetIsStopped(false);
    WalkUntilStopped(agent);
    EXPECT_NEAR(FlatDistance(At(agent), {0, 0, 10}), 0.0f, 0.01f);
}

TEST_F(NavAgentTest, AgentsOffTheMeshSnapToTheNearestPoint) {
    AddTable();
    NavAgent& early = AddAgent({3, 0, 40});  // enabled before there is a mesh
    EXPECT_FALSE(early.IsOnNavMesh());
    // Rebuild itself places agents that were waiting for a mesh; no frame runs before the checks.
    Nav().Rebuild();
    EXPECT_TRUE(early.IsOnNavMesh());
    EXPECT_LT(FlatDistance(At(early), {3, 0, 14.5f}), 0.2f);

    // With a mesh already present, adding the agent is enough to snap it, in height as well as
    // sideways.
    NavAgent& late = AddAgent({-25, 4, 2});
    EXPECT_LT(FlatDistance(At(late), {-9.5f, 0, 2}), 0.2f);
    EXPECT_NEAR(At(late).y, 0.0f, 0.2f);

    // Placed somewhere by other code (a spawn point), it walks from there.
    late.GetTransform().SetPosition({5, 0, -5});
    ASSERT_TRUE(late.SetDestination({5, 0, 5}));
    // The distance counts from the position just set, z -5 to 5, although no frame has run since.
    EXPECT_NEAR(late.RemainingDistance(), 10.0f, 0.05f);
    ASSERT_TRUE(late.Warp({-5, 0, -5}));
    EXPECT_LT(FlatDistance(At(late), {-5, 0, -5}), 1e-3f);
    EXPECT_NEAR(late.RemainingDistance(), std::hypot(10.0f, 10.0f), 0.05f) << "a warp keeps the destination";
}

TEST_F(NavAgentTest, AgentsWithOneDestinationDoNotStack) {
    AddTable();
    Nav().Rebuild();
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 4; ++i) agents.push_back(&AddAgent({-6.0f + 4.0f * i, 0, -10}));
    for (NavAgent* agent : agents) agent->SetDestination({0, 0, 8});
    // The outer agents have about 19 units to go, some 5.4 s at 3.5 units/s; the rest of the time
    // lets them settle around the goal.
    world.RunSeconds(10.0);
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_LT(FlatDistance(At(*agents[i]), {0, 0, 8}), 1.5f) << "agent " << i << " gathers at the goal";
        for (size_t j = i + 1; j < agents.size(); ++j)
            EXPECT_GT(FlatDistance(At(*agents[i]), At(*agents[j])), 0.7f) << "agents " << i << " and " << j;
    }
}

}  // namespace
}  // namespace engine
