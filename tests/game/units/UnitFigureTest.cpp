/*
 * Checks how a unit's model reacts to hits and deaths: it flashes, is thrown or tips over on a
 * pooled corpse, fades, and returns to its soldier unchanged. Most tests note the authored colour
 * or parent first, cause the hit or death, then step through time and compare. The soldier and its
 * model are apart while the corpse is in use, so the model is looked up while the soldier still
 * stands. The last test spawns nothing and compares the prefabs' own parts and ring colours.
 */
#include "game/units/UnitFigure.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/units/BaseHealth.h"
#include "game/units/BossUnit.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyUnit.h"
#include "game/units/UnitCorpse.h"
#include "tests/game/units/BattleRig.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game {
namespace {

using engine::Color;
using engine::Vector3;

// Compares red, green and blue, each strictly within the tolerance. Alpha is left out, so a model
// that is fading but has its own colour still counts as near; tests of the fade read alpha
// themselves.
bool Near(const Color& a, const Color& b, float within = 0.02f) {
    return std::abs(a.r - b.r) < within && std::abs(a.g - b.g) < within && std::abs(a.b - b.b) < within;
}

class UnitFigureTest : public ::testing::Test {
protected:
    // Goes through Visual instead of searching the soldier's children, because the model hangs
    // under a corpse for a while after a death.
    UnitFigure& FigureOf(EnemyUnit& soldier) { return *soldier.Visual->GetSceneObject().GetComponent<UnitFigure>(); }
    // The name may be a path such as "Model/Crown". The part must exist and carry a renderer, as
    // the result is dereferenced straight away.
    static engine::MeshRenderer& Part(UnitFigure& figure, const std::string& name) {
        return *figure.GetTransform().Find(name)->GetSceneObject().GetComponent<engine::MeshRenderer>();
    }
    /// The model's own up, in the world: lying once it is about level.
    static Vector3 Up(const UnitFigure& figure) { return figure.GetTransform().Rotation() * Vector3::Up(); }

