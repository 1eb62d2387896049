/*
 * Drives the player's archers, their posts, a rising tower, volleys and speech bubbles through a
 * simulated battle, and checks what they shoot, claim, log and leave behind. The tests share one
 * pattern: place objects in the fixture's world, step frames or seconds, then read component
 * fields, the battle counters and the log. Claims live in the spawner's target list, which ties
 * archers to each other: what one archer claims, another passes over. Objects whose settings
 * matter at start-up go through Make, while archers and soldiers come from the fixture's helpers.
 * Parameterized suites repeat one body over a small table of positions or turns.
 */
#include "game/units/ActivableArchersGroup.h"
#include "game/units/ActivatableSuperTower.h"
#include "game/units/ArcherPostTransform.h"
#include "game/units/ArchersPost.h"
#include "game/units/FireInfo.h"
#include "game/units/NPC_Archer.h"

#include "engine/assets/SceneLoader.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Sound.h"
#include "game/units/BattleCounters.h"
#include "tests/game/units/ArcherBattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vector3;

constexpr float EPSILON = 1e-4f;

class DefendingArchersTest : public ArcherBattleFixture {
protected:
    // Returns the spawner's own list by reference, so each call shows the claims as they stand at
    // that moment.
    std::vector<engine::Ref<Unit>>& Claimed() { return Spawner().TargetList; }

    /// An object with `T` whose fields are set before it is created.
    template <typename T> T& Make(const std::string& name, const Vector3& position, const auto& setUp) {
        engine::SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        // Switching the object off before the component is added holds back the component's start
        // until the object is switched on again, after setUp has filled the fields. Without this
        // the component would start with its defaults.
        object.SetActive(false);
        T& component = *object.AddComponent<T>();
        setUp(component);
        object.SetActive(true);
        return component;
    }

    /// The log's lines from the first one that reads `first`.
    std::vector<std::string> LinesFrom(const std::string& first) {
        std::vector<std::string> lines = world.Log().Texts();
        // If no line reads `first`, find returns end() and the whole copy is erased, so a missing
        // line shows up as an empty result.
        lines.erase(lines.begin(), std::find(lines.begin(), lines.end(), first));
        return lines;
    }
};

// Both archers stand equally far from the soldier, so the test does not care which one wins. It
// adds two comparisons as 0 or 1 and asks for a sum of exactly 1.
TEST_F(DefendingArchersTest, TheFirstArcherClaimsASoldierAndNoArcherChoosesItAgainWhileItLives) {
    NPC_Archer& west = Archer({-3, 0, -20});
    NPC_Archer& east = Archer({3, 0, -20});
    EnemyUnit& soldier = Soldier({0, 0, -12}, 10);
    world.Frame(2);  // first frames, then the first search

    EXPECT_EQ((west.CurrentTarget() == &soldier) + (east.CurrentTarget() == &soldier), 1);
    EXPECT_TRUE(west.CurrentTarget() == nullptr || east.CurrentTarget() == nullptr);
    ASSERT_EQ(Claimed().size(), 1u);
    EXPECT_EQ(Claimed()[0], &soldier);
    EXPECT_EQ(Count(BattleCounters::ARROWS_SHOT), 1);

    // Three seconds let the single arrow land, which takes the soldier from 10 to 9. The claim
    // outlasts the hit, so neither archer shoots again.
    world.RunSeconds(3);
    EXPECT_EQ(soldier.HP, 9);
    EXPECT_EQ(Count(BattleCounters::ARROWS_SHOT), 1) << "it survived its arrow and stays claimed";

    // The soldier is killed directly, without an arrow. No frame runs before the list is read, so
    // the claim must be dropped inside this call.
    soldier.OnDeathByHit();
    EXPECT_TRUE(Claimed().empty());
    EnemyUnit& next = Soldier({0, 0, -14}, 10);
    // One frame is enough here, because the archers have had their first frames and search again
    // as soon as a free soldier exists.
    world.Frame();
    EXPECT_EQ(Count(BattleCounters::ARROWS_SHOT), 2);
    EXPECT_EQ(Claimed().size(), 1u);
    EXPECT_TRUE(west.CurrentTarget() == &next || east.CurrentTarget() == &next);
}

