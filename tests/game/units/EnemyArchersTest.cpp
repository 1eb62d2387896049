/*
 * Checks when enemy archers and the archer boss shoot, at whom and with which sound. The fixture
 * builds paths, formations, standing targets and a boss, then Run steps the world one frame at a
 * time and calls NoteShots after each. NoteShots watches the arrow pool and turns each arrow that
 * newly becomes active into a Shot, so tests can compare times, origins and targets. Recorded
 * shots add up over a whole test, and the game's own arrow counter serves as a second count.
 * Targets must be given a tag and a collider, which Standing and Base do.
 */
#include "game/units/ArcherBossUnit.h"
#include "game/units/ArcherUnit.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/FindObjects.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/SoundPlayer.h"
#include "game/core/Tags.h"
#include "game/units/BattleCounters.h"
#include "game/units/Projectile.h"
#include "game/units/SingleUnitFormation.h"
#include "game/units/SquareFormation.h"
#include "tests/game/units/BattleFixture.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace game {
namespace {

using engine::Vector3;

// Length of one simulated frame in seconds, used both to run a single frame and as the tolerance
// for anything that can only happen on a frame.
constexpr double FRAME = 1.0 / 60.0;

/// Takes over the game's sounds and writes down which were played.
class SoundRecorder : public SoundPlayer {
public:
    // Replaces the current player, so sounds reach this recorder only after the call.
    void Listen() { current = this; }
    int Count(Sound sound) const { return static_cast<int>(std::ranges::count(played, sound)); }

    void PlaySfxOneShot(Sound sound) override { played.push_back(sound); }
    void UpdateEnemyPopulation(int) override {}

    std::vector<Sound> played;
};

/// One arrow seen leaving: when, from where and at what.
struct Shot {
    // Game time after the frame in which the arrow was first seen, so it is exact to one frame.
    double time;
    // The position is read after that frame as well, so it may lie a little off the shooter. Tests
    // compare it with a margin.
    Vector3 from;
    const Unit* target;
};

class EnemyArchersTest : public BattleFixture {
protected:
    void SetUp() override {
        // The frame runs before the recorder takes over, so whatever the first frame sets up
        // cannot replace it afterwards.
        world.Frame();
        sounds = world.CreateObject("Sounds").AddComponent<SoundRecorder>();
        sounds->Listen();
        // Targets in the tests below are placed in or out of reach of this range of 10.
        GameplayConfiguration::instance()->EnemyArchersRange = 10;
    }

    /// A path created here: waypoints first, so the path collects them.
    UnitsPath& MakePath(const std::vector<Vector3>& points) {
        engine::SceneObject& path = world.CreateObject("Test Path");
        for (const Vector3& point : points) {
            engine::SceneObject& waypoint = world.CreateObject("P");
            waypoint.GetTransform().SetParent(&path.GetTransform(), false);
            // Set after the parenting and as a world position, so the points mean the same
            // wherever the path object stands.
            waypoint.GetTransform().SetPosition(point);
        }
        return *path.AddComponent<UnitsPath>();
    }
    UnitsFormationBase& Archers(int count, UnitsPath& path) {
        UnitsFormationBase& formation = TakeFormation(&AssetsConfiguration::SquareFormation_Archers_Prefab);
        // The count has to be in place before OnSpawn, which is handed only the path.
        formation.UnitsCount = count;
        formation.OnSpawn(&path);
        return formation;
    }
    /// A unit standing still with a trigger collider: a player unit, or the base by its tag.
    Unit& Standing(const char* tag, const Vector3& at) {
        engine::SceneObject& object = world.CreateObject(tag);
        object.SetTag(tag);
        object.GetTransform().SetPosition(at);
        auto* collider = object.AddComponent<engine::SphereCollider>();
        collider->SetRadius(0.5f);
        collider->SetIsTrigger(true);
        Unit* unit = object.AddComponent<Unit>();
        // Enough HP that the target outlives the arrows of a test and stays a valid choice.
        unit->HP = 100;
        return *unit;
    }
    /// The fixture's base, made a target: the archer boss aims at the unit on it.
    Unit& Base() {
        engine::SceneObject& base = *world.ActiveScene().Find("Base");
        base.SetTag(Tags::BASE_HEALTH);
        base.AddComponent<engine::SphereCollider>()->SetRadius(1);
        Unit* unit = base.AddComponent<Unit>();
        unit->HP = 100;
        unit->IsBuilding = true;
        return *unit;
    }
    // The spots are filled in before OnSpawn, so the boss starts with its tour known. The callback
    // captures `boss` and `spots` by reference and so has to run before this function returns; the
    // check after TrySpawnEnemies confirms that it did.
    ArcherBossUnit& Boss(const std::vector<Vector3>& spots) {
        ArcherBossUnit* boss = nullptr;
        Spawner().SpawnBoss(world.Engine().Assets().GetPrefab("ArcherBoss").GetComponent<BossUnit>(),
                            Level().BossSpawnPoint.Get(), [&](Unit* spawned) {
                                // The cast to a reference throws if the prefab holds another kind
                                // of boss, so a wrong asset stops the test here.
                                boss = &dynamic_cast<ArcherBossUnit&>(*spawned);
                                boss->ShootSpots = spots;
                                boss->OnSpawn();
                            });
        Spawner().TrySpawnEnemies();
        EXPECT_NE(boss, nullptr);
        return *boss;
    }

