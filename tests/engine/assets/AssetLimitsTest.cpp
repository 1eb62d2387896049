// Broken asset files are refused with the file and the place of the fault, never a crash, a
// hang or an allocation without bound (limits: docs/reliability.md).
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/reflect/AssetError.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;
namespace fs = std::filesystem;

const std::string Fixture = SIEGEBALL_TEST_FIXTURES "/limits";

// Turns a load into its error text so that tests can compare strings. Only AssetError is caught;
// any other exception escapes and fails the test. "(no error)" matches none of the expected
// messages, so a load that wrongly succeeds is noticed.
std::string ErrorOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const AssetError& error) {
        return error.what();
    }
    return "(no error)";
}

// Loads with a new SceneLoader on the world's own asset database; -1 is the index of a scene
// outside the build list.
std::string SceneErrorOf(TestWorld& world, const std::string& path) {
    AssetDatabase& assets = world.Engine().Assets();
    return ErrorOf([&] { SceneLoader(assets, world.Types()).LoadScene(path, "Scene", -1); });
}

TEST(AssetLimits, BrokenScenesNameTheFileAndThePlace) {
    TestWorld world{TestWorldOptions{.assets = Fixture, .registerGame = false}};
    struct Case {
        const char* scene;
        std::string where, message;
    };
    // "BeyondDouble" and "BeyondFloat" fail at different stages: 1e400 fits no double and is
    // quoted as written, while 1e39 is a valid double above the largest float, about 3.4e38. In
    // "EscapingClip" the first ".." only undoes "audio"; the next ones climb out of the folder.
    const Case cases[] = {
        {"DuplicateKey", "objects[0].components[0].Size", "duplicate key 'Size'"},
        {"BeyondDouble", "objects[0].transform.position[1]", "the number '1e400' is out of range"},
        {"BeyondFloat", "objects[0].components[0].Size[0]", "the number 1e+39 is out of range"},
        {"Syntax", "", "invalid JSON at line 3, column 34: syntax error while parsing object - unexpected string literal"},
        {"ZeroScale", "objects[1]", "NavMeshWalkable on 'Floor': the object's scale [0, 0, 0] is zero or not finite"},
        {"NegativeSize", "objects[0]", "NavMeshWalkable on 'Floor': Size [-5, 0, 10] needs a positive width"},
        {"HugeArea", "objects[0]", "NavMeshWalkable on 'Floor': it reaches [-50000, 0, -5] in the world, beyond the limit of 500 units"},
        {"FlatObstacle", "objects[0].children[0]", "NavMeshObstacle on 'Bumper': Size [1, 0, 1] needs positive values"},
        {"AbsoluteClip", "objects[0].components[0].Clip", "the asset path '/dev/zero' is absolute"},
        {"EscapingClip", "objects[0].components[0].Clip", "the asset path 'audio/../../../secret.wav' leaves the assets folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::string file = "scenes/" + std::string(c.scene) + ".scene.json";
        std::string what = SceneErrorOf(world, file);
        // An empty place stands for a fault in the file as a whole, so the place and its colon are
        // left out: for "Syntax" the message follows the file name directly.
        EXPECT_THAT(what, HasSubstr(Fixture + "/" + file + ": " + (c.where.empty() ? "" : c.where + ": ") + c.message));
    }
    // A valid scene from the same folder must still load, which shows that the refusals above come
    // from the files and not from the setup.
    EXPECT_NO_THROW(SceneLoader(world.Engine().Assets(), world.Types()).LoadScene("scenes/Floor.scene.json", "Floor", -1));
}

// The whole text is compared, and "scenes[1]" shows that the second entry is the one refused.
TEST(AssetLimits, TheBuildListStaysInTheAssetsFolder) {
    TestWorld world{TestWorldOptions{.assets = Fixture, .registerGame = false}};
    AssetDatabase& assets = world.Engine().Assets();
    EXPECT_EQ(ErrorOf([&] { assets.ReadBuildList(); }),
              Fixture + "/build.json: scenes[1]: the asset path '../outside.scene.json' leaves the assets folder");
}

// Gives a test a temporary folder with a world on its "assets" subfolder. The folder above it
// counts as outside, which lets tests place files just beyond the border.
class AssetFolder : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id and the counter together keep folders apart between test processes and
        // between tests of one process.
        _base = fs::temp_directory_path() / ("siegeball-limits-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(_base);
        fs::create_directories(_base / "assets/scenes");
        fs::create_directories(_base / "assets/prefabs");
        _world = std::make_unique<TestWorld>(TestWorldOptions{.assets = _base / "assets", .registerGame = false});
    }
    void TearDown() override {
        // The world goes first, so nothing in it can still be using the folder when that is
        // deleted.
        _world.reset();
        fs::remove_all(_base);
    }
    // Paths start at the base folder, not at the assets folder, so a test must write "assets/"
    // itself. The temporary stream is closed at the end of its statement, so the text is on disk
    // before the next load.
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((_base / relative).parent_path());
        std::ofstream(_base / relative) << text;
    }
    AssetDatabase& Assets() { return _world->Engine().Assets(); }
    // The start of an error message for a file given relative to the assets folder.
    std::string Where(const std::string& path) { return (_base / "assets" / path).string() + ": "; }

    fs::path _base;
    std::unique_ptr<TestWorld> _world;
};

