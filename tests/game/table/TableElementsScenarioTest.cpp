// Every element of every table is reached by the ball in bot play: each table's levels played by
// both bots over a couple of seeds through the game's executable (the runs at once), and the
// union of the runs' per-element counts must cover every element the table registered.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <future>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

// A run ends with its level; long enough for a lost or won level, well inside the game's 900 s.
constexpr int LongestRun = 600;

// Each table, the levels played on it and the elements its layout does not yet lead the ball to
// (the check fails once one of them is reached, so the list is emptied as layouts improve); a new
// table adds its row.
struct TableCase {
    const char* table;
    std::vector<const char*> levels;
    std::set<std::string> notYetReached;
};

void PrintTo(const TableCase& table, std::ostream* out) { *out << table.table; }

class TableElementsScenario : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableElementsScenario, TheBotsReachEveryElementOfTheTable) {
    std::vector<std::pair<std::string, std::future<nlohmann::json>>> runs;
    for (const char* level : GetParam().levels)
        for (const char* bot : {"novice", "expert"})
            for (int seed : {1, 2}) {
                const std::string arguments = std::string("--scene ") + level + " --autoplay=" + bot +
                                              " --stop-at-end --seed " + std::to_string(seed) + " --seconds " +
                                              std::to_string(LongestRun);
                runs.emplace_back(arguments, std::async(std::launch::async, testing_support::RunGameSummary, arguments));
            }

    std::map<std::string, long> reached;  // every element any run registered, with its count over all runs
    for (auto& [arguments, run] : runs) {
        const nlohmann::json summary = run.get();
        ASSERT_TRUE(summary.is_object()) << "no summary from " << arguments;
        ASSERT_TRUE(summary.contains("elements")) << arguments;
        for (const auto& [name, count] : summary["elements"].items()) reached[name] += count.get<long>();
    }
    ASSERT_FALSE(reached.empty()) << "the table registered no element";
    const std::string kit = std::string(GetParam().table) + " Table/";  // the level kit's root object
    std::set<std::string> unreached;
    for (const auto& [name, count] : reached) {
        EXPECT_TRUE(name.starts_with(kit)) << name << " lies outside " << kit;
        if (count == 0) unreached.insert(name);
    }
    auto list = [](const std::set<std::string>& names) {
        std::string text;
        for (const std::string& name : names) text += "\n  " + name;
        return text;
    };
    EXPECT_EQ(unreached, GetParam().notYetReached)
        << GetParam().table << ", never reached in " << runs.size() << " runs:" << list(unreached)
        << "\nexpected never reached:" << list(GetParam().notYetReached);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, TableElementsScenario,
                         ::testing::Values(TableCase{"Meadow", {"Level_01", "Level_02"}, {}},
                                           TableCase{"Canyon", {"Level_03", "Level_04"}, {}},
                                           TableCase{"Frost", {"Level_05"}, {}},
                                           TableCase{"Castle", {"Level_06", "Level_07"}, {}}),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.table); });

}  // namespace
}  // namespace game