TEST_F(DefendingArchersTest, AnArcherShootsTheSoldierNearestToTheBaseNotTheOneNearestToItself) {
    NPC_Archer& archer = Archer({0, 0, -20});
    // Seen from the archer the soldiers are 8, 12.8 and 24.4 away, so a choice by its own distance
    // would give index 0. The message's 23 and 9 fit a base near {0, 0, -35}, from which the third
    // soldier is 20 away, so index 1 wins.
    std::vector<EnemyUnit*> soldiers = Soldiers({{0, 0, -12}, {8, 0, -30}, {20, 0, -34}}, 10);
    world.Frame(2);
    EXPECT_EQ(archer.CurrentTarget(), soldiers[1]) << "the nearest soldier is 23 from the base, this one 9";
}

// One layout of boss and soldier for two archers. Whoever is not expected on the boss is expected
// on the soldier, so the second count is 2 - archersOnBoss.
struct BossCase {
    std::string name;
    Vector3 boss;
    Vector3 soldier;
    int archersOnBoss;
};

class ArchersAndBossTest : public DefendingArchersTest, public ::testing::WithParamInterface<BossCase> {};

// A claimed soldier leaves the choice after one archer, but a boss does not, so several archers
// may aim at it together. The length of the claim list therefore equals the number of archers on
// the soldier.
TEST_P(ArchersAndBossTest, WhicheverIsNearerToTheBaseIsShotFirstAndABossIsNeverClaimed) {
    NPC_Archer& west = Archer({-4, 0, -20});
    NPC_Archer& east = Archer({4, 0, -20});
    BossUnit& boss = Boss(GetParam().boss);
    EnemyUnit& soldier = Soldier(GetParam().soldier, 10);
    world.Frame(2);

    EXPECT_EQ((west.CurrentTarget() == &boss) + (east.CurrentTarget() == &boss), GetParam().archersOnBoss);
    EXPECT_EQ((west.CurrentTarget() == &soldier) + (east.CurrentTarget() == &soldier), 2 - GetParam().archersOnBoss);
    EXPECT_EQ(Claimed().size(), static_cast<size_t>(2 - GetParam().archersOnBoss));
    // The size check alone would also pass if the boss stood in the list in place of the soldier,
    // so the boss is looked for by address.
    EXPECT_EQ(std::count(Claimed().begin(), Claimed().end(), &boss), 0);
}

// With the base near z = -35, the first boss is 8 away and the soldier 23, so both archers take
// the boss. In the second case the soldier is about 8 away and the boss 25: one archer claims the
// soldier, and the other is left with the boss.
INSTANTIATE_TEST_SUITE_P(Positions, ArchersAndBossTest,
                         ::testing::Values(BossCase{"BossNearer", {0, 0, -27}, {0, 0, -12}, 2},
                                           BossCase{"SoldierNearer", {0, 0, -10}, {4, 0, -28}, 1}),
                         [](const ::testing::TestParamInfo<BossCase>& info) { return info.param.name; });

