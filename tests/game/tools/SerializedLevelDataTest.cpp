// Level records: what the recorder writes reads back exactly, and every way a file can fail to
// be a record is refused with the file and the JSON path.
#include "engine/reflect/AssetError.h"
#include "game/tools/SerializedLevelData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Vector3;
using ::testing::HasSubstr;

TEST(SerializedLevelData, ASavedRecordReadsBackExactly) {
    // The quotes in the name have to be escaped in JSON. Values such as 1e-7 and -19.999998 come
    // back equal only when enough digits are written; a float can need nine.
    SerializedLevelData record{"Level_\"01\"", {{0.1f, -0.0f, 1e-7f}, {-19.999998f, 0.5f, 62}}, {{3.25f, 1, -6}}};
    // The process id keeps test processes running at the same time from using one another's file.
    const fs::path file = fs::temp_directory_path() / ("siegeball-record-" + std::to_string(::getpid()) + ".json");
    ASSERT_TRUE(record.Save(file));
    SerializedLevelData read = SerializedLevelData::Read(file);
    // The record is in memory by now, so the file can go before the comparisons.
    fs::remove(file);
    EXPECT_EQ(read.LevelName, record.LevelName);
    EXPECT_EQ(read.BallPositions, record.BallPositions);
    EXPECT_EQ(read.BallCollisions, record.BallCollisions);
}

TEST(SerializedLevelData, WhatIsNotARecordIsRefusedWithItsPlace) {
    // The JSON path names the innermost place the reader can point to. A missing key is reported
    // at the object that lacks it, so a point without z gives "BallPositions[0]" and a missing
    // top-level key an empty path. A wrong value or an unknown key is reported at its own path.
    struct Case {
        const char* text;
        const char* path;
        const char* message;
    };
    // The cases run from the wrong kind of document through missing and mistyped members to
    // surplus and repeated keys. 1e300 is a valid JSON number but far above the largest float,
    // about 3.4e38. Text that breaks off has no path, so its message gives the line.
    const Case cases[] = {
        {"[1, 2]", "", "expected an object"},
        {R"({"LevelName": "L", "BallPositions": []})", "", "no \"BallCollisions\""},
        {R"({"LevelName": "L", "BallCollisions": []})", "", "no \"BallPositions\""},
        {R"({"BallPositions": [], "BallCollisions": []})", "", "no \"LevelName\""},
        {R"({"LevelName": 1, "BallPositions": [], "BallCollisions": []})", "LevelName", "expected a string"},
        {R"({"LevelName": "L", "BallPositions": {}, "BallCollisions": []})", "BallPositions", "expected a list"},
        {R"({"LevelName": "L", "BallPositions": [{"x": 1, "y": 2}], "BallCollisions": []})", "BallPositions[0]", "no \"z\""},
        {R"({"LevelName": "L", "BallPositions": [], "BallCollisions": [{"x": 1, "y": 2, "z": "3"}]})", "BallCollisions[0].z", "expected a number"},
        {R"({"LevelName": "L", "BallPositions": [{"x": 1, "y": 2, "z": 3, "w": 4}], "BallCollisions": []})", "BallPositions[0].w", "unknown key"},
        {R"({"LevelName": "L", "BallPositions": [[1, 2, 3]], "BallCollisions": []})", "BallPositions[0]", "expected a point"},
        {R"({"LevelName": "L", "BallPositions": [{"x": 1e300, "y": 0, "z": 0}], "BallCollisions": []})", "BallPositions[0].x", "float"},
        {R"({"LevelName": "L", "LevelName": "M", "BallPositions": [], "BallCollisions": []})", "LevelName", "duplicate"},
        {R"({"LevelName": "L", "BallPositions": [], "BallCollisions": [], "Extra": 0})", "Extra", "unknown key"},
        {R"({"LevelName": "L", "BallPositions": [)", "", "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // Parse works on the text; the file name is passed along to appear in the error.
            SerializedLevelData::Parse(c.text, "runs/broken.json");
            // Unlike FAIL this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(error.File(), "runs/broken.json");
            // File and path must match exactly, the message just in part, so its wording can grow
            // around the expected words.
            EXPECT_EQ(error.JsonPath(), c.path);
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(SerializedLevelData, OnlyARegularFileIsRead) {
    // A path that does not exist, a directory, and a device that can be opened but has no end, on
    // which a plain read to the end would not return.
    for (const char* file : {"/nonexistent/record.json", "/tmp", "/dev/zero"}) {
        SCOPED_TRACE(file);
        try {
            SerializedLevelData::Read(file);
            ADD_FAILURE() << "read";
        } catch (const engine::AssetError& error) {
            // The error carries the path as it was passed in.
            EXPECT_EQ(error.File(), file);
        }
    }
}

}  // namespace
}  // namespace game
