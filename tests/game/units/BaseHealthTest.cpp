/*
 * Drops soldiers into the base's trigger on a BattleRig battlefield and checks what each arrival
 * costs. Arrive spawns a soldier off to the side, gives it a frame, moves it onto the base and
 * runs one more frame, so its effects can be read as soon as it returns. The tests then compare
 * hit points, both health bars, played sounds, the run summary and the recorded service calls.
 * Each test builds its own rig, so the counts begin with that test's battlefield.
 */
#include "game/units/BaseHealth.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Image.h"
#include "game/core/GameplayConfiguration.h"
#include "game/level/LevelManager.h"
#include "game/level/UIController.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyUnit.h"
#include "game/units/EnemyWave.h"
#include "game/units/LifeCanvas.h"
#include "tests/game/units/BattleRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vector3;

class BaseHealthTest : public ::testing::Test {
protected:
    /// A soldier of `prefab` put into the base's trigger; one frame later it has met it.
    EnemyUnit& Arrive(const std::string& prefab, int attack) {
        // The soldier starts about 7.2 units from the base (4 across, 6 up the field) and has a
        // frame there, so the later move is what brings it in.
        EnemyUnit& soldier = rig.Soldier(prefab, BattleRig::BasePosition + Vector3(4, 0, 6));
        // Set on this instance before it meets the base, so the damage is the test's number and
        // not the template's.
        soldier.Attack = attack;
        rig.world.Frame();
        soldier.GetTransform().SetPosition(BattleRig::BasePosition);
        rig.world.Frame();
        // The soldier is back in its pool by now but not destroyed, so the caller may still read
        // it.
        return soldier;
    }
    float HudBar() { return rig.ui->HealthBar->FillAmount(); }
    float BaseBar() { return rig.base->lifeCanvas->HealthBar->FillAmount(); }
    int FailedCalls() {
        int count = 0;
        // The comparison adds 1 for a matching event and 0 for others.
        for (const auto& call : rig.world.Services().Calls()) count += call["event"] == "level_failed";
        return count;
    }

    BattleRig rig;
    // Members are built in declaration order, so the configuration is read after the rig has set
    // up its world.
    const int maxHP = GameplayConfiguration::instance()->BaseHealthPoints;
};

TEST_F(BaseHealthTest, TheBaseStartsWithTheConfiguredHitPointsAsABuilding) {
    EXPECT_EQ(rig.base->HP, maxHP);
    EXPECT_TRUE(rig.base->IsBuilding);
    EXPECT_EQ(BaseHealth::instance.Get(), rig.base);
    EXPECT_FLOAT_EQ(HudBar(), 1.0f);
    EXPECT_FLOAT_EQ(BaseBar(), 1.0f);
    EXPECT_EQ(rig.world.Engine().Summary().Values()["baseHP"], maxHP);
}

TEST_F(BaseHealthTest, ASoldierReachingTheBaseCostsItsAttackAndGoesBackToItsPoolAtOnce) {
    EnemyUnit& soldier = Arrive("Footman", 3);

    EXPECT_EQ(rig.base->HP, maxHP - 3);
    EXPECT_FALSE(soldier.GetSceneObject().ActiveSelf());
    EXPECT_EQ(rig.spawner->EnemyPopulation, 0);
    // The bar shows the fraction left: with 10 configured hit points, an attack of 3 would leave
    // it at 0.7.
    EXPECT_FLOAT_EQ(HudBar(), static_cast<float>(maxHP - 3) / static_cast<float>(maxHP));
    EXPECT_FLOAT_EQ(BaseBar(), HudBar());
    EXPECT_EQ(rig.PlayedCount("chest_take_damage"), 1);
    EXPECT_EQ(rig.PlayedCount("enemy_attack"), 1);
    EXPECT_EQ(rig.PlayedCount("enemy_hit"), 0);
    EXPECT_EQ(rig.ActiveInPool("EnemyExplosion").size(), 1u);
    EXPECT_EQ(rig.Count("reachedBase"), 1);
    EXPECT_EQ(rig.world.Engine().Summary().Values()["baseHP"], maxHP - 3);
    EXPECT_EQ(rig.base->GetComponent<engine::Animator>()->CurrentStateName(), "Hit");
    EXPECT_FALSE(rig.base->Lost());
}

TEST_F(BaseHealthTest, AKamikazeReachingTheBaseSoundsOnlyAsABomber) {
    Arrive("Kamikaze", 3);
    EXPECT_EQ(rig.PlayedCount("enemy_attack"), 0);
    EXPECT_EQ(rig.PlayedCount("enemy_bomber_explode"), 1);
    EXPECT_EQ(rig.base->HP, maxHP - 3);
}

TEST_F(BaseHealthTest, ASoldierAlreadyDeadChangesNothing) {
    EnemyUnit& soldier = rig.Soldier("Footman", BattleRig::BasePosition + Vector3(4, 0, 6));
    // Killed before it gets to the base; its body is then moved in and given half a second of
    // frames, so a contact has time to be noticed.
    soldier.OnDeathByHit();
    soldier.GetComponent<engine::Rigidbody>()->MovePosition(BattleRig::BasePosition + Vector3(0, 1, 0));
    rig.world.RunSeconds(0.5);

    EXPECT_EQ(rig.base->HP, maxHP);
    EXPECT_EQ(rig.PlayedCount("chest_take_damage"), 0);
    EXPECT_EQ(rig.Count("reachedBase"), 0);
}

