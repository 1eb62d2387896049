// The heatmap generator on small hand-made records: binning with halves to even and inclusive
// bounds, the count grids, the images' colours and marker, what is written and shown, and the
// refusal of a broken record before anything is written.
#include "engine/reflect/AssetError.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "game/tools/HeatmapGenerator.h"
#include "game/tools/SerializedLevelData.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vector2Int;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Black at 0 to white at 1: a pixel's grey is the gradient's time.
const engine::Gradient Greys({{0, Color::Black()}, {1, Color::White()}}, {});

// A test sets the bounds, adds records as real files and calls Generate, then reads the grids and
// images back from the generator. With the grey gradients a pixel shows its cell's count divided
// by the largest count.
class HeatmapGeneratorTest : public ::testing::Test {
protected:
    HeatmapGeneratorTest() : generator(*world.CreateObject("Heatmap").AddComponent<HeatmapGenerator>()) {
        generator.Gradient = Greys;
        generator.Gradient2 = Greys;
    }

    // A record file in the data folder, named in the generator's Files by its relative path.
    void AddRecord(const std::vector<Vector3>& positions, const std::vector<Vector3>& collisions = {}) {
        // Numbered by the length of Files, so the records of one run get different names.
        std::string name = "record-" + std::to_string(generator.Files.size()) + ".json";
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // argument. A failed save leaves this helper before the name is added, but the calling
        // test goes on.
        ASSERT_TRUE((SerializedLevelData{"Level_01", positions, collisions}.Save(world.DataFolder() / name)));
        generator.Files.push_back(name);
    }
    // Both ends belong to the grid, so it has maxX - minX + 1 columns and maxY - minY + 1 rows.
    // The Y bounds apply to the points' z.
    void SetBounds(int minX, int maxX, int minY, int maxY) {
        generator.minX = minX;
        generator.maxX = maxX;
        generator.minY = minY;
        generator.maxY = maxY;
    }
    fs::path Image(const char* name) const { return world.DataFolder() / "Miscellaneous" / name; }
    // Counts the lines that match the text exactly; each comparison adds 0 or 1.
    int GeneratedLines() {
        int count = 0;
        for (const auto& line : world.Log().Lines()) count += line.text == "Heatmap generated";
        return count;
    }
    // One channel is enough because the three are equal in a grey. The red marker would read as 1
    // here, so its pixel is compared as a full colour instead.
    static float Grey(const engine::Texture2D& image, int x, int y) { return image.GetPixel(x, y).r; }

    // Declared before the generator, which the constructor takes from an object in this world.
    testing_support::TestWorld world;
    HeatmapGenerator& generator;
};

TEST_F(HeatmapGeneratorTest, RoundsHalvesToEvenIgnoresHeightAndDropsCellsOutsideTheBounds) {
    SetBounds(-3, 3, -3, 3);
    // 0.4 and -0.4 round to 0 and 0.6 rounds to 1, which gives the cells (0, 0) and (1, 0). The
    // height of 5 plays no part.
    AddRecord({{0.4f, 5, 0.4f}, {0.6f, 5, -0.4f}});
    // 2.5 goes down to 2 and 3.5 up to 4, the even neighbour in both cases, and 4 lies beyond the
    // bound of 3.
    AddRecord({{2.5f, 0, 3.5f}});
    generator.Generate();
    // The raw points keep the one that falls outside; dropping happens on the way to the rounded
    // list.
    EXPECT_EQ(generator.GetData().size(), 3u);
    EXPECT_THAT(generator.GetDataRounded(), ElementsAre(Vector2Int(0, 0), Vector2Int(1, 0)));  // (2, 4) dropped
    // The grid is indexed by cell minus lower bound, x first: the cell (0, 0) is at [0 + 3][0 + 3]
    // and (1, 0) at [4][3].
    EXPECT_EQ(generator.Samples()[3][3], 1);
    EXPECT_EQ(generator.Samples()[4][3], 1);
    EXPECT_EQ(generator.MaxSample(), 1);
}

