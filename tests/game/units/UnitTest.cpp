#include "game/units/Unit.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Writes down its reactions in order, with the hit points each one saw.
class RecordingUnit : public Unit {
public:
    std::string calls;
    void OnHPLost() override { calls += "lost(" + std::to_string(HP) + ")"; }
    void OnZeroHP() override { calls += "zero(" + std::to_string(HP) + ")"; }
};

struct HitCase {
    int32_t hp;
    std::vector<int32_t> hits;
    int32_t hpAfter;
    const char* calls;
};

class UnitHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(UnitHitTest, EachHitCostsItsDamageThenReportsTheLossAndAnyZero) {
    RecordingUnit unit;
    unit.HP = GetParam().hp;
    for (int32_t dmg : GetParam().hits) unit.OnHit(dmg);
    EXPECT_EQ(unit.HP, GetParam().hpAfter);
    EXPECT_EQ(unit.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Hits, UnitHitTest,
                         ::testing::Values(HitCase{1, {0}, 1, "lost(1)"},                  // no damage: no zero
                                           HitCase{1, {1}, 0, "lost(0)zero(0)"},           // exactly zero
                                           HitCase{2, {3, 1}, -2, "lost(-1)zero(-1)lost(-2)zero(-2)"}));  // no guard

}  // namespace
}  // namespace game
