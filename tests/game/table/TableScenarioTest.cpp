// The first level played by the autoplay bot through the game's executable, headless, for a minute.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace game {
namespace {

// Runs the game and returns the JSON of its "summary" line (null if there is none).
nlohmann::json RunSummary(const std::string& arguments) {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("siegeball-table-scenario-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::string command = std::string(SIEGEBALL_BINARY) + " --headless --data-dir " + data.string() + " " + arguments +
                          " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    nlohmann::json summary;
    std::array<char, 1 << 16> line{};
    while (pipe && std::fgets(line.data(), static_cast<int>(line.size()), pipe.get())) {
        std::string text(line.data());
        if (text.starts_with("summary ")) summary = nlohmann::json::parse(text.substr(8));
    }
    std::filesystem::remove_all(data);
    return summary;
}

long Count(const nlohmann::json& summary, const char* key) { return summary.value(key, 0L); }

TEST(TableScenario, BotThrowsFlipsLosesAndGetsNewBallsForAMinuteOfTheFirstLevelWithoutErrors) {
    nlohmann::json summary = RunSummary("--scene Level_01 --autoplay --seconds 60 --seed 1");
    ASSERT_TRUE(summary.is_object()) << "no summary line";
    SCOPED_TRACE(summary.dump());
    EXPECT_GT(Count(summary, "thrown"), 1);
    EXPECT_GT(Count(summary, "flips"), 0);
    EXPECT_GT(Count(summary, "lost"), 0);
    EXPECT_GT(Count(summary, "newBalls"), 1);  // lost balls were replaced
    EXPECT_GT(Count(summary, "bumperHits"), 0);
    EXPECT_EQ(Count(summary, "errors"), 0);
}

}  // namespace
}  // namespace game