    /// Runs frames for `seconds`, or until `done`, noting every arrow shot; false on timeout.
    bool Run(double seconds, const std::function<bool()>& done = [] { return false; }) {
        // The tiny deduction absorbs rounding in the summed frame times. Without it Run(FRAME)
        // could take a second frame.
        const double end = world.GameTime() + seconds - 1e-9;
        // The condition is tested before the clock, so success on the last frame still counts, and
        // a condition that already holds runs no frame. With the default condition the result is
        // always false, and callers ignore it.
        while (!done()) {
            if (world.GameTime() >= end) return false;
            world.Frame();
            NoteShots();
        }
        return true;
    }
    /// An arrow newly out of its pool is a shot; it is back in the pool before it can be reused.
    void NoteShots() {
        // While there is no pool, there is nothing to note.
        engine::SceneObject* pool = world.ActiveScene().Find("EnemyArrow Pool");
        if (!pool) return;
        for (engine::Transform* child : pool->GetTransform().Children()) {
            auto* arrow = child->GetSceneObject().GetComponent<Projectile>();
            if (!child->GetSceneObject().ActiveSelf()) {
                // Forgetting an arrow that is back in the pool lets its next flight count as a new
                // shot.
                flying.erase(arrow);
            } else if (flying.insert(arrow).second) {
                // insert reports true only when the arrow was not yet in the set, so an arrow that
                // flies for many frames is noted once, in the first of them.
                shots.push_back({world.GameTime(), child->Position(), arrow->Target.Get()});
            }
        }
    }
    // Picks one shooter's shots by where they began, in the order they were fired. Shooters must
    // stand more than 4 apart to be told apart this way.
    std::vector<const Unit*> TargetsFrom(const Vector3& shooter) const {
        std::vector<const Unit*> targets;
        for (const Shot& shot : shots)
            if (Vector3::Distance(shot.from, shooter) < 2) targets.push_back(shot.target);
        return targets;
    }
    long ArrowsCounted() { return world.Engine().Summary().Count(BattleCounters::ENEMY_ARROWS_SHOT); }
    // Gives the formation's first unit. An empty formation or a unit of another type throws.
    static ArcherUnit& Soldier(const UnitsFormationBase& formation) {
        return dynamic_cast<ArcherUnit&>(*formation.UnitsInFormation.at(0));
    }

    SoundRecorder* sounds = nullptr;
    std::vector<Shot> shots;
    // Arrows that were out of the pool when NoteShots last looked.
    std::set<Projectile*> flying;
};

TEST_F(EnemyArchersTest, AtItsPathsEndAnArcherSearchesEveryFrameAndShootsAtMostOnceACooldown) {
    UnitsFormationBase& formation = Archers(1, PathNamed("Archers"));
    ASSERT_TRUE(Run(10, [&] { return formation.GetAction() == UnitAction::PathEnd; }));
    // A full second at the path's end with no target shows that the archer does not shoot at
    // nothing, and that its cooldown is not what delays the next shot.
    Run(1);
    EXPECT_TRUE(shots.empty()) << "nothing is in range";

    const Vector3 archer = Soldier(formation).GetTransform().Position();
    const Unit& base = Standing(Tags::BASE_HEALTH, archer + Vector3{0, 0, -6});
    Run(FRAME);
    ASSERT_EQ(shots.size(), 1u) << "a target in range is shot on the next frame";
    EXPECT_EQ(shots[0].target, &base);
    EXPECT_LT(Vector3::Distance(shots[0].from, archer), 1.5f);

    // Four gaps of at most 0.517 seconds take 2.07, which fits into 2.1, while a fifth would need
    // at least 2.5. With the first shot that makes exactly five.
    Run(2.1);  // Firerate 2: four more shots, 30 or 31 frames apart
    ASSERT_EQ(shots.size(), 5u);
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i].time - shots[i - 1].time, 0.5 - 1e-4);
        EXPECT_LE(shots[i].time - shots[i - 1].time, 0.5 + FRAME + 1e-4);
        EXPECT_EQ(shots[i].target, &base);
    }
    EXPECT_EQ(sounds->Count(Sound::Enemy_ArcherShoot), 5);
    EXPECT_EQ(ArrowsCounted(), 5);
    EXPECT_LT(base.HP, 100) << "the arrows land";
}

