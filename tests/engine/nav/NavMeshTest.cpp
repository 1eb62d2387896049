/*
 * Checks how walkable areas and obstacles turn into a navigation mesh, both for objects created in
 * code and for scenes loaded from files. The mesh is mostly probed from outside: a point whose
 * nearest walkable point is itself is walkable, and otherwise the distance shows how much was cut
 * away. Objects created in code take effect at the next Rebuild, whereas loading a scene builds
 * the mesh without such a call.
 */
#include "tests/engine/nav/NavFixture.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

class NavMeshTest : public NavFixture {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the lookup
    // fails, the failure is recorded and the test goes on with whatever nearest holds.
    Vector3 Nearest(const Vector3& point) {
        NavPolyRef poly = 0;
        Vector3 nearest;
        EXPECT_TRUE(Nav().Mesh().FindNearest(point, poly, nearest));
        return nearest;
    }
};

// Position and size go to AddWalkable, rotation (in degrees) and scale to the object's transform.
struct WalkableShape {
    std::string name;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale;
    Vector3 size;
    float surface;  // height agents stand at
};

TEST_F(NavMeshTest, EveryWayOfPlacingAWalkableAreaIsWalkedOnTop) {
    // The surface is the centre's height plus half the scaled thickness: the box at 1 with height
    // 2 gives 2, the scaled one 0 + 3 * 1 / 2 = 1.5. Turning a flat area over points its face
    // downwards and a negative scale mirrors the box, but both must still be walkable on top.
    // Every shape ends up 10 wide along x, so one edge check fits all.
    const std::vector<WalkableShape> shapes = {
        {"flat", {0, 2, 0}, {0, 0, 0}, {1, 1, 1}, {10, 0, 10}, 2.0f},
        {"flat, upside down", {0, 2, 0}, {180, 0, 0}, {1, 1, 1}, {10, 0, 10}, 2.0f},
        {"box", {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, {10, 2, 10}, 2.0f},
        {"box, mirrored", {0, 1, 0}, {0, 0, 0}, {-1, 1, 1}, {10, 2, 10}, 2.0f},
        {"box, scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 2}, {5, 1, 5}, 1.5f},
        {"tilted 20 degrees", {0, 0, 0}, {20, 0, 0}, {1, 1, 1}, {10, 0, 10}, 0.0f},
    };
    for (const WalkableShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        NavMeshWalkable& walkable = AddWalkable(shape.position, shape.size);
        walkable.GetTransform().SetEulerAngles(shape.rotation);
        walkable.GetTransform().SetLocalScale(shape.scale);
        Nav().Rebuild();
        ASSERT_TRUE(Nav().Mesh().IsBuilt());
        // Probing from high above finds the upper side of a box, not its underside.
        const Vector3 top = Nearest({0, 20, 0});
        EXPECT_NEAR(top.y, shape.surface, 0.25f);
        EXPECT_LT(FlatDistance(top, {0, 0, 0}), 1e-3f);
        const Vector3 edge = Nearest({30, 20, 0});
        EXPECT_NEAR(edge.x, 4.5f, 0.25f) << "the area is 10 wide, less the agent radius";
        // The area must be gone before the next Rebuild, or it would be built into the following
        // shape's mesh.
        DestroyImmediate(&walkable.GetSceneObject());
    }
}

TEST_F(NavMeshTest, ObstaclesAreCutOutAlongTheirTurnedOutline) {
    AddTable();
    NavMeshObstacle& square = AddObstacle({0, 1, 0}, {4, 2, 4});
    square.GetTransform().SetEulerAngles({0, 45, 0});
    AddObstacle({0, 1, -10}, {2, 2, 2}).Center = {4, 0, 0};  // a box off its object's origin
    Nav().Rebuild();
    // The nearest walkable point lies 2 (half the side) plus the radius from the centre; the
    // box's axis-aligned bounds would put it at 2.83 plus the radius.
    EXPECT_NEAR(FlatDistance(Nearest({0, 0, 0}), {0, 0, 0}), 2.5f, 0.2f);
    // Center moves the box from its object at x 0 to x 4. Half its side plus the radius is 1 + 0.5
    // = 1.5.
    EXPECT_NEAR(FlatDistance(Nearest({4, 0, -10}), {4, 0, -10}), 1.5f, 0.2f);
    EXPECT_LT(FlatDistance(Nearest({0, 0, -10}), {0, 0, -10}), 1e-3f) << "the object's origin stays walkable";
}

TEST_F(NavMeshTest, AnObstacleFloatingAboveTheAgentsHeadsLeavesTheGroundWalkable) {
    AddTable();
    AddObstacle({0, 1.2f, 0}, {4, 2, 4});  // rests 0.2 above the table: still in the way
    AddObstacle({0, 6, 8}, {4, 2, 4});     // far overhead
    AddObstacle({0, 1, -8}, {4, 2, 4}).SetEnabled(false);
    Nav().Rebuild();
    // Half the obstacle's side alone is 2, so the result must exceed that by some of the agent
    // radius.
    EXPECT_GT(FlatDistance(Nearest({0, 0, 0}), {0, 0, 0}), 2.0f);
    EXPECT_LT(FlatDistance(Nearest({0, 0, 8}), {0, 0, 8}), 1e-3f);
    EXPECT_LT(FlatDistance(Nearest({0, 0, -8}), {0, 0, -8}), 1e-3f) << "a disabled obstacle cuts nothing";
}

TEST_F(NavMeshTest, WithoutWalkableAreasThereIsNoMeshAndAgentsStayPut) {
    // An obstacle only cuts; with no walkable area there is nothing to build a mesh from.
    AddObstacle({0, 1, 0}, {4, 2, 4});
    NavAgent& agent = AddAgent({1, 0, 1});
    Nav().Rebuild();
    EXPECT_FALSE(Nav().Mesh().IsBuilt());
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    // The refused call above must warn exactly once and name the agent's object.
    EXPECT_EQ(world.Log().Count("SetDestination on 'Agent': the agent is disabled or not on a navigation mesh"), 1);
    world.Frame(10);
    EXPECT_EQ(At(agent), Vector3(1, 0, 1));
}

// A scene's walkable areas become the mesh when it loads, and leave with it.
class NavSceneTest : public ::testing::Test {
protected:
    // Static because it runs while the members are still being constructed. The process id in the
    // folder name keeps test processes running at the same time apart. Each temporary stream
    // closes at the end of its statement, so the files are complete on return.
    static std::filesystem::path WriteAssets() {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("siegeball-nav-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        // The order here gives the scene indices used below: 0 is the table, 1 the menu.
        std::ofstream(root / "build.json") << R"({"scenes": ["scenes/Table.scene.json", "scenes/Menu.scene.json"]})";
        std::ofstream(root / "scenes/Table.scene.json") << R"({"objects": [
            {"name": "Table", "components": [{"type": "NavMeshWalkable", "Size": [40, 0, 70]}]},
            {"name": "Bumper", "transform": {"position": [0, 1, 0]},
             "components": [{"type": "NavMeshObstacle", "Center": [0, 0, 0], "Size": [6, 2, 6]}]},
            {"name": "Soldier", "transform": {"position": [0, 5, 0]},
             "components": [{"type": "NavAgent", "Speed": 5, "Acceleration": 20, "AngularSpeed": 360,
                             "StoppingDistance": 1, "Radius": 0.4, "Height": 1.5}]}
        ]})";
        std::ofstream(root / "scenes/Menu.scene.json") << R"({"objects": [{"name": "Title"}]})";
        return root;
    }

    NavSceneTest()
        : assets(WriteAssets()),
          world(testing_support::TestWorldOptions{.assets = assets, .registerGame = false}) {
        world.UseBuildList();
    }
    ~NavSceneTest() override { std::filesystem::remove_all(assets); }

    // Must stay declared before world: members are constructed in this order, and the world is
    // given this path.
    std::filesystem::path assets;
    testing_support::TestWorld world;
};

