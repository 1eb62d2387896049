#include "game/units/SquareFormation.h"
#include "game/units/UnitsFormationBase.h"

#include "engine/nav/NavAgent.h"
#include "game/units/SingleUnitFormation.h"
#include "tests/game/units/BattleFixture.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

using engine::Vector3;

class FormationTest : public BattleFixture {
protected:
    void SetUp() override { world.Frame(); }

    UnitsFormationBase& Square(int count, const std::string& path) {
        UnitsFormationBase& formation = TakeFormation(&AssetsConfiguration::SquareFormation_Enemy_Prefab);
        formation.UnitsCount = count;
        formation.OnSpawn(&PathNamed(path));
        return formation;
    }
    static std::vector<EnemyUnit*> Living(const UnitsFormationBase& formation) {
        std::vector<EnemyUnit*> living;
        for (const auto& soldier : formation.UnitsInFormation)
            if (soldier) living.push_back(soldier.Get());
        return living;
    }
    static engine::NavAgent& Agent(EnemyUnit& soldier) { return *soldier.GetComponent<engine::NavAgent>(); }
    static bool Near(const Vector3& a, const Vector3& b, float distance = 1.0f) {
        return Vector3::Distance(a, b) <= distance;
    }
};

// Offsets of a square grid, filled row by row from the most negative corner.
class GridProbe : public SquareFormation {
public:
    using SquareFormation::GetUnitOffset;
};

struct GridCase {
    int count;
    float spacing;
    std::vector<std::pair<int, Vector3>> offsets;  // unit id, offset
};

class SquareFormationGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(SquareFormationGridTest, OffsetsFillTheSmallestEvenSquareFromItsMostNegativeCorner) {
    GridProbe probe;
    probe.UnitsCount = GetParam().count;
    probe.Spacing = GetParam().spacing;
    for (const auto& [id, offset] : GetParam().offsets)
        EXPECT_EQ(probe.GetUnitOffset(id), offset) << "unit " << id;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, SquareFormationGridTest,
    ::testing::Values(GridCase{3, 2, {{0, {-2, 0, -2}}, {1, {0, 0, -2}}, {2, {-2, 0, 0}}}},
                      GridCase{4, 1.5f,
                               {{0, {-1.5f, 0, -1.5f}}, {1, {0, 0, -1.5f}}, {2, {-1.5f, 0, 0}}, {3, {0, 0, 0}}}},
                      // side 4: the fifth soldier opens the second row
                      GridCase{5, 1.5f, {{3, {1.5f, 0, -3}}, {4, {-3, 0, -1.5f}}}},
                      GridCase{16, 1, {{15, {1, 0, 1}}}},
                      // side 6
                      GridCase{17, 1, {{0, {-3, 0, -3}}, {6, {-3, 0, -2}}, {16, {1, 0, -1}}}}));

TEST_F(FormationTest, SquaresGrowByAQuarterForEachCompletePassThroughTheLevels) {
    struct Case {
        int level, count, queued;
    };
    // The fixture's build has one scene, so the counter is the number of passes.
    for (Case c : {Case{0, 8, 8}, Case{2, 8, 12}, Case{1, 8, 10}, Case{3, 3, 5}}) {
        SCOPED_TRACE(c.level);
        Level().Level = c.level;
        const size_t before = Spawner().QueuedCount();
        UnitsFormationBase& formation = Square(c.count, "Straight");
        EXPECT_EQ(formation.UnitsCount, c.queued);
        EXPECT_EQ(Spawner().QueuedCount() - before, static_cast<size_t>(c.queued));
    }
}

