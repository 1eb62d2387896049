// siegeball-heatmap on records the game wrote: a short bot run recorded with --record becomes
// hm.png and hm2.png whose counts are the run's samples, and bad input stops the tool with the
// file named and nothing written.
#include "app/heatmap/HeatmapCli.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "game/tools/HeatmapGenerator.h"
#include "game/tools/SerializedLevelData.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <unistd.h>

namespace heatmap {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Calls the heatmap tool's entry point inside the test process and judges it by exit code,
// captured output and the PNG files it writes. Every test gets a fresh scratch folder that holds
// both the input records and the tool's data directory. Run adds the options that point the tool
// there, and Image names the pictures to look for afterwards. One test takes its record from a
// real run of the game; where a single point is enough, the record is written directly.
class HeatmapToolTest : public ::testing::Test {
protected:
    struct Result {
        int code;
        std::string out;
        std::string err;
    };

    HeatmapToolTest() {
        // The process id separates test processes running side by side, the counter the fixtures
        // within one process.
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() / ("siegeball-heatmap-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~HeatmapToolTest() override { fs::remove_all(folder); }

    Result Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "siegeball-heatmap");
        for (const char* extra : {"--data-dir", "", "--no-overlay"}) arguments.push_back(extra);
        // Fills the empty slot between the two options: with one record the list is tool name,
        // record, --data-dir, "", --no-overlay, and index 5 - 2 = 3 is the slot.
        arguments[arguments.size() - 2] = (folder / "data").string();
        std::vector<const char*> argv;
        // The pointers refer into arguments, so they are taken only once that vector has stopped
        // growing.
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        std::ostringstream out, err;
        int code = HeatmapCli::Run(static_cast<int>(argv.size()), argv.data(), out, err);
        return {code, out.str(), err.str()};
    }
    fs::path Image(const char* name) const { return folder / "data" / "Miscellaneous" / name; }

    fs::path folder;
};

// The whole path an author takes: the game records a bot's play on the table, the tool counts it.
TEST_F(HeatmapToolTest, ARecordedBotRunBecomesHeatmapsCountingEverySample) {
    const fs::path record = folder / "table.json";
    testing_support::GameRunResult run =
        testing_support::RunGame("--scene TableTest --autoplay --seconds 20 --seed 3 --record " + record.string());
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.summary.value("records", 0), 1);
    const game::SerializedLevelData data = game::SerializedLevelData::Read(record);
    EXPECT_EQ(data.LevelName, "TableTest");
    // The first ball waits on the slingshot before the bot throws it: at most 20 s of samples
    // of one ball, unless an extra ball came.
    ASSERT_GT(data.BallPositions.size(), 200u);
    // With no collisions the later comparison of totals could hold as 0 == 0 and prove nothing.
    ASSERT_FALSE(data.BallCollisions.empty());

    Result made = Run({record.string()});
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_THAT(made.out, HasSubstr("Heatmap generated"));

    // The same counts in a world of our own, from the tool's scene: every sample lies on the table.
    testing_support::TestWorld world;
    world.Engine().Scenes().LoadSceneNow("Heatmap");
    // The scene has to be loaded first: the generator is looked up among its objects and the
    // result is dereferenced at once.
    game::HeatmapGenerator& generator = *engine::FindObjectOfType<game::HeatmapGenerator>();
    generator.Files = {record.string()};
    generator.Generate();
    auto total = [](const game::HeatmapGenerator::Grid& grid) {
        long sum = 0;
        for (const auto& column : grid) sum = std::accumulate(column.begin(), column.end(), sum);
        return sum;
    };
    EXPECT_EQ(total(generator.Samples()), static_cast<long>(data.BallPositions.size()));
    EXPECT_EQ(total(generator.Samples2()), static_cast<long>(data.BallCollisions.size()));
    engine::Texture2D written, written2;
    ASSERT_TRUE(written.LoadImage(Image("hm.png")));
    ASSERT_TRUE(written2.LoadImage(Image("hm2.png")));
    EXPECT_EQ(written.Width(), 41);
    EXPECT_EQ(written.Height(), 69);
    // The tool's file and the generator run here must agree pixel for pixel, which ties the totals
    // checked above to the picture on disk.
    EXPECT_EQ(written.Pixels(), generator.Image()->Pixels());
    EXPECT_EQ(written2.Pixels(), generator.Image2()->Pixels());
}