TEST_F(HeatmapGeneratorTest, BoundsAreInclusiveAtBothEnds) {
    struct Case {
        Vector3 point;
        bool kept;
    };
    // Halves round to the even neighbour: 2.5 stays on maxX, where rounding away would drop it.
    const Case cases[] = {
        {{2, 0, 0}, true},         {{0, 0, 2}, true},       {{-2, 0, -2}, true},     {{2.5f, 0, 2.5f}, true},
        {{-2.5f, 0, -2.5f}, true}, {{2.6f, 0, 0}, false},   {{0, 0, 2.51f}, false},  {{3, 0, 0}, false},
        {{0, 0, -3}, false},       {{-2.6f, 0, 0}, false},  {{1.5f, 0, -1.5f}, true}, {{0, 0, 3.5f}, false},
    };
    // What counts is the rounded cell, not the point: 2.5 lies beyond 2 but lands on it and is
    // kept, while 2.51 becomes 3 and is dropped. The same holds on the negative side for -2.5 and
    // -2.6.
    SetBounds(-2, 2, -2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point);
        // With the list empty the next record takes the same file name again and overwrites the
        // last one, so each case is read alone.
        generator.Files.clear();
        AddRecord({c.point});
        generator.Generate();
        EXPECT_EQ(generator.GetDataRounded().size(), c.kept ? 1u : 0u);
        EXPECT_EQ(generator.MaxSample(), c.kept ? 1 : 0);
    }
}

TEST_F(HeatmapGeneratorTest, ImagesAreCellsColouredAtCountOverTheLargestCountWithTheMarkerAtTheCentre) {
    // 65 cells a side, one pixel for each, so a cell's pixel is its coordinates plus 32.
    SetBounds(-32, 32, -32, 32);
    std::vector<Vector3> positions(10, Vector3{-32, 0, -32});  // the bottom-left cell, 10 times
    // Pixel (4 + 32, -7 + 32) = (36, 25), with half the count of the busiest cell.
    positions.insert(positions.end(), 5, Vector3{4, 0, -7});
    // The collisions land in two corners: (64, 64) twice and (0, 64) once.
    AddRecord(positions, {{32, 0, 32}, {32, 0, 32}, {-32, 0, 32}});
    generator.Generate();
    const engine::Texture2D& image = *generator.Image();
    ASSERT_EQ(image.Width(), 65);
    ASSERT_EQ(image.Height(), 65);
    EXPECT_FLOAT_EQ(Grey(image, 0, 0), 1);
    // The tolerance is one step of an 8-bit channel, as a half has no exact value there.
    EXPECT_NEAR(Grey(image, 36, 25), 0.5f, 1 / 255.0f);  // 5 of 10
    EXPECT_EQ(Grey(image, 1, 0), 0);
    EXPECT_EQ(image.GetPixel(32, 32), Color::Red());  // the cell (0, 0), which no point reached

    // The collisions have a largest count of their own: 2 is white there, 1 half grey.
    const engine::Texture2D& collisions = *generator.Image2();
    EXPECT_EQ(generator.MaxSample2(), 2);
    EXPECT_FLOAT_EQ(Grey(collisions, 64, 64), 1);
    EXPECT_NEAR(Grey(collisions, 0, 64), 0.5f, 1 / 255.0f);
    EXPECT_EQ(collisions.GetPixel(32, 32), Color::Red());
}

TEST_F(HeatmapGeneratorTest, AnEmptyGridIsTheGradientsZeroColourAndASmallImageHasNoMarker) {
    // 41 columns do include x = 32, but the rows end at y = 20, so the marker has no place.
    SetBounds(0, 40, 0, 20);  // 21 rows: no pixel (32, 32)
    generator.Gradient = engine::Gradient({{0, Color(0.2f, 0.4f, 0.6f)}, {1, Color::White()}}, {});
    // The single point is out of bounds, so the largest count is 0. The images must still come
    // out, with the gradient's colour at 0 throughout.
    AddRecord({{100, 0, 100}});
    generator.Generate();
    const engine::Texture2D& image = *generator.Image();
    EXPECT_EQ(image.Width(), 41);
    EXPECT_EQ(image.Height(), 21);
    // ASSERT stops at the first wrong pixel, where EXPECT could report as many as 861.
    for (int x = 0; x < image.Width(); ++x)
        for (int y = 0; y < image.Height(); ++y) ASSERT_NEAR(image.GetPixel(x, y).b, 0.6f, 1 / 255.0f) << x << ", " << y;
    EXPECT_EQ(generator.MaxSample(), 0);
}