// With the grid offset of -2 in x and z, the archer is 6, 4.5 and 6 from the base at its three
// arrivals, always inside the range of 10. Missing shots on the long leg are therefore not a
// matter of distance.
TEST_F(EnemyArchersTest, AMarchingArcherShootsOnceAtEveryArrivalWhateverItsCooldownAndNeverInBetween) {
    // A short first leg (arrivals well within the cooldown) and a long second one.
    UnitsFormationBase& formation = Archers(1, MakePath({{20, 0, 25}, {20, 0, 23.5f}, {20, 0, 13}}));
    Standing(Tags::BASE_HEALTH, {18, 0, 17});  // in range all the way

    ASSERT_TRUE(Run(10, [&] { return formation.ActualPathPoint == 1; }));
    ASSERT_EQ(shots.size(), 1u) << "arrival at the gathering place";
    ASSERT_TRUE(Run(5, [&] { return formation.ActualPathPoint == 2; }));
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_LT(shots[1].time - shots[0].time, 0.5) << "an arrival shoots whatever the cooldown";
    ASSERT_TRUE(Run(5, [&] { return formation.GetAction() == UnitAction::PathEnd; }));
    ASSERT_EQ(shots.size(), 3u) << "no shots on the long leg";
    // The long leg lasts more than two cooldowns, so an archer shooting on its cooldown would have
    // added shots before this one.
    EXPECT_GT(shots[2].time - shots[1].time, 1.0);

    ASSERT_TRUE(Run(1, [&] { return shots.size() == 4; })) << "the path's end: shooting on the cooldown";
    // The arrival shot starts the cooldown too, so the next one follows half a second later.
    EXPECT_NEAR(shots[3].time - shots[2].time, 0.5, FRAME + 1e-4);
}

TEST_F(EnemyArchersTest, AnArcherThatOnceReachedItsPathsEndShootsOnItsCooldownFromItsNextSpawnOnWhileMarching) {
    UnitsFormationBase& first = Archers(1, PathNamed("Archers"));
    ASSERT_TRUE(Run(10, [&] { return first.GetAction() == UnitAction::PathEnd; }));
    // The reference is used again after the death. That works because the archer goes back to its
    // pool, and the second formation is checked to have taken out the same object.
    ArcherUnit& archer = Soldier(first);
    archer.OnDeathByHit();
    Run(2.5);  // back in its pool

    UnitsFormationBase& second = Archers(1, MakePath({{20, 0, 25}, {20, 0, 5}}));
    Standing(Tags::BASE_HEALTH, {20, 0, 13});  // in range all along the leg
    ASSERT_TRUE(Run(5, [&] { return second.ActualPathPoint == 1; }));
    ASSERT_EQ(&Soldier(second), &archer) << "the same archer, from its pool";
    const double legStart = world.GameTime();
    ASSERT_TRUE(Run(5, [&] { return second.GetAction() == UnitAction::PathEnd; }));
    // The arrival at the last waypoint shoots regardless of the cooldown and could break the 0.5
    // second gap, so the last tenth of a second is left out.
    const double legEnd = world.GameTime() - 0.1;  // before the arrival at the last waypoint

    std::vector<double> onTheLeg;
    // The strict comparison with legStart also drops a shot noted in the very frame of arrival at
    // the first waypoint.
    for (const Shot& shot : shots)
        if (shot.time > legStart && shot.time < legEnd) onTheLeg.push_back(shot.time);
    ASSERT_GE(onTheLeg.size(), 4u) << "a 2.5 s leg at two shots a second";
    for (size_t i = 1; i < onTheLeg.size(); ++i) EXPECT_GE(onTheLeg[i] - onTheLeg[i - 1], 0.5 - 1e-4);
}