TEST_F(DefendingArchersTest, WithFirerateTwoAnArcherShootsInTheFirstFrameHalfASecondAfterEachShot) {
    NPC_Archer& archer = Archer({0, 0, -20});
    archer.Firerate = 2;
    // Each shot claims its soldier, and with 100 HP none dies to free the claim, so every shot
    // needs a new soldier. Three seconds at two shots a second use about six of these eight.
    Soldiers({{-6, 0, -14}, {-3, 0, -14}, {0, 0, -14}, {3, 0, -14}, {6, 0, -14}, {-6, 0, -11}, {-3, 0, -11},
              {0, 0, -11}},
             100);
    std::vector<float> shots;
    // `shot` holds the counter's last value. A frame that raises it adds one time stamp, taken
    // after that frame, so the gaps are measured in whole frames.
    for (long shot = 0; engine::Time::TimeSinceLevelLoad() < 3;) {
        world.Frame();
        if (Count(BattleCounters::ARROWS_SHOT) > shot) {
            shot = Count(BattleCounters::ARROWS_SHOT);
            shots.push_back(engine::Time::TimeSinceLevelLoad());
        }
    }
    ASSERT_GE(shots.size(), 5u);
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.5f - EPSILON) << "shot " << i;
        // The cooldown can run out between two frames, and the shot then waits for the next one. A
        // gap may therefore reach 0.5 + 1/60, about 0.517 seconds, but never fall short of 0.5.
        EXPECT_LE(shots[i] - shots[i - 1], 0.5f + 1.0f / 60 + EPSILON) << "shot " << i;
    }
}

TEST_F(DefendingArchersTest, AnArcherAuthoredWithoutAnArrowHasItsShotDroppedWithALoggedError) {
    NPC_Archer& archer = Archer({0, 0, -20});
    // The prefab is taken away before any frame of the test runs, so the archer's very first shot
    // already finds none.
    archer.ProjectilePrefab = nullptr;
    Soldier({0, 0, -12}, 10);
    world.Frame(3);
    EXPECT_EQ(Count(BattleCounters::ARROWS_SHOT), 0);
    // The expected message quotes the scene object's name, so it is read from the archer and not
    // spelled out here.
    const std::string name = archer.GetSceneObject().Name();
    EXPECT_TRUE(world.Log().Contains("'" + name + "' has no ProjectilePrefab: its shot is dropped"));
}

// The second activation replays the sound and counts as a volley, but does not move the end. Times
// below run from the first activation, with ActiveTime at 5.
TEST_F(DefendingArchersTest, AVolleyEndsItsActiveTimeAfterTheFirstActivationHoweverOftenItIsActivated) {
    std::vector<NPC_Archer*> archers{&Archer({-2, 0, -20}), &Archer({2, 0, -20})};
    engine::SceneObject& bubble = world.CreateObject("Bubble");
    engine::SceneObject& bubbleVisuals = world.CreateObject("Visuals");
    bubbleVisuals.GetTransform().SetParent(&bubble.GetTransform());
    bubble.AddComponent<FireInfo>()->visuals = &bubbleVisuals.GetTransform();
    ActivableArchersGroup& group = Make<ActivableArchersGroup>("Group", {0, 0, -20}, [&](ActivableArchersGroup& g) {
        // No field of the group names the bubble. Being a child of the group is the only link
        // through which Activate can reach it, so the parenting has to happen before the group
        // starts.
        bubble.GetTransform().SetParent(&g.GetTransform());
        g.ActiveTime = 5;
        for (NPC_Archer* archer : archers) {
            // The archers are switched off before their first frame. Otherwise they would shoot
            // the soldier during the two frames that come before the activation.
            archer->IsActive = false;
            g.Archers.emplace_back(archer);
        }
    });
    EnemyUnit& soldier = Soldier({0, 0, -14}, 10);
    world.Frame(2);
    EXPECT_FALSE(bubbleVisuals.ActiveSelf());
    EXPECT_EQ(Count(BattleCounters::ARROWS_SHOT), 0) << "inactive archers do not shoot";

    // The fixture has no clips: each sound played logs that it has none.
    const std::string sound =
        fmt::format("AudioManager: sound {} has no clips", static_cast<int>(Sound::Target_ArchersFire));
    group.Activate();
    EXPECT_TRUE(bubbleVisuals.ActiveSelf());
    EXPECT_EQ(world.Log().Count(sound), 1);
    for (NPC_Archer* archer : archers) {
        EXPECT_TRUE(archer->IsActive);
        EXPECT_TRUE(archer->useExplosiveProjectiles);
    }
    // Both archers are active now, but there is one soldier. The first to claim it shoots, and the
    // other finds no target, hence one arrow.
    world.Frame();
    EXPECT_EQ(Count(BattleCounters::ARROWS_SHOT), 1);
    EXPECT_TRUE(archers[0]->CurrentTarget() == &soldier || archers[1]->CurrentTarget() == &soldier);

    world.RunSeconds(1);
    group.Activate();
    EXPECT_EQ(world.Log().Count(sound), 2);
    // One frame, 1 second and 3.85 seconds make about 4.87 since the first activation. The next
    // 0.2 pass the 5 second mark. Had the second activation restarted the clock, the archers would
    // stay active until about 6.
    world.RunSeconds(3.85);
    for (NPC_Archer* archer : archers) EXPECT_TRUE(archer->IsActive) << "4.9 seconds in";
    world.RunSeconds(0.2);
    for (NPC_Archer* archer : archers) {
        EXPECT_FALSE(archer->IsActive) << "5.1 seconds in";
        // The end of a volley only clears IsActive. The explosive setting stays on the archers
        // afterwards.
        EXPECT_TRUE(archer->useExplosiveProjectiles);
    }
    EXPECT_EQ(Count(BattleCounters::VOLLEYS), 2);
}