TEST_F(HeatmapToolTest, BoundsAndGradientsFromTheCommandLine) {
    const fs::path record = folder / "one.json";
    ASSERT_TRUE((game::SerializedLevelData{"Level_01", {{1, 0, 1}}, {}}.Save(record)));
    Result made = Run({record.string(), "--bounds", "-5", "5", "0", "9", "--gradient", "0:#000000,1:#FF8000", "--gradient2",
                       "0:#102030"});
    ASSERT_EQ(made.code, 0) << made.err;
    engine::Texture2D image, image2;
    ASSERT_TRUE(image.LoadImage(Image("hm.png")));
    ASSERT_TRUE(image2.LoadImage(Image("hm2.png")));
    // Bounds are lowest and highest x, then lowest and highest z, both ends included: 5 - (-5) + 1
    // = 11 wide, 9 - 0 + 1 = 10 high.
    EXPECT_EQ(image.Width(), 11);
    EXPECT_EQ(image.Height(), 10);
    // The sample at x 1, z 1 lands on pixel (1 + 5, 1 - 0) = (6, 1). As the only one it is also
    // the highest count and takes the gradient's end colour.
    EXPECT_EQ(image.GetPixel(6, 1), engine::Color::FromHex("#FF8000"));
    EXPECT_EQ(image.GetPixel(0, 0), engine::Color::Black());
    EXPECT_EQ(image2.GetPixel(6, 1), engine::Color::FromHex("#102030"));  // no collision: the zero colour
}

TEST_F(HeatmapToolTest, BadInputIsRefusedAndNothingIsWritten) {
    const fs::path good = folder / "good.json";
    ASSERT_TRUE((game::SerializedLevelData{"Level_01", {{1, 0, 1}}, {}}.Save(good)));
    const fs::path broken = folder / "broken.json";
    std::ofstream(broken) << R"({"LevelName": "Level_01", "BallPositions": [{"x": 1, "y": 0}], "BallCollisions": []})";
    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string message;
    };
    // Code 2 goes with options refused for their own form or range, code 1 with unreadable records
    // and with bounds whose lowest x, 3, lies above the highest, 2. The first case puts a good
    // record ahead of the broken one, so pictures written before all records are read would be
    // noticed.
    const Case cases[] = {
        {{good.string(), broken.string()}, 1, broken.string() + ": BallPositions[0]: the point has no \"z\" (no heatmap written)"},
        {{(folder / "missing.json").string()}, 1, "missing.json"},
        {{good.string(), "--gradient", "0:#000000,0.5"}, 2, "--gradient: '0.5' is not TIME:#RRGGBB"},
        {{good.string(), "--gradient2", "0.5:#000000,0.2:#FFFFFF"}, 2, "must not decrease"},
        {{good.string(), "--bounds", "1", "2", "3"}, 2, "--bounds"},
        {{good.string(), "--bounds", "3", "2", "0", "0"}, 1, "bounds"},
        {{good.string(), "--opacity", "2"}, 2, "--opacity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Result result = Run(c.arguments);
        EXPECT_EQ(result.code, c.code);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        // The cases share one folder, so a picture written by one would also fail those after it.
        EXPECT_FALSE(fs::exists(Image("hm.png")));
        EXPECT_FALSE(fs::exists(Image("hm2.png")));
    }
}

// Run still appends its own options behind --help, and the help must come out with code 0 although
// no record is given.
TEST_F(HeatmapToolTest, HelpNamesEveryOption) {
    Result help = Run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"RECORD", "--data-dir", "--bounds", "--gradient", "--gradient2", "--table", "--no-overlay"})
        EXPECT_THAT(help.out, HasSubstr(option));
}

}  // namespace
}  // namespace heatmap