// Claims are kept per formation: both may shoot the shared unit, but each does so once. The base
// is never claimed, so it can be shot again and again.
TEST_F(EnemyArchersTest, EachFormationClaimsAPlayerUnitOnceNearestFirstThenItsArchersShootTheBaseIfInRange) {
    // Each archer ends its path at its waypoint plus the grid offset (-2, 0, -2).
    UnitsFormationBase& west = Archers(1, MakePath({{-6, 0, 20}, {-6, 0, 10}}));
    UnitsFormationBase& east = Archers(1, MakePath({{6, 0, 20}, {6, 0, 10}}));
    const Vector3 westEnd{-8, 0, 8}, eastEnd{4, 0, 8};
    const Unit& shared = Standing(Tags::PLAYER_UNIT, {-2, 0, 6});  // 6.3 from both ends
    const Unit& westOnly = Standing(Tags::PLAYER_UNIT, {-11, 0, 5});  // 4.2 from the west end
    Standing(Tags::PLAYER_UNIT, {-9, 0, 7}).IsDead = true;  // the nearest, but dead
    // 8 from the west end, and 14.4 from the east end.
    const Unit& base = Standing(Tags::BASE_HEALTH, {-8, 0, 0});  // out of the east archer's range

    ASSERT_TRUE(Run(10, [&] {
        return west.GetAction() == UnitAction::PathEnd && east.GetAction() == UnitAction::PathEnd;
    }));
    // The shot on arrival and three more on the cooldown give the four that the west archer needs:
    // two player units, then the base twice.
    Run(1.6);  // three cooldowns
    // TargetsFrom sorts shots by these two places, so the archers must really stand there before
    // its lists mean anything.
    ASSERT_LT(Vector3::Distance(Soldier(west).GetTransform().Position(), westEnd), 0.5f);
    ASSERT_LT(Vector3::Distance(Soldier(east).GetTransform().Position(), eastEnd), 0.5f);

    const std::vector<const Unit*> fromWest = TargetsFrom(westEnd);
    ASSERT_GE(fromWest.size(), 4u);
    EXPECT_EQ(fromWest[0], &westOnly);
    EXPECT_EQ(fromWest[1], &shared);
    for (size_t i = 2; i < fromWest.size(); ++i) EXPECT_EQ(fromWest[i], &base) << "shot " << i;
    EXPECT_EQ(TargetsFrom(eastEnd), std::vector<const Unit*>{&shared})
        << "its own formation's claim, then nothing it may shoot in range";
}

TEST_F(EnemyArchersTest, AWaveAskingForArchersOnALevelWithoutArchersPathsSkipsThatFormationWithAnError) {
    // The paths are removed before the wave is added, so the wave's four archers have nowhere to
    // march.
    Level().ArchersPathsOnLvl.clear();
    EnemyWave& wave = AddWave(0, 1);
    wave.Archers = 4;
    wave.GetSceneObject().SetName("Wave_0 |  t1 a4 | 0s");
    ASSERT_TRUE(RunUntil([&] { return world.Engine().Summary().Count("waves") == 1; }, 5));
    EXPECT_TRUE(world.Log().Contains(
        "Wave \"Wave_0 |  t1 a4 | 0s\" has no archers' path to march on: that formation is skipped"));
    EXPECT_TRUE(engine::FindObjectsOfType<SquareFormation>().empty());
    // Only the archers' formation is dropped. The rest of the wave is spawned as usual.
    EXPECT_EQ(engine::FindObjectsOfType<SingleUnitFormation>().size(), 1u) << "the trooper still comes";
}

class ArcherBossTest : public EnemyArchersTest {
protected:
    /// Runs until the boss stands at a spot; false if it never does.
    bool ArriveAtASpot(const ArcherBossUnit& boss) {
        // A boss that is already waiting satisfies this at once, so to reach the next spot, call
        // FireAtTheBase first.
        return Run(10, [&] { return boss.CurrentAction() == BossUnit::BossAction::Wait; });
    }
    // Runs until the boss stops waiting, which is when it fires. It needs a boss that is waiting,
    // since otherwise it returns true without running a frame.
    bool FireAtTheBase(const ArcherBossUnit& boss) {
        return Run(5, [&] { return boss.CurrentAction() != BossUnit::BossAction::Wait; });
    }