// The soldiers stand 2 apart with 10 HP each, while an ordinary arrow takes 1. The second is
// checked without another frame, so it must be dead by the time the first is seen dead.
TEST_F(DefendingArchersTest, AnExplosiveVolleyArrowBlowsUpItsTarget) {
    NPC_Archer& archer = Archer({0, 0, -20});
    archer.useExplosiveProjectiles = true;
    std::vector<EnemyUnit*> soldiers = Soldiers({{0, 0, -14}, {2, 0, -14}}, 10);
    ASSERT_TRUE(RunUntil([&] { return soldiers[0]->IsDead; }, 2));
    EXPECT_TRUE(soldiers[1]->IsDead) << "caught in the blast";
}

TEST_F(DefendingArchersTest, ATowerRisesInEqualStepsAndItsArcherStartsOnTheLastHit) {
    NPC_Archer& archer = Archer({5, -2, -20});
    archer.IsActive = false;
    ActivatableSuperTower& tower = Make<ActivatableSuperTower>("Tower", {5, -6, -20}, [&](ActivatableSuperTower& t) {
        // Parenting keeps the archer's place in the world: at -2 over a tower at -6 it sits 4
        // above the tower's origin, and so ends at height 4 when the tower reaches 0.
        archer.GetTransform().SetParent(&t.GetTransform());
        t.ClicksNeeded = 3;
        t.ArcherToActivate = &archer;
    });
    world.Frame();

    // From -6 to 0 in three clicks is 2 per click, giving -4, -2 and 0. The fourth click repeats
    // 0: a raised tower neither climbs further nor counts as raised again.
    for (float height : {-4.0f, -2.0f, 0.0f, 0.0f}) {
        SCOPED_TRACE(height);
        tower.OnClick();
        // A quarter of a second gives the tower time to finish its step before the height is read.
        world.RunSeconds(0.25);
        EXPECT_NEAR(tower.GetTransform().Position().y, height, EPSILON);
        EXPECT_EQ(archer.IsActive, height == 0.0f);
    }
    EXPECT_NEAR(archer.GetTransform().Position().y, 4, EPSILON) << "the archer rides on top";
    EXPECT_EQ(Count(BattleCounters::TOWERS_RAISED), 1);
}

// The direction is written out for each turn and not computed, so the test does not repeat the
// post's own arithmetic.
struct SlotLineCase {
    std::string name;
    float postTurn;    // degrees about Y
    Vector3 direction;  // of the slot line
};

class ArchersPostLineTest : public DefendingArchersTest, public ::testing::WithParamInterface<SlotLineCase> {};

