/*
 * Loads small broken level scenes and checks that each is refused with an AssetError whose text
 * names the file, the object and the fault. Most cases go through ErrorOf, which builds a scene
 * with the SceneLoader in the fixture's world and turns the exception into a string that can be
 * compared. The formation and configuration tests build worlds of their own, because they need
 * other asset folders. The last test starts the game executable on the fixture folder and judges
 * it by its exit code and output.
 */
#include "game/level/LevelContentCheck.h"

#include "engine/assets/SceneLoader.h"
#include "engine/reflect/AssetError.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace game {
namespace {

using ::testing::HasSubstr;

// The macro has to expand to a string literal, since it is joined to the suffix by literal
// concatenation.
const std::string Fixture = SIEGEBALL_TEST_FIXTURES "/levelcheck";

// One world serves all the ErrorOf calls of a test, so the scenes of the table are loaded one
// after another into the same engine.
class LevelContentCheckTest : public ::testing::Test {
protected:
    /// Builds the fixture's scene `name` (it does not run); the loader's error, or "" if none.
    std::string ErrorOf(const std::string& name) {
        // AssetError alone is turned into text. Another kind of exception leaves the function and
        // fails the test, so it cannot pass for a refusal.
        try {
            engine::SceneLoader(world.Engine().Assets(), world.Types())
                .LoadScene("scenes/" + name + ".scene.json", name, -1);
        } catch (const engine::AssetError& error) {
            return error.what();
        }
        // Reached when the scene was built without an error, which is why the passing test
        // compares with an empty string.
        return "";
    }

    testing_support::TestWorld world{testing_support::TestWorldOptions{.assets = Fixture}};
};

TEST_F(LevelContentCheckTest, ALevelIsRefusedWhenItLacksWhatItsWavesOrItsBossNeedOrItsWavesRunBackwardsOrMisstateThemselves) {
    struct Case {
        const char* scene;
        std::string error;  // after the file's name
    };
    // The messages pin the details too: "4 archers" but "1 trooper", and the index path of the
    // object at fault. In WavesBackwards the second wave starts at 5s after one at 10s. In
    // StaleWaveName the name says t1 at 15s while the fields give sb4 at 20s.
    const Case cases[] = {
        {"NoArchersPath",
         "objects[1].children[1]: wave \"Wave_1 |  a4 | 40s\" asks for 4 archers but the level has no archers' path "
         "(a UnitsPath with ArchersPath under the UnitsPathContainer)"},
        {"InactiveArchersPath",
         "objects[2]: wave \"Wave_0 |  a2 | 0s\" asks for 2 archers but the level has no archers' path (a UnitsPath "
         "with ArchersPath under the UnitsPathContainer)"},
        {"NoMarchingPath",
         "objects[1].children[0]: wave \"Wave_0 |  t1 a2 | 0s\" asks for 1 trooper but the level has no marching path "
         "(a UnitsPath without ArchersPath under the UnitsPathContainer)"},
        {"ArcherBossWithoutSpots",
         "objects[1]: the level's boss \"SpotlessArcherBoss\" is an archer boss without shooting spots (ShootSpots)"},
        {"WavesBackwards",
         "objects[4].children[1]: wave \"Wave_1 |  t1 | 5s\" starts at 5s, before the wave \"Wave_0 |  t2 | 10s\" "
         "ahead of it at 10s"},
        {"NoSpawnManager", "objects[1]: the level has waves but no EnemySpawnManager to place their enemies"},
        {"NoSpawnPoints",
         "objects[2]: the level has no spawn points (the active children of a SpawnPointContainer, or "
         "NpcSpawnPoints) and path \"March\" has none of its own"},
        {"OnePointPath",
         "objects[0].children[0]: path \"March\" has 1 waypoint; a path needs at least two (its active children)"},
        {"StaleWaveName",
         "objects[4].children[1]: wave \"Wave_1 |  t1 | 15s\" is named for other content than its fields give: "
         "\"Wave_1 |  sb4 | 20s\""},
    };
    // The whole message is compared, file path included, so a change of wording in the check has
    // to be made here as well. EXPECT lets the remaining cases run after one fails.
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.scene), Fixture + "/scenes/" + c.scene + ".scene.json: " + c.error);
}