TEST_F(HeatmapGeneratorTest, WritesBothImagesShowsThemAndThenSaysSo) {
    auto& sprite = *world.CreateObject("Sprite").AddComponent<engine::SpriteRenderer>();
    auto& positions = *world.CreateObject("Positions").AddComponent<engine::MeshRenderer>();
    auto& collisions = *world.CreateObject("Collisions").AddComponent<engine::MeshRenderer>();
    generator.Renderer = &sprite;
    generator.mat = &positions;
    generator.mat2 = &collisions;
    AddRecord({{0, 0, 0}}, {{1, 0, 1}});
    // The folder must not be there yet, which makes the run below show that the generator creates
    // it.
    ASSERT_FALSE(fs::exists(world.DataFolder() / "Miscellaneous"));
    generator.Generate();
    EXPECT_EQ(sprite.Sprite.Get(), generator.Image());
    EXPECT_EQ(positions.material.texture.Get(), generator.Image());
    EXPECT_EQ(collisions.material.texture.Get(), generator.Image2());
    // PNG is lossless, so the files can be compared with the images in memory pixel for pixel.
    engine::Texture2D written, written2;
    ASSERT_TRUE(written.LoadImage(Image("hm.png")));
    ASSERT_TRUE(written2.LoadImage(Image("hm2.png")));
    EXPECT_EQ(written.Pixels(), generator.Image()->Pixels());
    EXPECT_EQ(written2.Pixels(), generator.Image2()->Pixels());
    EXPECT_EQ(GeneratedLines(), 1);

    // A second run starts afresh.
    generator.Generate();
    // The same record is read again. Points or counts left from the first run would make these 2.
    EXPECT_EQ(generator.GetData().size(), 1u);
    EXPECT_EQ(generator.MaxSample(), 1);
}

TEST_F(HeatmapGeneratorTest, ABrokenRecordStopsTheRunBeforeAnythingIsWrittenOrChanged) {
    AddRecord({{0, 0, 0}});
    // A good run first, so that there are an image, a file and a log line which the failing run
    // could spoil.
    generator.Generate();
    const auto before = generator.Image()->Pixels();
    const auto writtenAt = fs::last_write_time(Image("hm.png"));
    // A sound record with two points goes in ahead of the broken one. Had the generator stored
    // points as it read them, GetData would hold more than the first run's one.
    AddRecord({{5, 0, 5}, {5, 0, 5}});
    std::ofstream(world.DataFolder() / "broken.json") << R"({"LevelName": "Level_01", "BallPositions": []})";
    generator.Files.push_back("broken.json");
    try {
        generator.Generate();
        // Reached when no error was thrown; FAIL then ends the test.
        FAIL() << "a record without its collisions was read";
    } catch (const engine::AssetError& error) {
        EXPECT_THAT(error.File(), HasSubstr("broken.json"));
        EXPECT_THAT(error.Message(), HasSubstr("BallCollisions"));
    }
    EXPECT_EQ(generator.Image()->Pixels(), before);
    EXPECT_EQ(generator.GetData().size(), 1u);
    // The time stamp would also betray a rewrite with identical pixels, which comparing contents
    // could not.
    EXPECT_EQ(fs::last_write_time(Image("hm.png")), writtenAt);
    EXPECT_EQ(GeneratedLines(), 1);  // the first run's only
}

TEST_F(HeatmapGeneratorTest, BoundsWithoutACellAreRefused) {
    // From 5 to 4 there are 4 - 5 + 1 = 0 columns, although y still has one row.
    SetBounds(5, 4, 0, 0);
    EXPECT_THROW(generator.Generate(), std::runtime_error);
    EXPECT_FALSE(fs::exists(Image("hm.png")));
}

}  // namespace
}  // namespace game