TEST_P(ArchersPostLineTest, SlotsLineUpAlongThePostsRotationAppliedTwiceToX) {
    const Vector3 at{2, 0, 5};
    ArchersPost& post = Make<ArchersPost>("Post", at, [&](ArchersPost& p) {
        p.GetTransform().SetEulerAngles({0, GetParam().postTurn, 0});
        p.numberOfSlots = 3;
        p.archersDensity = 1.5f;
    });
    for (int i = 0; i < 3; ++i) post.AddArcher();
    for (int i = 0; i < 3; ++i) {
        NPC_Archer* archer = post.archers[static_cast<size_t>(i)].Get();
        ASSERT_NE(archer, nullptr);
        EXPECT_LE(Vector3::Distance(archer->GetTransform().Position(), at + GetParam().direction * (1.5f * i)), EPSILON)
            << "slot " << i;
        // Only the line of slots follows the post's turn. The archers keep an unturned world
        // rotation even though they are its children.
        EXPECT_EQ(archer->GetTransform().Rotation(), engine::Quaternion::Identity());
        EXPECT_EQ(archer->GetTransform().Parent(), &post.GetTransform());
        EXPECT_EQ(archer->MyPost, &post);
    }
    EXPECT_EQ(post.SlotsUsed(), 3);

    // A post with no free slot refuses the archer: it logs the count and creates no child.
    post.AddArcher();
    EXPECT_TRUE(world.Log().Contains("ArcherPost Add: FULL 3/3"));
    EXPECT_EQ(post.GetTransform().ChildCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Turns, ArchersPostLineTest,
                         ::testing::Values(SlotLineCase{"Unturned", 0, {1, 0, 0}},
                                           SlotLineCase{"TurnedBy45", 45, {0, 0, -1}}),
                         [](const ::testing::TestParamInfo<SlotLineCase>& info) { return info.param.name; });

TEST_F(DefendingArchersTest, ADyingArcherLeavesItsSlotWhichTheNextArcherFills) {
    ArchersPost& post = Make<ArchersPost>("Post", {0, 0, -20}, [](ArchersPost& p) { p.numberOfSlots = 3; });
    for (int i = 0; i < 3; ++i) post.AddArcher();
    // A Ref of its own lets the test follow the archer after the post has emptied the slot. It
    // turns false once the object is destroyed.
    engine::Ref<NPC_Archer> middle = post.archers[1];
    world.Log().Clear();

    middle->OnHit(3);
    middle->OnHit(1);  // a second arrow in the same frame
    // The second hit repeats the death lines but finds the slot already empty, so "archer removed"
    // is missing and the loss is counted once.
    EXPECT_EQ(world.Log().Texts(), (std::vector<std::string>{"NPC Archer die", "trty to removed", "archer removed",
                                                             "NPC Archer die", "trty to removed"}));
    EXPECT_FALSE(post.archers[1]);
    EXPECT_EQ(post.SlotsUsed(), 2);
    EXPECT_FALSE(middle->IsActive);
    EXPECT_FALSE(middle->IsDead);
    EXPECT_EQ(Count(BattleCounters::PLAYER_ARCHERS_LOST), 1);
    world.Frame();
    EXPECT_FALSE(middle) << "removed at the end of the frame";

    post.AddArcher();
    // The gap in the middle is filled before anything else, and slot 1 of this post lies one unit
    // along X from {0, 0, -20}.
    ASSERT_TRUE(post.archers[1]);
    EXPECT_LE(Vector3::Distance(post.archers[1]->GetTransform().Position(), {1, 0, -20}), EPSILON);
}

TEST_F(DefendingArchersTest, ArchersPlacedAtAuthoringTimeStandOutsideTheSlotsWhenTheGameRuns) {
    world.Engine().Scenes().LoadScene("PlayerPosts", engine::LoadSceneMode::Additive);
    world.Frame();
    engine::Scene& scene = *world.Engine().Scenes().GetSceneByName("PlayerPosts");
    ArchersPost& post = *scene.Find("Post")->GetComponent<ArchersPost>();
    engine::Ref<NPC_Archer> first(scene.Find("First Archer")->GetComponent<NPC_Archer>());
    // The same scene has one slot taken when it is read without running, as the next test shows.
    // Once the game runs, the slots are empty, and the authored archer still stands there.
    EXPECT_EQ(post.SlotsUsed(), 0);
    EXPECT_EQ(post.archers, (std::vector<engine::Ref<NPC_Archer>>(3)));

    world.Log().Clear();
    first->OnHit(3);
    // No slot holds this archer, so the post looks for it in vain and "archer removed" does not
    // follow. The archer is destroyed all the same.
    EXPECT_EQ(LinesFrom("NPC Archer die"), (std::vector<std::string>{"NPC Archer die", "trty to removed"}));
    world.Frame();
    EXPECT_FALSE(first);

    ArcherPostTransform& markers = *scene.Find("Marker Post")->GetComponent<ArcherPostTransform>();
    markers.AddArcher();
    markers.AddArcher();
    engine::Ref<NPC_Archer> second = markers.archers[1];
    ASSERT_TRUE(second);
    EXPECT_LE(Vector3::Distance(second->GetTransform().Position(), {13, 0, -19}), EPSILON) << "at its marker";
    EXPECT_EQ(second->MyPostTransform, &markers);
    world.Log().Clear();
    second->OnHit(3);
    // An archer on a marker post clears its slot without the removal lines that an ArchersPost
    // logs.
    EXPECT_EQ(world.Log().Texts(), (std::vector<std::string>{"NPC Archer die"}));
    EXPECT_FALSE(markers.archers[1]);
    EXPECT_EQ(markers.SlotsUsed(), 1);
}

TEST_F(DefendingArchersTest, PostsReadFromAFileAreEditedWithoutTheGameRunning) {
    std::unique_ptr<engine::Scene> scene = engine::SceneLoader(world.Engine().Assets(), world.Types())
                                               .LoadScene("scenes/PlayerPosts.scene.json", "PlayerPosts", -1);
    ASSERT_FALSE(scene->IsRunning());
    ArchersPost& post = *scene->Find("Post")->GetComponent<ArchersPost>();
    EXPECT_EQ(post.SlotsUsed(), 1) << "as written";

    post.AddArcher();
    EXPECT_EQ(post.SlotsUsed(), 2);
    ASSERT_TRUE(post.archers[1]);
    EXPECT_LE(Vector3::Distance(post.archers[1]->GetTransform().Position(), {2, 0, -20}), EPSILON);
    // The archer must be created in the post's own scene, not in the test's running world.
    EXPECT_EQ(post.archers[1]->GetSceneObject().GetScene(), scene.get());

    post.RemoveArcher(post.archers[0].Get());
    EXPECT_EQ(scene->Find("First Archer"), nullptr) << "removed at once: no frame ends in a scene that is not running";
    EXPECT_EQ(post.SlotsUsed(), 1);
    post.AddArcher();
    ASSERT_TRUE(post.archers[0]);
    // The archer in slot 1 and the new one in slot 0 are the only children: the removed archer is
    // no longer counted.
    EXPECT_EQ(post.GetTransform().ChildCount(), 2);

    // Fresh markers, a unit apart, replace every child, archers included; the slots stay as they are.
    ArcherPostTransform& markers = *scene->Find("Marker Post")->GetComponent<ArcherPostTransform>();
    markers.numberOfSlots = 3;
    markers.AddArcher();
    ASSERT_EQ(markers.SlotsUsed(), 1);
    markers.CraeteTransforms();
    // The archer was a child and went with the old markers, so its Ref is empty. SlotsUsed still
    // says 1, and must not be read as the number of living archers here.
    EXPECT_FALSE(markers.archers[0]);
    EXPECT_EQ(markers.SlotsUsed(), 1);
    ASSERT_EQ(markers.GetTransform().ChildCount(), 3);
    ASSERT_EQ(markers.archersTransforms.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* marker = markers.archersTransforms[static_cast<size_t>(i)].Get();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetSceneObject().Name(), fmt::format("Archer_{}", i));
        EXPECT_EQ(marker->Parent(), &markers.GetTransform());
        EXPECT_LE(Vector3::Distance(marker->Position(), {10.0f + i, 0, -20}), EPSILON);
    }
}