TEST_F(BaseHealthTest, TheLevelIsLostOnceWhenTheHitPointsRunOut) {
    // An attack of 3 takes 2 hit points to -1: the count is not clamped at zero, while both bars
    // stop at 0.
    rig.base->HP = 2;
    // A Ref turns false once its object is destroyed, so the chest can still be asked about after
    // it has gone.
    engine::Ref<engine::SceneObject> chest(rig.base->Visual.Get());
    Arrive("Footman", 3);

    EXPECT_EQ(rig.base->HP, -1);
    EXPECT_TRUE(rig.base->Lost());
    EXPECT_TRUE(rig.base->GetComponent<engine::Animator>()->GetBool("Dead"));
    EXPECT_FLOAT_EQ(HudBar(), 0.0f);
    EXPECT_FLOAT_EQ(BaseBar(), 0.0f);
    EXPECT_EQ(FailedCalls(), 1);
    EXPECT_EQ(rig.world.Engine().Summary().Values()["outcome"], "lost");
    engine::SceneObject* explosion = rig.world.ActiveScene().Find("BaseHealthExplosion(Clone)");
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->GetTransform().Position(), BattleRig::BasePosition + Vector3(0, 1, 0));
    EXPECT_TRUE(chest);
    rig.world.RunSeconds(0.12);
    EXPECT_FALSE(chest);

    // A later arrival still costs hit points and sounds, but loses nothing twice.
    Arrive("Footman", 1);
    // The count goes on from -1 to -2, and the damage sound total from 1 to 2.
    EXPECT_EQ(rig.base->HP, -2);
    EXPECT_EQ(rig.PlayedCount("chest_take_damage"), 2);
    EXPECT_EQ(FailedCalls(), 1);

    // Together with the 0.12 seconds above, this is about 1.6 seconds after the loss; the next
    // half second takes it past 2.1, so the delay must end between the two.
    rig.world.RunSeconds(1.5);
    EXPECT_FALSE(rig.lostPanel->ActiveSelf()) << "the lose panel waits for its delay";
    rig.world.RunSeconds(0.5);
    EXPECT_TRUE(rig.lostPanel->ActiveSelf());
    // Hidden by hand so that a second showing would be noticed during the 3 seconds that follow,
    // which are longer than the delay.
    rig.lostPanel->SetActive(false);
    rig.world.RunSeconds(3);
    EXPECT_FALSE(rig.lostPanel->ActiveSelf()) << "one lose panel only";
}

TEST_F(BaseHealthTest, ALostLevelIsNeverReportedWon) {
    rig.base->HP = 1;
    Arrive("Footman", 3);
    ASSERT_TRUE(rig.base->Lost());

    // The last wave starts and no enemy is left: the win step would run now.
    auto* wave = rig.world.CreateObject("Wave").AddComponent<EnemyWave>();
    // Added only after the loss, so the level manager first has a wave to finish when the base has
    // already fallen.
    rig.level->Waves.emplace_back(wave);
    rig.world.RunSeconds(5);
    EXPECT_FALSE(rig.world.Log().Contains("Level Win!!!"));
    for (const auto& call : rig.world.Services().Calls()) EXPECT_NE(call["event"], "level_completed");
    EXPECT_EQ(rig.world.Engine().Summary().Values()["outcome"], "lost");
}

TEST_F(BaseHealthTest, WithoutAHudTheBattlePlaysOnAndTheMissingControllerIsLoggedOnce) {
    engine::Destroy(&rig.ui->GetSceneObject());
    rig.world.Frame();
    // The first arrival takes 4 to 1 and the second takes 1 to -2, so both an ordinary hit and the
    // loss itself run without a controller.
    rig.base->HP = 4;
    Arrive("Footman", 3);
    Arrive("Footman", 3);  // the second arrival loses the level, whose panel needs the HUD too
    rig.world.RunSeconds(3);

    EXPECT_EQ(rig.base->HP, -2);
    EXPECT_TRUE(rig.base->Lost());
    EXPECT_EQ(FailedCalls(), 1);
    // The whole error list is compared, so a repeated message or an unrelated error fails the test
    // as well.
    EXPECT_EQ(rig.world.Log().Errors(),
              (std::vector<std::string>{"The scene \"" + rig.world.ActiveScene().Name() +
                                        "\" has no UIController: calls to it are dropped"}));
}

TEST_F(BaseHealthTest, ASecondBaseRemovesItself) {
    engine::SceneObject& second = rig.world.CreateObject("Second Base");
    second.AddComponent<BaseHealth>();
    rig.world.Frame();
    EXPECT_EQ(BaseHealth::instance.Get(), rig.base);
    EXPECT_EQ(rig.world.ActiveScene().Find("Second Base"), nullptr);
}

}  // namespace
}  // namespace game