    static constexpr Vector3 A{-10, 0, 10};
    static constexpr Vector3 B{10, 0, 10};
};

TEST_F(ArcherBossTest, ItToursItsSpotsWaitingAtEachThenFiringAtTheBaseWithItsSound) {
    const Unit& base = Base();
    ArcherBossUnit& boss = Boss({A, B});
    const engine::Transform& visual = *boss.Visual;

    ASSERT_TRUE(ArriveAtASpot(boss));
    // Being within one unit counts as having arrived, so the boss need not stand exactly on the
    // spot.
    EXPECT_LT(Vector3::Distance(boss.GetTransform().Position(), A), 1.0f + 1e-4f);
    EXPECT_EQ(visual.LocalPosition(), (Vector3{0, 0.5f, 0})) << "no walk while standing";
    const double arrived = world.GameTime();
    ASSERT_TRUE(FireAtTheBase(boss));
    // The wait at a spot is 3 seconds, give or take a frame.
    EXPECT_NEAR(world.GameTime() - arrived, 3.0, FRAME + 1e-4);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].target, &base);
    EXPECT_EQ(sounds->Count(Sound::Boss_ArcherShoots), 1);
    EXPECT_EQ(boss.CurrentSpot, 1);
    EXPECT_EQ(boss.CurrentAction(), BossUnit::BossAction::Go);

    bool walked = false;
    ASSERT_TRUE(Run(10, [&] {
        // The condition doubles as a probe that runs before each frame. The model rests at 0.5, so
        // a height above 0.6 at any moment proves the bobbing.
        walked = walked || visual.LocalPosition().y > 0.6f;
        return boss.CurrentAction() == BossUnit::BossAction::Wait;
    }));
    EXPECT_TRUE(walked) << "the model rocks and bobs on the way";
    EXPECT_LT(Vector3::Distance(boss.GetTransform().Position(), B), 1.0f + 1e-4f);
    ASSERT_TRUE(FireAtTheBase(boss));
    // After the last index the tour wraps around: with two spots, 1 is followed by 0.
    EXPECT_EQ(boss.CurrentSpot, 0) << "back to the first spot";
    ASSERT_TRUE(ArriveAtASpot(boss));
    EXPECT_LT(Vector3::Distance(boss.GetTransform().Position(), A), 1.0f + 1e-4f);

    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].target, &base);
    EXPECT_EQ(sounds->Count(Sound::Boss_ArcherShoots), 2);
    EXPECT_EQ(ArrowsCounted(), 2);
}

TEST_F(ArcherBossTest, AtEachSpotItTakesOneSilentShotAtTheNearestPlayerUnitWithinTwelve) {
    const Unit& base = Base();
    const Unit& atFive = Standing(Tags::PLAYER_UNIT, {-10, 0, 5});
    // Also within twelve, but farther than the unit 5 away, so it must not be chosen.
    Standing(Tags::PLAYER_UNIT, {-18, 0, 10});  // 8 from A
    // Its centre is 13 from B, and the collider's radius of 0.5 brings that to 12.5, still beyond
    // twelve. The other two units are more than 20 from B, so nothing is in reach there.
    Standing(Tags::PLAYER_UNIT, {10, 0, -3});   // its collider stays 12.5 from B's axis
    ArcherBossUnit& boss = Boss({A, B});

    ASSERT_TRUE(ArriveAtASpot(boss));
    ASSERT_EQ(shots.size(), 1u) << "on arrival";
    EXPECT_EQ(shots[0].target, &atFive);
    EXPECT_EQ(sounds->Count(Sound::Boss_ArcherShoots), 0) << "without a sound";
    ASSERT_TRUE(FireAtTheBase(boss));
    // The boss waits for 3 seconds with player units in reach, yet the only shot added is the one
    // at the base.
    ASSERT_EQ(shots.size(), 2u) << "one shot per spot";
    EXPECT_EQ(shots[1].target, &base);

    ASSERT_TRUE(ArriveAtASpot(boss));
    ASSERT_TRUE(FireAtTheBase(boss));
    ASSERT_EQ(shots.size(), 3u) << "no player unit near the second spot";
    EXPECT_EQ(shots[2].target, &base);
    // One arrow at the player unit and one at the base from each of the two spots.
    EXPECT_EQ(ArrowsCounted(), 3);
}

}  // namespace
}  // namespace game