// The box keeps its direction when exactly one of these holds: x is negative, or reverse is set.
// So -5 unreversed and 5 reversed keep it, and the other two cases flip it.
struct BubbleCase {
    std::string name;
    float x;
    bool reverse;
    bool keeps;
};

class FireInfoSideTest : public DefendingArchersTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(FireInfoSideTest, TheBoxIsMirroredByTheSideOfTheTable) {
    engine::SceneObject& box = world.CreateObject("Box");
    // Three different values show what happens to each axis: x changes sign when flipped, y is
    // left alone, and z is set to 1 whatever it was.
    box.GetTransform().SetLocalScale({2, 0.5f, 3});
    FireInfo& info = Make<FireInfo>("Bubble", {GetParam().x, 0, 0}, [&](FireInfo& f) {
        // Passing false keeps the local scale as given when the box gets its parent.
        box.GetTransform().SetParent(&f.GetTransform(), false);
        f.dialogBoxSprite = &box.GetTransform();
        f.reverseDialogDirection = GetParam().reverse;
    });
    world.Frame();
    EXPECT_EQ(info.KeepsDirection(), GetParam().keeps);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{GetParam().keeps ? 2.0f : -2.0f, 0.5f, 1}));
}

INSTANTIATE_TEST_SUITE_P(Sides, FireInfoSideTest,
                         ::testing::Values(BubbleCase{"Left", -5, false, true}, BubbleCase{"Right", 5, false, false},
                                           BubbleCase{"LeftReversed", -5, true, false},
                                           BubbleCase{"RightReversed", 5, true, true}),
                         [](const ::testing::TestParamInfo<BubbleCase>& info) { return info.param.name; });

