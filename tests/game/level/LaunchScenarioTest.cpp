// The game's real launch scene run headless from an empty data folder, in process and as the
// game executable.
#include "engine/anim/Animator.h"
#include "engine/scene/FindObjects.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Text.h"
#include "game/level/LevelLoader.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

class LaunchScenarioTest : public LevelFixture {
protected:
    std::string LevelLabel() { return engine::FindObjectOfType<LevelLoader>()->LvlTxt->GetText(); }
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> events;
        std::ifstream in(world.DataFolder() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto call = nlohmann::json::parse(line);
            std::string event = call["event"];
            if (call.contains("level")) event += " " + std::to_string(call["level"].get<int>());
            events.push_back(event);
        }
        return events;
    }
};

TEST_F(LaunchScenarioTest, AFreshInstallShowsLevelOneThenCrossFadesIntoSceneOne) {
    scenes.LoadSceneNow(0);
    EXPECT_EQ(LevelLabel(), "Level 1");
    world.Frame();
    // The first frame saved 0, the services announced ready, and the transition began.
    EXPECT_EQ(SavedOnDisk(), 0);
    EXPECT_EQ(engine::FindObjectOfType<LevelLoader>()->transition->CurrentStateName(), "CrossFade_Start");
    world.RunSeconds(1.7);
    EXPECT_EQ(ActiveBuildIndex(), 0) << "the level loads once the transition time is over";
    world.RunSeconds(0.2);
    EXPECT_EQ(ActiveBuildIndex(), 1);
    EXPECT_EQ(SavedOnDisk(), 1);

    // The level's own manager starts the services again, which stay quiet outside the launch scene.
    world.RunSeconds(3);
    EXPECT_EQ(ActiveBuildIndex(), 1);
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"initialize", "ready", "level_started 0", "initialize"}));
}

TEST_F(LaunchScenarioTest, ASavedCounterOnTheLaunchSceneIsMovedOnByTwo) {
    SaveCounter(16);
    scenes.LoadSceneNow(0);
    EXPECT_EQ(LevelLabel(), "Level 12");
    world.RunSeconds(2);
    EXPECT_EQ(ActiveBuildIndex(), 2);
    EXPECT_EQ(SavedOnDisk(), 18);
}

TEST_F(LaunchScenarioTest, APlayableSavedCounterLoadsItsSceneAndSavesNothing) {
    SaveCounter(5);
    scenes.LoadSceneNow(0);
    EXPECT_EQ(LevelLabel(), "Level 5");
    world.Engine().Prefs().SetInt("Unsaved", 1);  // a save after the launch scene's first frame would write it
    world.Frame();
    world.Engine().Prefs().SetInt("Unsaved", 2);
    while (ActiveBuildIndex() == 0 && world.GameTime() < 3) world.Frame();
    EXPECT_EQ(ActiveBuildIndex(), 5);
    EXPECT_EQ(engine::SettingsStore(world.DataFolder() / "settings.json").GetInt("Unsaved"), 1);
}

// The counter follows the level opened, in the pass it was in (16 lies in the third pass, whose
// third level is 19), so the level's retry replays it.
TEST_F(LaunchScenarioTest, ARunStartedInALevelStaysInThatLevel) {
    SaveCounter(16);
    scenes.LoadSceneNow(3);
    world.RunSeconds(5);
    EXPECT_EQ(ActiveBuildIndex(), 3);
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"initialize"});
    EXPECT_EQ(SavedOnDisk(), 19);
}

// The executable from an empty data folder: the summary names the scene the run ended in.
struct GameRun {
    std::string scene;
    std::string settings;
};

GameRun RunGame(const std::string& arguments) {
    std::string pattern = (fs::temp_directory_path() / "siegeball-launch-XXXXXX").string();
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    fs::path data = fs::path(pattern) / "data";
    std::string command = std::string("'") + SIEGEBALL_BINARY + "' --headless " + arguments + " --data-dir '" +
                          data.string() + "' 2>/dev/null";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t read; pipe && (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, read);
    if (pipe) {
        EXPECT_EQ(::pclose(pipe), 0) << command;
    }
    GameRun run;
    if (size_t at = out.find("summary "); at != std::string::npos)
        run.scene = nlohmann::json::parse(out.substr(at + 8, out.find('\n', at) - at - 8))["scene"];
    std::ifstream in(data / "settings.json");
    run.settings = nlohmann::json::parse(in, nullptr, false).dump();
    fs::remove_all(pattern);
    return run;
}

TEST(LaunchExecutable, AFirstRunOpensLevelOneAndARunStartedInALevelStaysThere) {
    GameRun first = RunGame("--seconds 3");
    EXPECT_EQ(first.scene, "Level_01");
    EXPECT_EQ(first.settings, R"({"Level":1})");

    GameRun direct = RunGame("--scene Level_03 --seconds 3");
    EXPECT_EQ(direct.scene, "Level_03");
    EXPECT_EQ(direct.settings, R"({"Level":3})");
}

}  // namespace
}  // namespace game
