// scripts/balance in its short form: two seeds of two levels, briefly, with the game built for
// the tests, writing its table into a file of the test's own, with the table elements reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the balance script as a child process on a scratch Markdown file and checks what it leaves
// there. The single test seeds the file, runs the script, reads the result into memory and deletes
// the folder before judging the contents. Table lines pass through Cells, which trims and splits
// them. The smallest miss count per level is carried from those rows to the check of the list
// under the table, so the row loop has to come first.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    // The closing bar adds no cell: in "| a | b |" nothing follows the last bar, so the read fails
    // there and two cells come back.
    while (std::getline(in, cell, '|')) {
        cell.erase(0, cell.find_first_not_of(' '));
        // An all-blank cell is already empty here; find_last_not_of then gives npos, npos + 1
        // wraps to 0 and the erase does nothing.
        cell.erase(cell.find_last_not_of(' ') + 1);
        cells.push_back(cell);
    }
    return cells;
}

TEST(BalanceScriptTest, WritesARowPerLevelAndBotBetweenTheMarkersAndKeepsTheRest) {
    const fs::path folder = fs::temp_directory_path() / ("siegeball-balance-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path out = folder / "levels.md";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the script opens the file.
    std::ofstream(out) << "# Levels\n\nBefore.\n\n<!-- balance:begin -->\nold figures\n<!-- balance:end -->\n\nAfter.\n";

    const fs::path script = fs::path(SIEGEBALL_SOURCE_ASSETS).parent_path() / "scripts" / "balance";
    const std::string command = "SIEGEBALL_BIN_DIR='" + fs::path(SIEGEBALL_BINARY).parent_path().string() + "' '" +
                                script.string() + "' 2 Level_01 Level_02 --seconds 15 --jobs 4 --out '" +
                                out.string() + "' >/dev/null 2>&1";
    // system returns a wait status, not an exit code, hence the two macros. The script's output is
    // discarded, so a failure shows the command to run by hand.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // From here on only lines and text are used, so a failed ASSERT below leaves no folder behind.
    fs::remove_all(folder);
    const std::string text = [&] {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }();
    EXPECT_NE(text.find("# Levels\n\nBefore.\n\n<!-- balance:begin -->\n"), std::string::npos) << text;
    EXPECT_NE(text.find("<!-- balance:end -->\n\nAfter.\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("old figures"), std::string::npos) << text;

    std::map<std::string, int> unreachedAtMost;  // by level: the fewest elements a bot's row left unreached
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines)
        if (line.starts_with("|")) rows.push_back(Cells(line));
    ASSERT_EQ(rows.size(), 2u + 4u) << text;  // the header, its rule, a row per level and bot
    const std::vector<std::string> header{"level", "bot", "runs", "win rate", "lost", "median end (s)", "median base HP",
                                          "by ball", "by explosion", "by projectile", "by shockwave", "reached base",
                                          "balls lost", "bumper hits", "targets clicked", "teleports", "tunnel runs",
                                          "volleys", "towers raised", "elements reached"};
    EXPECT_EQ(rows[0], header);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Level_01", "novice"}, {"Level_01", "expert"}, {"Level_02", "novice"}, {"Level_02", "expert"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::vector<std::string>& row = rows[i + 2];
        SCOPED_TRACE(text);
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[0], expected[i].first);
        EXPECT_EQ(row[1], expected[i].second);
        EXPECT_EQ(row[2], "2");
        EXPECT_EQ(row[3], "0 %") << "no level is won in 15 seconds";
        EXPECT_EQ(row[5], "-") << "nor lost";
        EXPECT_EQ(row[6], "15") << "the base is untouched so early";
        // Cells 7 to 18, "by ball" to "towers raised", must hold a decimal point; the last cell is
        // a fraction, parsed below.
        for (size_t cell = 7; cell + 1 < row.size(); ++cell) EXPECT_NE(row[cell].find('.'), std::string::npos) << header[cell];
        int reached = -1, elements = -1;
        ASSERT_EQ(std::sscanf(row.back().c_str(), "%d/%d", &reached, &elements), 2) << row.back();
        EXPECT_GT(elements, 10) << "the meadow's bumpers, targets, teleports, tunnel ends and props";
        EXPECT_GE(reached, 0);
        EXPECT_LE(reached, elements);
        // Keeps the smaller miss count of the level's two rows. The right side is evaluated before
        // the left inserts the key, so count is 0 on a level's first row and elements is the start
        // value. With 40 elements, 12 reached gives 28, then 30 reached lowers it to 10.
        unreachedAtMost[row[0]] = std::min(unreachedAtMost.count(row[0]) ? unreachedAtMost[row[0]] : elements,
                                           elements - reached);
    }

    // Under the table, each level's elements that neither bot reached, by name: no more than
    // either bot's row leaves unreached, and a level whose runs reached everything is not listed.
    const auto heading = std::find(lines.begin(), lines.end(), "Table elements that no run of the level reached:");
    ASSERT_NE(heading, lines.end()) << text;
    for (const auto& [level, most] : unreachedAtMost) {
        const std::string prefix = "- " + level + ": ";
        const auto listed = std::find_if(heading, lines.end(), [&](const std::string& line) { return line.starts_with(prefix); });
        if (most == 0) {
            EXPECT_EQ(listed, lines.end()) << level;
            continue;
        }
        if (listed == lines.end()) continue;  // the other bot reached what this one missed
        const std::string names = listed->substr(prefix.size());
        EXPECT_TRUE(names.starts_with("Meadow Table/")) << names;
        // Two commas mean three names. What both bots missed cannot outnumber what the better one
        // missed.
        EXPECT_LE(static_cast<int>(std::count(names.begin(), names.end(), ',')) + 1, most) << names;
    }
}

}  // namespace