TEST_F(AssetFolder, NestingBeyondTheLimitIsRefusedWithoutRecursing) {
    // Tens of thousands of levels once overflowed the loader's stack.
    std::string deep = "{\"objects\": [" + std::string(40000, '[') + std::string(40000, ']') + "]}";
    // 40,000 brackets in a file of about 80 kB: the depth, not the size, is what must stop the
    // reader.
    Write("assets/scenes/Deep.scene.json", deep);
    EXPECT_THAT(SceneErrorOf(*_world, "scenes/Deep.scene.json"),
                HasSubstr(Where("scenes/Deep.scene.json") + "objects[0][0]"));
    EXPECT_THAT(SceneErrorOf(*_world, "scenes/Deep.scene.json"), HasSubstr(": nested deeper than 256 levels"));

    std::string children = "{\"name\": \"Leaf\"}";
    // Each pass adds an object and a list, so 200 children make about 400 JSON levels, past the
    // limit of 256.
    for (int level = 0; level < 200; ++level) children = "{\"children\": [" + children + "]}";
    Write("assets/prefabs/Tower.prefab.json", children);
    EXPECT_THAT(ErrorOf([&] { Assets().GetPrefab("Tower"); }), HasSubstr("nested deeper than 256 levels"));
}

TEST_F(AssetFolder, PrefabsNestedInPrefabsStopAtTheLimit) {
    // A chain of prefabs, each holding an instance of the next; the last one is empty.
    auto chain = [&](const std::string& name, int length) {
        // Files 0 to length - 2 each point to the next, and the last one ends the chain. A length
        // of 3 gives 0 -> 1 -> 2, with 2 empty.
        for (int i = 0; i + 1 < length; ++i)
            Write("assets/prefabs/" + name + std::to_string(i) + ".prefab.json",
                  "{\"children\": [{\"prefab\": \"" + name + std::to_string(i + 1) + "\"}]}");
        Write("assets/prefabs/" + name + std::to_string(length - 1) + ".prefab.json", "{}");
    };
    // Deep0 to Deep31 fill the 32 levels, so Deep32 is the first one too deep and the one the
    // error names, with the start of the chain in brackets.
    chain("Deep", 40);
    EXPECT_EQ(ErrorOf([&] { Assets().GetPrefab("Deep0"); }),
              Where("prefabs/Deep32.prefab.json") + "prefabs are nested deeper than 32 levels (Deep0 …)");
    // Exactly 32 levels must still load, which pins the limit from the other side.
    chain("Fits", 32);
    EXPECT_NO_THROW(Assets().GetPrefab("Fits0"));
}

TEST_F(AssetFolder, OnlyRegularFilesInsideTheFolderAreRead) {
    Write("outside.scene.json", "{\"objects\": []}");
    fs::create_symlink(_base / "outside.scene.json", _base / "assets/scenes/Linked.scene.json");
    // Opening a pipe for reading blocks until something writes to it, so its kind has to be known
    // before an ordinary open, or the load would hang.
    ASSERT_EQ(::mkfifo((_base / "assets/scenes/Pipe.scene.json").c_str(), 0600), 0);
    fs::create_directories(_base / "assets/scenes/Folder.scene.json");
    // Reading /dev/zero never reaches an end, so a loader that followed this link and read it
    // whole would not finish.
    fs::create_symlink("/dev/zero", _base / "assets/scenes/Zero.scene.json");
    Write("assets/scenes/Huge.scene.json", "");
    // 64 << 20 is 67108864 bytes, so this is one byte over the limit.
    fs::resize_file(_base / "assets/scenes/Huge.scene.json", (64u << 20) + 1);  // sparse: nothing is written
    // A relative target is resolved from the link's own folder, and a link may be made before its
    // target exists; the target is written next.
    fs::create_symlink("Floor.scene.json", _base / "assets/scenes/Inside.scene.json");
    Write("assets/scenes/Floor.scene.json", "{\"objects\": []}");

    struct Case {
        const char* scene;
        std::string message;
    };
    const Case cases[] = {
        {"Linked", "the file lies outside the assets folder (" + (_base / "outside.scene.json").string() + ")"},
        {"Pipe", "it is a FIFO, not a regular file"},
        {"Folder", "it is a folder, not a regular file"},
        {"Zero", "the file lies outside the assets folder (/dev/zero)"},
        {"Huge", "the file is larger than the limit of 67108864 bytes"},
        {"Missing", "file not found"},
    };
    for (const Case& c : cases) {
        std::string file = "scenes/" + std::string(c.scene) + ".scene.json";
        // Compared whole, since a partial match could hide a wrong reason behind the right file
        // name.
        EXPECT_EQ(SceneErrorOf(*_world, file), Where(file) + c.message) << c.scene;
    }
    // Links as such are allowed: what counts is where the file they lead to lies, and this one
    // stays inside.
    EXPECT_NO_THROW(SceneLoader(Assets(), _world->Types()).LoadScene("scenes/Inside.scene.json", "Inside", -1));
}

}  // namespace
}  // namespace engine