TEST_F(NavSceneTest, LoadingASceneBakesItsMeshAndPlacesItsAgents) {
    Scene& scene = world.Engine().Scenes().LoadSceneNow(0);
    NavSystem& nav = *world.Engine().GetSystem<NavSystem>();
    ASSERT_TRUE(nav.Mesh().IsBuilt());
    const auto& lines = world.Log().Lines();
    // Counting the log line shows that one load builds the mesh once, not once per object.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const LogCapture::Line& line) {
                  return line.text.starts_with("Navigation mesh: ");
              }),
              1);

    NavAgent* agent = scene.Find("Soldier")->GetComponent<NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->Speed, 5.0f);
    EXPECT_EQ(agent->StoppingDistance, 1.0f);
    EXPECT_EQ(agent->Height, 1.5f);
    ASSERT_TRUE(agent->IsOnNavMesh());
    const Vector3 placed = agent->GetTransform().Position();
    // The bumper covers -3 to 3 on x and z, so a point outside it is more than 3 from the origin.
    // The soldier starts at the origin, 5 up, and has to be moved sideways.
    EXPECT_GT(std::hypot(placed.x, placed.z), 3.0f)
        << "an agent inside the bumper is moved out of it";

    world.Engine().Scenes().LoadScene(1);
    // The scene change is requested above and checked after a frame. The menu scene has no
    // walkable area, so the table's mesh must not outlast its scene.
    world.Frame();
    EXPECT_FALSE(nav.Mesh().IsBuilt());
}

}  // namespace
}  // namespace engine
