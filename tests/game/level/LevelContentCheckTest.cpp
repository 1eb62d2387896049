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

const std::string Fixture = SIEGEBALL_TEST_FIXTURES "/levelcheck";

class LevelContentCheckTest : public ::testing::Test {
protected:
    /// Builds the fixture's scene `name` (it does not run); the loader's error, or "" if none.
    std::string ErrorOf(const std::string& name) {
        try {
            engine::SceneLoader(world.Engine().Assets(), world.Types())
                .LoadScene("scenes/" + name + ".scene.json", name, -1);
        } catch (const engine::AssetError& error) {
            return error.what();
        }
        return "";
    }

    testing_support::TestWorld world{testing_support::TestWorldOptions{.assets = Fixture}};
};

TEST_F(LevelContentCheckTest, ALevelIsRefusedWhenAWaveHasNoPathToMarchOnOrItsArcherBossNoSpot) {
    struct Case {
        const char* scene;
        std::string error;  // after the file's name
    };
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.scene), Fixture + "/scenes/" + c.scene + ".scene.json: " + c.error);
}

TEST_F(LevelContentCheckTest, WavesWithPathsOfTheirOwnOrOnTheLevelManagerPass) {
    EXPECT_EQ(ErrorOf("PathsOfTheirOwn"), "");
}

TEST(LevelContentCheckGameTest, TheGameRefusesToStartAWaveOfArchersWithNowhereToMarch) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("siegeball-levelcheck-" + std::to_string(::getpid()));
    const std::string command = std::string("'") + SIEGEBALL_BINARY + "' --headless --frames 5 --data-dir '" +
                                data.string() + "' --assets '" + Fixture + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    for (size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(data);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_THAT(output, HasSubstr(Fixture + "/scenes/NoArchersPath.scene.json: objects[1].children[1]: wave \"Wave_1 "
                                            "|  a4 | 40s\" asks for 4 archers but the level has no archers' path"));
    EXPECT_THAT(output, ::testing::Not(HasSubstr("summary")));
}

}  // namespace
}  // namespace game