TEST(LevelContentCheckFormationTest, AWaveIsRefusedWhenItsSquareFormationHasNoSoldierTemplate) {
    const std::string fixture = SIEGEBALL_TEST_FIXTURES "/levelformation";
    testing_support::TestWorld world{testing_support::TestWorldOptions{.assets = fixture}};
    try {
        engine::SceneLoader(world.Engine().Assets(), world.Types())
            .LoadScene("scenes/UnitlessFormation.scene.json", "UnitlessFormation", -1);
        // Reached when LoadScene returns normally. FAIL records the failure and leaves the test,
        // so a level that loads cannot pass by skipping the catch block.
        FAIL() << "the level must be refused";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(std::string(error.what()),
                  fixture + "/scenes/UnitlessFormation.scene.json: objects[4].children[1]: wave \"Wave_1 |  sb4 | "
                            "20s\" takes the formation SquareFormation_Enemy_Prefab (\"UnitlessSquare\"), which has no "
                            "UnitPrefab");
    }
}

TEST(LevelContentCheckConfigurationTest, ALevelIsRefusedWhenTheGameHasNoConfiguration) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    // Clearing the folder first removes what an earlier process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("siegeball-noconfig-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // Just the scenes and prefabs are copied, so the new root has no _Configuration folder. The
    // same scene passes with the full fixture in WavesWithPathsOfTheirOwnOrOnTheLevelManagerPass,
    // which ties the refusal to what was left out.
    fs::copy(Fixture + "/scenes", root / "scenes", fs::copy_options::recursive);
    fs::copy(Fixture + "/prefabs", root / "prefabs", fs::copy_options::recursive);
    std::string error;
    {
        // The inner block ends the world's life before its asset folder is deleted; the error text
        // is declared outside so that it outlives the world.
        testing_support::TestWorld world{testing_support::TestWorldOptions{.assets = root}};
        try {
            engine::SceneLoader(world.Engine().Assets(), world.Types())
                .LoadScene("scenes/PathsOfTheirOwn.scene.json", "PathsOfTheirOwn", -1);
        } catch (const engine::AssetError& refused) {
            error = refused.what();
        }
    }
    fs::remove_all(root);
    EXPECT_THAT(error, HasSubstr("PathsOfTheirOwn.scene.json: objects[2]: the game has no GameplayConfiguration "
                                 "asset under _Configuration"));
}

TEST_F(LevelContentCheckTest, WavesWithPathsOfTheirOwnOrOnTheLevelManagerPass) {
    EXPECT_EQ(ErrorOf("PathsOfTheirOwn"), "");
}

TEST(LevelContentCheckGameTest, TheGameRefusesToStartAWaveOfArchersWithNowhereToMarch) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("siegeball-levelcheck-" + std::to_string(::getpid()));
    // The quotes keep paths with spaces whole for the shell. Joining stderr to stdout lets the
    // pipe catch the message whichever stream it is written to.
    const std::string command = std::string("'") + SIEGEBALL_BINARY + "' --headless --frames 5 --data-dir '" +
                                data.string() + "' --assets '" + Fixture + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    // The output is read to its end before pclose, so the game cannot block on a full pipe while
    // the test waits for it to exit.
    for (size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(data);

    // pclose returns a wait status, not the exit code, so it has to be unpacked: first that the
    // process exited by itself, then with which code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_THAT(output, HasSubstr(Fixture + "/scenes/NoArchersPath.scene.json: objects[1].children[1]: wave \"Wave_1 "
                                            "|  a4 | 40s\" asks for 4 archers but the level has no archers' path"));
    // A refused level must stop the game before it prints a run summary.
    EXPECT_THAT(output, ::testing::Not(HasSubstr("summary")));
}

}  // namespace
}  // namespace game