TEST_F(DefendingArchersTest, TheBubbleHidesThreeQuartersOfASecondOfRealTimeAfterShowingEvenWhenTheGameIsPaused) {
    engine::SceneObject& visuals = world.CreateObject("Visuals");
    FireInfo& info = Make<FireInfo>("Bubble", {0, 0, 0}, [&](FireInfo& f) {
        visuals.GetTransform().SetParent(&f.GetTransform());
        f.visuals = &visuals.GetTransform();
    });
    world.Frame();
    EXPECT_FALSE(visuals.ActiveSelf());

    info.Show();
    EXPECT_TRUE(visuals.ActiveSelf());
    // With the time scale at 0 game time stands still, so only a timer on real time can hide the
    // bubble. The limit of 0.75 seconds falls between the 40th frame and the 52nd.
    engine::Time::SetTimeScale(0);
    world.Frame(40);  // 0.67 s
    EXPECT_TRUE(visuals.ActiveSelf());
    world.Frame(12);  // 0.87 s
    EXPECT_FALSE(visuals.ActiveSelf());
    // The scale is set through a static call and does not belong to this test's objects, so it is
    // put back by hand.
    engine::Time::SetTimeScale(1);
}

TEST_F(DefendingArchersTest, AnArchersModelFacesTheTablesMiddleLineAtItsOwnHeight) {
    NPC_Archer& archer = Archer({10, 2, 5});
    const Vector3 forward = archer.Visual->GetTransform().Forward();
    // From {10, 2, 5} this vector leads to {0, 2, 0}. Its y is 0, so the model turns without
    // tilting.
    EXPECT_LE(Vector3::Distance(forward, Vector3{-10, 0, -5}.Normalized()), EPSILON);
}

}  // namespace
}  // namespace game
