/*
 * Checks that the path, spawn point and wave components gather the right objects from the scene
 * hierarchy, that a road is laid along a path, and that a wave names its object after its content.
 * A test first builds a small tree of objects and adds the collecting component last, since the
 * lists are read straight after that call with no frame run between. The helpers Child and Path
 * build these trees, and Raw turns the collected references into plain pointers, so one comparison
 * covers both identity and order. The label test is parameterised and makes a world of its own.
 */
#include "game/units/EnemyWave.h"
#include "game/units/PathRoad.h"
#include "game/units/SpawnPointContainer.h"
#include "game/units/UnitsPath.h"
#include "game/units/UnitsPathContainer.h"
#include "game/units/WavesContainer.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

class PathsAndContainersTest : public ::testing::Test {
protected:
    // Children are appended in call order, so the order of the calls in a test is the sibling
    // order its expectations rely on. The object is switched off last, once it is already in its
    // place.
    SceneObject& Child(SceneObject& parent, const std::string& name, Vector3 position = {}, bool active = true) {
        SceneObject& child = world.CreateObject(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        child.GetTransform().SetPosition(position);
        child.SetActive(active);
        return child;
    }

    // A path over the given waypoints; the component goes on last, so it collects them.
    UnitsPath& Path(SceneObject& object, std::vector<Vector3> points) {
        // Waypoint i of the list becomes child i, so an index into points is also an index into
        // the path's Points.
        for (size_t i = 0; i < points.size(); ++i) Child(object, "P" + std::to_string(i), points[i]);
        return *object.AddComponent<UnitsPath>();
    }

    static std::vector<Transform*> Raw(const std::vector<engine::Ref<Transform>>& refs) {
        std::vector<Transform*> raw;
        for (const auto& ref : refs) raw.push_back(ref.Get());
        return raw;
    }

    testing_support::TestWorld world;
};

TEST_F(PathsAndContainersTest, WaypointsAreTheActiveDirectChildrenInSiblingOrder) {
    SceneObject& pathObject = world.CreateObject("Path");
    SceneObject& a = Child(pathObject, "A");
    // B and D are left out for different reasons: B is a direct child but inactive, while D is
    // active but a grandchild.
    Child(pathObject, "B", {}, false);
    SceneObject& c = Child(pathObject, "C");
    Child(a, "D");
    UnitsPath& path = *pathObject.AddComponent<UnitsPath>();

    EXPECT_EQ(Raw(path.Points), (std::vector<Transform*>{&a.GetTransform(), &c.GetTransform()}));

    // Nothing rebuilds the list during play; an authoring refresh does.
    a.SetActive(false);
    // A is already inactive here and still counted, so a stale entry is the expected state until
    // OnValidate runs.
    EXPECT_EQ(path.Points.size(), 2u);
    path.OnValidate();
    EXPECT_EQ(Raw(path.Points), (std::vector<Transform*>{&c.GetTransform()}));
}

TEST_F(PathsAndContainersTest, PositionsHoldAtTheLastWaypointAndDirectionsPointBackAlongEachLeg) {
    SceneObject& pathObject = world.CreateObject("Path");
    UnitsPath& path = Path(pathObject, {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});

    EXPECT_EQ(path.GetPosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(path.GetPosition(2), Vector3(10, 0, 10));
    // Index 5 lies past the last index, 2, so the position is held at the last waypoint.
    EXPECT_EQ(path.GetPosition(5), Vector3(10, 0, 10));

    // A direction runs from the next waypoint back to this one. For point 0 that is (0,0,0) -
    // (0,0,10), normalised to (0,0,-1); for point 1 it is (0,0,10) - (10,0,10), giving (-1,0,0).
    // The last point has no leg after it and repeats the one before, as does the out-of-range 7.
    const std::vector<std::pair<int, Vector3>> directions = {
        {0, {0, 0, -1}}, {1, {-1, 0, 0}}, {2, {-1, 0, 0}}, {7, {-1, 0, 0}}};
    for (const auto& [point, expected] : directions) {
        SCOPED_TRACE(point);
        Vector3 direction = path.GetMoveDirection(point);
        EXPECT_NEAR(direction.x, expected.x, 1e-6f);
        EXPECT_NEAR(direction.y, expected.y, 1e-6f);
        EXPECT_NEAR(direction.z, expected.z, 1e-6f);
    }
    EXPECT_EQ(path.GetWaitTime(1), 0.0f);

    // A moved waypoint is followed where it is now.
    path.Points[1]->SetPosition({0, 0, 20});
    EXPECT_EQ(path.GetPosition(1), Vector3(0, 0, 20));
}

TEST_F(PathsAndContainersTest, MirrorXTwiceRestoresEveryWaypoint) {
    SceneObject& pathObject = world.CreateObject("Path");
    UnitsPath& path = Path(pathObject, {{3, 1, 2}, {-4, 0, 8}});

    // One x is positive and the other negative, so this shows a change of sign in both directions.
    // Negating a float is exact, which is why the positions can be compared without a tolerance.
    path.MirrorX();
    EXPECT_EQ(path.GetPosition(0), Vector3(-3, 1, 2));
    EXPECT_EQ(path.GetPosition(1), Vector3(4, 0, 8));
    path.MirrorX();
    EXPECT_EQ(path.GetPosition(0), Vector3(3, 1, 2));
    EXPECT_EQ(path.GetPosition(1), Vector3(-4, 0, 8));
}

TEST_F(PathsAndContainersTest, PathContainerSplitsArcherPathsFromTheRestInHierarchyOrder) {
    SceneObject& containerObject = world.CreateObject("Paths");
    SceneObject& p1Object = Child(containerObject, "P1");
    SceneObject& p2Object = Child(containerObject, "P2");
    SceneObject& p3Object = Child(p2Object, "P3");
    SceneObject& hidden = Child(containerObject, "Hidden");
    UnitsPath& p1 = Path(p1Object, {{0, 0, 0}, {0, 0, 1}});
    // The flag must be set before the container is added below, because the container sorts the
    // paths as it collects them.
    p1.ArchersPath = true;
    UnitsPath& p2 = Path(p2Object, {{0, 0, 0}, {0, 0, 1}});
    UnitsPath& p3 = Path(p3Object, {{0, 0, 0}, {0, 0, 1}});
    Path(hidden, {{0, 0, 0}, {0, 0, 1}});
    // Hidden has a complete path of its own, so being inactive is the one thing that keeps it out
    // of both lists.
    hidden.SetActive(false);

    UnitsPathContainer& container = *containerObject.AddComponent<UnitsPathContainer>();

    // P3 sits beneath P2, so paths are found at any depth, a parent ahead of its child. The size
    // is asserted first because the lines after it index into the list.
    ASSERT_EQ(container.Paths.size(), 2u);
    EXPECT_EQ(container.Paths[0].Get(), &p2);
    EXPECT_EQ(container.Paths[1].Get(), &p3);
    ASSERT_EQ(container.ArchersPaths.size(), 1u);
    EXPECT_EQ(container.ArchersPaths[0].Get(), &p1);
}

TEST_F(PathsAndContainersTest, SpawnPointsAreTheActiveDirectChildrenAndWavesEveryWaveBelow) {
    SceneObject& pointsObject = world.CreateObject("Spawn Points");
    SceneObject& west = Child(pointsObject, "West");
    Child(pointsObject, "Off", {}, false);
    Child(west, "Nested");
    SceneObject& east = Child(pointsObject, "East");
    SpawnPointContainer& points = *pointsObject.AddComponent<SpawnPointContainer>();
    EXPECT_EQ(Raw(points.SpawnPoints), (std::vector<Transform*>{&west.GetTransform(), &east.GetTransform()}));

    SceneObject& wavesObject = world.CreateObject("Waves");
    // A wave on the container's own object counts too and comes first. The search then goes depth
    // first: First, inside Group, precedes Second although it lies a level deeper.
    EnemyWave* own = wavesObject.AddComponent<EnemyWave>();
    SceneObject& group = Child(wavesObject, "Group");
    EnemyWave* first = Child(group, "First").AddComponent<EnemyWave>();
    EnemyWave* second = Child(wavesObject, "Second").AddComponent<EnemyWave>();
    WavesContainer& waves = *wavesObject.AddComponent<WavesContainer>();
    std::vector<EnemyWave*> found;
    for (const auto& wave : waves.Waves) found.push_back(wave.Get());
    EXPECT_EQ(found, (std::vector<EnemyWave*>{own, first, second}));
}

struct WaveLabelCase {
    int siblingIndex;
    bool boss;
    int troopers, shieldBearers, archers, kamikazes;
    float time;
    const char* label;
};

class EnemyWaveLabelTest : public ::testing::TestWithParam<WaveLabelCase> {};

TEST_P(EnemyWaveLabelTest, TheObjectIsNamedAfterTheWavesContent) {
    const WaveLabelCase& c = GetParam();
    testing_support::TestWorld world;
    SceneObject& parent = world.CreateObject("Waves");
    EnemyWave* wave = nullptr;
    // Makes siblingIndex + 1 children and keeps the wave of the last one, which therefore has the
    // wanted index: 3 gives four children, the last at index 3. Even index 0 runs the loop once,
    // so wave is set afterwards.
    for (int i = 0; i <= c.siblingIndex; ++i) {
        SceneObject& child = world.CreateObject();
        child.GetTransform().SetParent(&parent.GetTransform());
        wave = child.AddComponent<EnemyWave>();
    }
    wave->BossWave = c.boss;
    wave->Troopers = c.troopers;
    wave->ShieldBearers = c.shieldBearers;
    wave->Archers = c.archers;
    wave->Kamikazes = c.kamikazes;
    wave->WaveTime = c.time;

    // The name is built from the fields, so this call has to follow all the assignments above.
    wave->OnValidate();
    EXPECT_EQ(wave->GetSceneObject().Name(), c.label);
}

// The road follows the waypoints where they are when the level loads, from the spawn point
// on: a strip from each point to the next (centred, as long as the leg, turned along it) and a
// patch on every point; the path keeps its waypoints.
TEST_F(PathsAndContainersTest, ARoadIsLaidAlongThePathFromItsSpawnPoint) {
    SceneObject& pathObject = world.CreateObject("Path");
    UnitsPath& path = Path(pathObject, {{-11, 0, 57.5f}, {-12.5f, 0, 43}, {0, 0, -1.5f}});
    SceneObject& spawn = world.CreateObject("Spawn");
    spawn.GetTransform().SetPosition({-9, 0, 59.5f});
    path.Points[1]->SetPosition({-15.5f, 0, 28});  // moved before the road is laid

    SceneObject& roadObject = world.CreateObject("Road");
    // The object stays inactive until Path and From are set, because the road is laid when it
    // becomes active and needs both by then.
    roadObject.SetActive(false);
    auto* road = roadObject.AddComponent<PathRoad>();
    road->Path = &path;
    road->From = &spawn.GetTransform();
    roadObject.SetActive(true);

    // Three waypoints and the spawn point make four points: four patches, and three strips between
    // them. The path still has three children, so no piece of road was hung under it, where it
    // could be taken for a waypoint.
    EXPECT_EQ(road->PieceCount(), 4 + 3);
    EXPECT_EQ(path.GetTransform().ChildCount(), 3);
    const std::vector<Vector3> points{{-9, 0, 59.5f}, {-11, 0, 57.5f}, {-15.5f, 0, 28}, {0, 0, -1.5f}};
    int strips = 0;
    for (engine::MeshRenderer* piece : roadObject.GetComponentsInChildren<engine::MeshRenderer>(false)) {
        const Transform& transform = piece->GetTransform();
        if (piece->Shape != engine::PrimitiveType::Box) continue;
        // The strip count doubles as the index of the leg, so the strips must come in path order.
        // The first leg runs from (-9,0,59.5) to (-11,0,57.5): its middle is (-10,0,58.5) and its
        // length about 2.83.
        const Vector3 from = points[static_cast<size_t>(strips)], to = points[static_cast<size_t>(strips) + 1];
        const Vector3 middle = (from + to) * 0.5f;
        EXPECT_NEAR(transform.Position().x, middle.x, 1e-4f);
        EXPECT_NEAR(transform.Position().z, middle.z, 1e-4f);
        EXPECT_NEAR(transform.LocalScale().x, (to - from).Magnitude(), 1e-4f);
        const Vector3 along = transform.Right();  // the strip's length runs along its X axis
        EXPECT_NEAR(along.x, (to - from).Normalized().x, 1e-4f);
        EXPECT_NEAR(along.z, (to - from).Normalized().z, 1e-4f);
        ++strips;
    }
    EXPECT_EQ(strips, 3);
}

// A count of zero is left out of the label, so 5 troopers and 2 archers read "t5 a2" and an empty
// wave has nothing between the bars. The time drops needless decimals: 30 gives "30s".
INSTANTIATE_TEST_SUITE_P(Labels, EnemyWaveLabelTest,
                         ::testing::Values(WaveLabelCase{3, true, 5, 0, 2, 0, 12.5f, "Wave_3 |  BOSS t5 a2 | 12.5s"},
                                           WaveLabelCase{0, false, 0, 0, 0, 0, 30, "Wave_0 |  | 30s"},
                                           WaveLabelCase{1, false, 0, 8, 0, 4, 0.1f, "Wave_1 |  sb8 k4 | 0.1s"}));

}  // namespace
}  // namespace game