// Four soldiers down "Straight" (three waypoints): the formation gathers at the first waypoint,
// and leaves each waypoint only once every living soldier is on its place.
TEST_F(FormationTest, FormationMovesOnOnlyWhenEveryLivingSoldierIsOnPositionAndSkipsTheDead) {
    UnitsFormationBase& formation = Square(4, "Straight");
    EXPECT_EQ(formation.GetAction(), UnitAction::Formation);

    ASSERT_TRUE(RunUntil([&] { return formation.UnitsInFormation.size() == 3; }, 3));
    EXPECT_EQ(formation.GetAction(), UnitAction::Formation);  // the fourth is still queued
    ASSERT_TRUE(RunUntil([&] { return formation.ActualPathPoint == 1; }, 10));
    ASSERT_EQ(formation.UnitsInFormation.size(), 4u);
    EXPECT_EQ(formation.GetAction(), UnitAction::Go);
    for (int id = 0; id < 4; ++id) EXPECT_EQ(formation.UnitsInFormation[static_cast<size_t>(id)]->UnitId, id);

    // Soldier 2 stands still: the others arrive and wait for it.
    EnemyUnit& laggard = *formation.UnitsInFormation[2];
    Agent(laggard).SetIsStopped(true);
    world.RunSeconds(5);
    EXPECT_EQ(formation.ActualPathPoint, 1);
    EXPECT_TRUE(formation.UnitsOnPosition[0] && formation.UnitsOnPosition[1] && formation.UnitsOnPosition[3]);
    EXPECT_FALSE(formation.UnitsOnPosition[2]);

    // Once it has died the rest move on, and its slot gets no destination.
    laggard.OnHit(1);
    EXPECT_EQ(formation.UnitsInFormation[2], nullptr);
    world.Frame(2);
    EXPECT_EQ(formation.ActualPathPoint, 2);
    const Vector3 last = PathNamed("Straight").GetPosition(2);
    for (EnemyUnit* soldier : Living(formation)) EXPECT_TRUE(Near(Agent(*soldier).Destination(), last, 2.5f));

    // Past the last waypoint every living soldier heads for the base.
    ASSERT_TRUE(RunUntil([&] { return formation.GetAction() == UnitAction::PathEnd; }, 10));
    EXPECT_EQ(formation.ActualPathPoint, 3);
    ASSERT_EQ(Living(formation).size(), 3u);
    for (EnemyUnit* soldier : Living(formation)) EXPECT_TRUE(Near(Agent(*soldier).Destination(), PositionOf("Base")));
}

// The soldiers' places turn with the formation, which faces back along the leg it walks.
TEST_F(FormationTest, PlacesAreTheOffsetsTurnedWithTheFormationAroundEachWaypoint) {
    UnitsFormationBase& formation = Square(2, "Bent");
    ASSERT_TRUE(RunUntil([&] { return formation.ActualPathPoint == 2; }, 15));
    // The leg from (15, 0, 5) to (5, 0, 5) runs along -x, so the formation faces +x.
    const Vector3 waypoint = PathNamed("Bent").GetPosition(2);
    const Vector3 expected0 =
        waypoint + formation.GetTransform().InverseTransformPoint(formation.UnitsPositionsOffsets[0]);
    EXPECT_TRUE(Near(formation.GetTransform().Forward(), {1, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(Agent(*formation.UnitsInFormation[0]).Destination(), expected0, 0.3f));
    EXPECT_TRUE(Near(expected0, waypoint + Vector3(1.5f, 0, -1.5f), 1e-4f));
}

TEST_F(FormationTest, TheLastDeathAfterAllHaveSpawnedReturnsTheFormationAndAReusedOneStartsAfresh) {
    UnitsFormationBase& formation = Square(2, "Short");
    ASSERT_TRUE(RunUntil([&] { return formation.UnitsInFormation.size() == 1; }, 3));

    // Everyone present has died, but one is still queued: the formation waits for it.
    formation.UnitsInFormation[0]->OnHit(1);
    EXPECT_TRUE(formation.GetSceneObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return formation.UnitsInFormation.size() == 2; }, 3));
    EXPECT_EQ(formation.UnitsInFormation[1]->UnitId, 1);

    formation.UnitsInFormation[1]->OnHit(1);
    EXPECT_FALSE(formation.GetSceneObject().ActiveSelf());
    EXPECT_EQ(formation.GetAction(), UnitAction::Formation);

    UnitsFormationBase& reused = Square(1, "Short");
    EXPECT_EQ(&reused, &formation);
    EXPECT_TRUE(reused.UnitsInFormation.empty());
    ASSERT_TRUE(RunUntil([&] { return reused.UnitsInFormation.size() == 1; }, 3));
    EXPECT_EQ(reused.UnitsInFormation[0]->UnitId, 0);
    // A formation of one still gathers, marches its one leg and is told the path has ended.
    ASSERT_TRUE(RunUntil([&] { return reused.GetAction() == UnitAction::PathEnd; }, 10));
    EXPECT_TRUE(Near(Agent(*reused.UnitsInFormation[0]).Destination(), PositionOf("Base")));
}

}  // namespace
}  // namespace game