    BattleRig rig;
};

TEST_F(UnitFigureTest, ABallKillThrowsTheModelOnACorpseThatIsNoUnitAndGivesItBackAfterItsTime) {
    EnemyUnit& soldier = rig.Soldier("Footman", {0, 0, 0});
    UnitFigure& figure = FigureOf(soldier);
    engine::MeshRenderer& body = Part(figure, "Body");
    const Color authored = body.material.color;
    // Counted before the kill, so that a corpse that counted as a unit would raise the number
    // found afterwards.
    const int units = static_cast<int>(engine::FindObjectsOfType<Unit>().size());
    // The ball starts 3 behind the soldier and flies along +z, which is why the model is later
    // expected at a z above 2 with x still near 0.
    rig.Ball({0, 0.8f, -3}, {0, 0, 20});
    while (rig.world.GameTime() < 2.0 && !soldier.IsDead) rig.world.Frame();
    ASSERT_TRUE(soldier.IsDead);

    EXPECT_EQ(rig.spawner->EnemyPopulation, 0) << "counted out at once, as without a corpse";
    // Asserted, since the next line takes the front of this list.
    ASSERT_EQ(rig.ActiveInPool("UnitCorpse").size(), 1u);
    engine::Transform& corpse = *rig.ActiveInPool("UnitCorpse").front();
    EXPECT_EQ(figure.GetTransform().Parent(), &corpse);
    EXPECT_EQ(corpse.GetSceneObject().GetComponent<Unit>(), nullptr);
    EXPECT_EQ(static_cast<int>(engine::FindObjectsOfType<Unit>().size()), units) << "the corpse is no unit";
    EXPECT_GT(body.material.color.g, authored.g + 0.3f) << "struck: the model flashes";

    rig.world.RunSeconds(0.7);
    const Vector3 landed = figure.GetTransform().Position();
    EXPECT_GT(landed.z, 2.0f) << "thrown along the ball's way";
    EXPECT_NEAR(landed.x, 0.0f, 0.3f);
    EXPECT_LT(std::abs(Up(figure).y), 0.3f) << "lying";
    EXPECT_TRUE(Near(body.material.color, authored)) << "the flash is over";

    rig.world.RunSeconds(0.8);  // 1.5 s: fading
    EXPECT_TRUE(body.material.transparent);
    EXPECT_LT(body.material.color.a, 0.7f);

    // The steps add up to 0.7 + 0.8 + 0.35 = 1.85 s after the death. The window is only 0.2 s
    // wide, so changing either lifetime or an earlier step means working these times out again.
    rig.world.RunSeconds(0.35);  // past the corpse's 1.8 s, before the soldier's pool takes it at 2
    EXPECT_TRUE(rig.ActiveInPool("UnitCorpse").empty());
    EXPECT_TRUE(soldier.GetSceneObject().ActiveSelf());
    // Whatever the corpse changed has to be undone, or the soldier would leave its pool next time
    // displaced or half faded. The colour is compared exactly, because the authored value itself
    // is put back.
    EXPECT_EQ(figure.GetTransform().Parent(), &soldier.GetTransform());
    EXPECT_EQ(figure.GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_FALSE(body.material.transparent);
    EXPECT_EQ(body.material.color, authored);
}

TEST_F(UnitFigureTest, OtherDeathsTipTheModelOverBackwardsWhereItStood) {
    EnemyUnit& soldier = rig.Soldier("ShieldBearer", {3, 0, 0});
    // Half a turn about y makes the soldier face -z, so falling backwards means towards +z. The
    // position and the model's up vector are both expected to go that way.
    soldier.GetTransform().SetRotation(engine::Quaternion::Euler(0, 180, 0));  // facing down the table
    UnitFigure& figure = FigureOf(soldier);
    // Looked up before the death, because the look moves from the shield to the model while the
    // corpse is in use and this path would not find it then.
    engine::Transform& shieldLook = *soldier.GetTransform().Find("Shield/Look");
    soldier.OnDeathByHit();
    rig.world.RunSeconds(0.6);

    const Vector3 at = figure.GetTransform().Position();
    EXPECT_NEAR(at.x, 3.0f, 0.1f);
    EXPECT_GT(at.z, 0.1f) << "a little way back: behind a soldier facing -z";
    EXPECT_LT(at.z, 0.6f);
    EXPECT_LT(std::abs(Up(figure).y), 0.2f);
    EXPECT_GT(Up(figure).z, 0.9f) << "over onto its back";
    EXPECT_EQ(shieldLook.Parent(), &figure.GetTransform()) << "its unbroken shield falls with it";

    // Now 0.6 + 1.3 = 1.9 s after the death, just past the corpse's 1.8 s, when the borrowed
    // shield look has to be back under its own parent.
    rig.world.RunSeconds(1.3);
    EXPECT_EQ(shieldLook.Parent(), soldier.GetTransform().Find("Shield")) << "and goes back on the shield";
}

TEST_F(UnitFigureTest, ASoldierGoingBackToItsPoolTakesItsModelBackFromAnUnfinishedCorpse) {
    EnemyUnit& soldier = rig.Soldier("Kamikaze", {0, 0, 5});
    UnitFigure& figure = FigureOf(soldier);
    soldier.OnDeathByHit();
    // Far short of the corpse's 1.8 s, so the soldier goes back while its model is still away.
    // Without taking it back at that point, the pooled soldier would be handed out with no model.
    rig.world.RunSeconds(0.3);
    ASSERT_TRUE(figure.IsAway());
    soldier.ReturnToPool();
    EXPECT_FALSE(figure.IsAway());
    EXPECT_EQ(figure.GetTransform().Parent(), &soldier.GetTransform());
    EXPECT_TRUE(rig.ActiveInPool("UnitCorpse").empty());

    EnemyUnit& again = rig.Soldier("Kamikaze", {2, 0, 5});
    // Being the same soldier, it also has the same model, so the figure reference taken above
    // still applies.
    ASSERT_EQ(&again, &soldier);
    again.OnDeathByHit();
    EXPECT_TRUE(figure.IsAway()) << "and can fall again";
    EXPECT_EQ(rig.ActiveInPool("UnitCorpse").size(), 1u) << "on the same corpse";
}

TEST_F(UnitFigureTest, AHitFlashesTheModelBrieflyAndThenItStopsUpdating) {
    EnemyUnit& soldier = rig.Soldier("ShieldBearer", {0, 0, 0});
    UnitFigure& figure = FigureOf(soldier);
    engine::MeshRenderer& body = Part(figure, "Body");
    const Color authored = body.material.color;
    // One point of damage leaves the soldier standing. That is asserted next, because a death
    // would send the model off to a corpse and change what is measured here.
    soldier.OnHit(1);
    ASSERT_FALSE(soldier.IsDead);
    // No frame has run since the hit, so the flash colour is set within OnHit itself and the fade
    // starts from there.
    EXPECT_TRUE(Near(body.material.color, figure.FlashColor));
    EXPECT_TRUE(figure.Enabled());
    rig.world.RunSeconds(UnitFigure::FLASH_SECONDS / 2);
    EXPECT_FALSE(Near(body.material.color, authored, 0.05f)) << "still fading back";
    // One and a half flash lengths have now passed. The colour must equal the authored one
    // exactly, not just come close, before the figure stops updating.
    rig.world.RunSeconds(UnitFigure::FLASH_SECONDS);
    EXPECT_EQ(body.material.color, authored);
    EXPECT_FALSE(figure.Enabled()) << "no update once the flash is over";
}

TEST_F(UnitFigureTest, TheBaseFlashesRedThroughItsAnimatorAndABossFadesAfterItFalls) {
    UnitFigure& chest = *rig.base->Visual->GetComponent<UnitFigure>();
    engine::MeshRenderer& lid = Part(chest, "Lid");
    const Color authored = lid.material.color;
    // Done in the order Unit::OnHit uses: the hit points drop first, then the loss is reported, so
    // the reaction sees the new value.
    rig.base->HP -= 1;
    rig.base->OnHPLost();
    rig.world.RunSeconds(0.05);
    EXPECT_GT(lid.material.color.r, authored.r + 0.2f);
    EXPECT_LT(lid.material.color.b, 0.4f) << "towards red, not white";
    rig.world.RunSeconds(0.5);
    EXPECT_TRUE(Near(lid.material.color, authored));

    BossUnit& boss = rig.Boss("MeleeBoss", {0, 0, 10});
    UnitFigure& figure = *boss.Visual->GetSceneObject().GetComponent<UnitFigure>();
    engine::MeshRenderer& crown = Part(figure, "Model/Crown");
    // Damage equal to all its hit points brings the boss to exactly zero, whatever number the
    // prefab gives it.
    boss.OnHit(boss.HP);
    rig.world.RunSeconds(1.0);
    EXPECT_FALSE(crown.material.transparent) << "toppling first";
    // In total 2.6 s after the death. A boss fades later than a soldier, whose model is already
    // transparent after 1.5 s.
    rig.world.RunSeconds(1.6);
    EXPECT_TRUE(crown.material.transparent);
    EXPECT_LT(crown.material.color.a, 0.5f);
}

// Every kind reads by its team's ring under it and by a silhouette of its own.
TEST(UnitFigureLooks, EveryKindHasItsTeamsRingAndPartsOfItsOwn) {
    BattleRig rig;
    struct Kind {
        const char* prefab;
        bool enemy;
    };
    const Kind kinds[] = {{"Footman", true},   {"ShieldBearer", true},    {"Kamikaze", true}, {"EnemyArcher", true},
                          {"MeleeBoss", true}, {"MeleeBossDirect", true}, {"ArcherBoss", true}, {"Archer", false}};
    std::set<std::string> silhouettes;
    std::set<std::string> enemyRings, playerRings;
    for (const Kind& kind : kinds) {
        // The prefab is read without spawning it, so the colours are the authored ones, with no
        // flash or fade applied. Inactive parts are included in the search.
        const engine::SceneObject& prefab = rig.world.Engine().Assets().GetPrefab(kind.prefab);
        const UnitFigure* figure = prefab.GetComponentInChildren<UnitFigure>(true);
        ASSERT_NE(figure, nullptr) << kind.prefab;
        // Joins the name and red value of each part, in hierarchy order. Two kinds clash only if
        // the whole strings match; parts that differ just in green, blue, shape or size count as
        // alike. The insert below reports false for a string already seen.
        std::string parts;
        for (engine::MeshRenderer* part : figure->GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            parts += part->GetSceneObject().Name() + "|" + std::to_string(part->material.color.r) + "|";
        EXPECT_TRUE(silhouettes.insert(parts).second) << kind.prefab << " looks like another kind";
        const engine::Transform* ring = figure->GetTransform().Find("Team Ring");
        ASSERT_NE(ring, nullptr) << kind.prefab;
        const Color color = ring->GetSceneObject().GetComponent<engine::MeshRenderer>()->material.color;
        if (kind.enemy) {
            EXPECT_GT(color.r, color.b + 0.5f) << kind.prefab << ": the enemy's crimson";
            // The three channels are joined as text with six decimals, so seven enemy kinds leave
            // a single entry only if their rings agree to that precision.
            enemyRings.insert(std::to_string(color.r) + std::to_string(color.g) + std::to_string(color.b));
        } else {
            EXPECT_GT(color.b, color.r + 0.5f) << kind.prefab << ": the player's blue";
            playerRings.insert(std::to_string(color.r) + std::to_string(color.g) + std::to_string(color.b));
        }
    }
    EXPECT_EQ(enemyRings.size(), 1u) << "one colour per team";
    EXPECT_EQ(playerRings.size(), 1u);
}

}  // namespace
}  // namespace game
