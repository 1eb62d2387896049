// siegeball-author on a copy of small fixture assets: its commands run the posts' own operations
// on a file that never runs, and the file it writes loads again with everything in place.
#include "app/author/AuthorCli.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/units/ArcherPostTransform.h"
#include "game/units/ArchersPost.h"
#include "game/units/NPC_Archer.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace author {
namespace {

namespace fs = std::filesystem;
using engine::Vector3;
using engine::testing::Near;
using ::testing::HasSubstr;

const std::string Posts = "scenes/Posts.scene.json";

class AuthorToolTest : public ::testing::Test {
protected:
    // What one run of the tool left behind: its exit code and the text of its two streams, kept
    // apart so a test can tell a report from an error.
    struct Result {
        int code;
        std::string out;
        std::string err;
    };

    AuthorToolTest() {
        static std::atomic<int> counter{0};
        // The process id separates test processes running side by side and the counter separates
        // fixtures within one process, so no two tests edit the same copy.
        _assets =
            fs::temp_directory_path() / ("siegeball-author-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A directory left by an earlier process that had the same id would mix its files into
        // this copy, so it is cleared first.
        fs::remove_all(_assets);
        fs::copy(SIEGEBALL_TEST_FIXTURES "/author", _assets, fs::copy_options::recursive);
    }
    ~AuthorToolTest() override {
        // The engine was given this directory as its assets, so it is shut down before the
        // directory is deleted.
        Unload();
        fs::remove_all(_assets);
    }

    /// Runs the tool on the copy; the engine of a loaded scene goes first (one engine at a time).
    Result Author(std::vector<std::string> arguments) {
        Unload();
        // The program name takes the place of argv[0], and --assets points the tool at the copy,
        // so the tests pass only the command and its own arguments.
        arguments.insert(arguments.begin(), {"siegeball-author", "--assets", _assets.string()});
        std::vector<const char*> argv;
        // The pointers borrow from the strings in arguments, so they are taken after the insert,
        // which may move those strings, and the vector stays unchanged until Run returns.
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        std::ostringstream out, err;
        int code = AuthorCli::Run(static_cast<int>(argv.size()), argv.data(), out, err);
        return {code, out.str(), err.str()};
    }

    std::string Text(const std::string& file) const {
        // Binary mode keeps line endings as they are, so comparing two texts compares the bytes. A
        // file that cannot be opened reads as an empty string.
        std::ifstream in(_assets / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// Loads the file the way the game does, without running it.
    void Load(const std::string& file = Posts) {
        // The old scene and engine have to go before the new world is made; assigning over _world
        // would build the second engine while the first still lives.
        Unload();
        _world = std::make_unique<testing_support::TestWorld>(testing_support::TestWorldOptions{.assets = _assets});
        _scene = engine::SceneLoader(_world->Engine().Assets(), _world->Types()).LoadScene(file, "Posts", -1);
    }

    engine::Transform& Find(const std::string& names) {
        // "Table/Left Post" splits into the root name "Table" and the rest, "Left Post", which is
        // looked up below that root; a name without a slash matches a root itself. Where roots
        // share a name, the search goes on to the next one if the first has no such child.
        size_t slash = names.find('/');
        for (engine::SceneObject* root : _scene->RootObjects()) {
            if (root->Name() != names.substr(0, slash)) continue;
            if (slash == std::string::npos) return root->GetTransform();
            if (engine::Transform* found = root->GetTransform().Find(names.substr(slash + 1))) return *found;
        }
        // Throwing fails the test with the missing name, so callers can use the returned reference
        // without a check.
        throw std::runtime_error("no object " + names);
    }

    /// The archers standing on a post: its children that carry an archer.
    static std::vector<game::NPC_Archer*> ArchersOn(const engine::Transform& post) {
        std::vector<game::NPC_Archer*> archers;
        // Only direct children are looked at, in sibling order, which the tests rely on when they
        // match archers to slots by index.
        for (engine::Transform* child : post.Children())
            if (auto* archer = child->GetSceneObject().GetComponent<game::NPC_Archer>()) archers.push_back(archer);
        return archers;
    }

    const fs::path& Assets() const { return _assets; }

private:
    void Unload() {
        // The scene was loaded with the engine's assets and types, so it is destroyed before the
        // world that owns them.
        _scene.reset();
        _world.reset();
    }

    fs::path _assets;
    std::unique_ptr<testing_support::TestWorld> _world;
    std::unique_ptr<engine::Scene> _scene;
};

TEST_F(AuthorToolTest, FillsAStraightPostSlotBySlotAndLeavesTheFileAloneWhenFull) {
    const std::string original = Text(Posts);
    // The first run names the post alone and fills two slots; the second gives its full path and,
    // without --count, adds one archer, which takes the third slot.
    ASSERT_EQ(Author({"add-archer", Posts, "Left Post", "--count", "2"}).code, 0);
    ASSERT_EQ(Author({"add-archer", Posts, "Table/Left Post"}).code, 0);

    // Outside the post's entry the file is as it was written, comments and spacing included.
    const std::string written = Text(Posts);
    // These two positions bracket the post's entry in the original: begin is its opening brace,
    // end the comma after it. The text before begin and from end onwards must survive the edit,
    // while the entry itself may grow.
    const size_t begin = original.find("{\n          \"name\": \"Left Post\"");
    const size_t end = original.find(",\n        {\n          \"name\": \"Turned Post\"");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(written.substr(0, begin), original.substr(0, begin));
    EXPECT_TRUE(written.ends_with(original.substr(end)));

    Load();
    engine::Transform& post = Find("Table/Left Post");
    auto* component = post.GetSceneObject().GetComponent<game::ArchersPost>();
    std::vector<game::NPC_Archer*> archers = ArchersOn(post);
    ASSERT_EQ(archers.size(), 3u);
    // Three slots 1.5 apart along X, starting at -6: -6, -4.5 and -3.
    const Vector3 slots[] = {{-6, 0.5f, 10}, {-4.5f, 0.5f, 10}, {-3, 0.5f, 10}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near(archers[i]->GetTransform().Position(), slots[i], 1e-4f)) << "slot " << i;
        // The link is checked from both ends: the post's slot i holds the archer, and the archer
        // points back to the post.
        EXPECT_EQ(component->archers.at(i).Get(), archers[i]);
        EXPECT_EQ(archers[i]->MyPost.Get(), component);
        EXPECT_EQ(archers[i]->GetSceneObject().Tag(), "PlayerUnit");  // the archer prefab's
    }
    EXPECT_EQ(component->SlotsUsed(), 3);

    // A fourth archer finds no slot: the tool exits with 1, reports the full post on its ordinary
    // output, and leaves the file byte for byte as the earlier runs wrote it.
    Result full = Author({"add-archer", Posts, "Left Post"});
    EXPECT_EQ(full.code, 1);
    EXPECT_THAT(full.out, HasSubstr("ArcherPost Add: FULL 3/3\n"));
    EXPECT_EQ(Text(Posts), written);
}

TEST_F(AuthorToolTest, ATurnedPostLinesItsSlotsUpAlongItsRotationAppliedTwice) {
    ASSERT_EQ(Author({"add-archer", Posts, "Turned Post", "--count", "2"}).code, 0);
    Load();
    std::vector<game::NPC_Archer*> archers = ArchersOn(Find("Table/Turned Post"));
    ASSERT_EQ(archers.size(), 2u);
    // Turned 30 degrees about Y, its slots run 60 degrees from +X; the archers stand unturned.
    EXPECT_TRUE(Near(archers[0]->GetTransform().Position(), {6, 0.5f, 10}, 1e-4f));
    // One unit at 60 degrees gives cos 60 = 0.5 along X and sin 60 = 0.866 along Z; a positive
    // turn about Y carries +X towards -Z, so Z drops from 10 to about 9.134.
    EXPECT_TRUE(Near(archers[1]->GetTransform().Position(), {6.5f, 0.5f, 10 - 0.8660254f}, 1e-4f));
    for (game::NPC_Archer* archer : archers)
        EXPECT_TRUE(engine::testing::SameRotation(archer->GetTransform().Rotation(), engine::Quaternion::Identity(), 0.01f));
}

TEST_F(AuthorToolTest, MarkersReplaceAPostsChildrenAndArchersStandAtThem) {
    // The markers have to be made before archers are added, since this kind of post places each
    // archer at the marker of its slot.
    Result markers = Author({"create-transforms", Posts, "Marker Post"});
    ASSERT_EQ(markers.code, 0) << markers.err;
    EXPECT_THAT(markers.out, HasSubstr("Made marker 'Archer_1' at (-1, 0, -4)"));
    ASSERT_EQ(Author({"add-archer", Posts, "Marker Post", "--count", "2"}).code, 0);

    Load();
    engine::Transform& post = Find("Marker Post");
    auto* component = post.GetSceneObject().GetComponent<game::ArcherPostTransform>();
    // Two new markers and two archers make four.
    ASSERT_EQ(post.ChildCount(), 4);  // "Old Marker" has gone
    ASSERT_EQ(component->archersTransforms.size(), 2u);
    std::vector<game::NPC_Archer*> archers = ArchersOn(post);
    ASSERT_EQ(archers.size(), 2u);
    // Turned 90 degrees, the markers run along -X a unit apart.
    const Vector3 slots[] = {{0, 0, -4}, {-1, 0, -4}};
    for (int i = 0; i < 2; ++i) {
        engine::Transform* marker = component->archersTransforms[static_cast<size_t>(i)].Get();
        // The markers are the first children, ahead of the archers, so marker i is also child i.
        ASSERT_EQ(marker, post.GetChild(i));
        EXPECT_EQ(marker->GetSceneObject().Name(), "Archer_" + std::to_string(i));
        EXPECT_TRUE(Near(marker->Position(), slots[i], 1e-4f));
        EXPECT_TRUE(Near(archers[static_cast<size_t>(i)]->GetTransform().Position(), slots[i], 1e-4f));
        EXPECT_EQ(archers[static_cast<size_t>(i)]->MyPostTransform.Get(), component);
        EXPECT_EQ(component->archers.at(static_cast<size_t>(i)).Get(), archers[static_cast<size_t>(i)]);
    }
}

TEST_F(AuthorToolTest, RemovingAnArcherEmptiesItsSlotForTheNextOne) {
    ASSERT_EQ(Author({"add-archer", Posts, "Left Post", "--count", "3"}).code, 0);
    // Taking the middle of three archers shows that a slot is emptied in place: slots 0 and 2 keep
    // their archers and the list does not close up.
    Result removed = Author({"remove-archer", Posts, "Left Post", "1"});
    ASSERT_EQ(removed.code, 0) << removed.err;
    EXPECT_THAT(removed.out, HasSubstr("trty to removed\narcher removed\n"));

    Load();
    engine::Transform& post = Find("Table/Left Post");
    auto* component = post.GetSceneObject().GetComponent<game::ArchersPost>();
    EXPECT_EQ(ArchersOn(post).size(), 2u);
    // The entry still exists, or at() would throw; it just refers to no archer.
    EXPECT_FALSE(component->archers.at(1));
    EXPECT_EQ(component->SlotsUsed(), 2);

    // This run unloads the scene, which leaves post and component dangling, so the component is
    // looked up again after the next Load.
    ASSERT_EQ(Author({"add-archer", Posts, "Left Post"}).code, 0);
    Load();
    component = Find("Table/Left Post").GetSceneObject().GetComponent<game::ArchersPost>();
    ASSERT_TRUE(component->archers.at(1));
    // The new archer takes the freed slot 1, at -6 + 1.5 = -4.5, rather than a place after slot 2.
    EXPECT_TRUE(Near(component->archers[1]->GetTransform().Position(), {-4.5f, 0.5f, 10}, 1e-4f));
    EXPECT_EQ(component->SlotsUsed(), 3);
}

TEST_F(AuthorToolTest, APostWrittenInAPrefabIsEditedThereAndItsInstancesFollow) {
    // Only the prefab file is named here; the scene is loaded afterwards to show that its Tower
    // instance picks up the new archer.
    ASSERT_EQ(Author({"add-archer", "prefabs/Tower.prefab.json", "Tower Post"}).code, 0);
    Load();
    std::vector<game::NPC_Archer*> archers = ArchersOn(Find("Tower/Tower Post"));
    ASSERT_EQ(archers.size(), 1u);
    EXPECT_TRUE(Near(archers[0]->GetTransform().Position(), {0, 4, 20}, 1e-4f));
}

// One row of the table below: a command line, the exit code it must give, and fragments that must
// all appear in its error text. An empty list checks the exit code alone.
struct Refusal {
    std::vector<std::string> arguments;
    int code;
    std::vector<std::string> said;  // on the error stream
};

TEST_F(AuthorToolTest, RefusesWhatItCannotDoAndLeavesTheFileAsItWas) {
    // Code 1 is for a well-formed command that cannot be carried out, 2 for a command line that is
    // itself wrong: a missing object, an unknown command or a count of 0. "Spare" is refused as
    // ambiguous, while "Table/Spare" picks one object and so gets as far as the check for an
    // archer post.
    const Refusal refusals[] = {
        {{"add-archer", Posts, "Nowhere"},
         1,
         {"Posts.scene.json: no object 'Nowhere'", "'Table/Left Post' (objects[0].children[0])"}},
        {{"add-archer", Posts, "Spare"},
         1,
         {"'Spare' names 2 objects", "'Table/Spare' (objects[0].children[2])", "'Spare' (objects[5])"}},
        {{"add-archer", Posts, "Table/Spare"}, 1, {"objects[0].children[2]: 'Table/Spare' has no archer post"}},
        {{"add-archer", Posts, "Tower Post"},
         1,
         {"objects[4]: 'Tower/Tower Post' comes with the instance of prefab 'Tower'",
          "edit " + (Assets() / "prefabs/Tower.prefab.json").string()}},
        {{"add-archer", Posts, "Marker Post"}, 1, {"'Marker Post' has no marker for slot 0; run create-transforms first"}},
        {{"create-transforms", Posts, "Left Post"}, 1, {"only an ArcherPostTransform has slot markers"}},
        {{"remove-archer", Posts, "Left Post", "0"}, 1, {"slot 0 of 'Table/Left Post' is empty"}},
        // The volley still calls the gate's archer: a file without it would not load.
        {{"remove-archer", Posts, "Gate Post", "0"},
         1,
         {"the changed file would not load", "gate-archer", "it is left as it was"}},
        {{"add-archer", "scenes/Broken.scene.json", "Post"}, 1, {"Broken.scene.json: invalid JSON"}},
        {{"add-archer", Posts}, 2, {"OBJECT is required"}},
        {{"paint", Posts, "Left Post"}, 2, {}},
        {{"add-archer", Posts, "Left Post", "--count", "0"}, 2, {"--count"}},
    };
    // Read once before the loop: the rows share one copy of the assets, and as each must leave it
    // unchanged, the same texts serve for all of them.
    const std::string posts = Text(Posts), broken = Text("scenes/Broken.scene.json");
    for (const Refusal& refusal : refusals) {
        Result result = Author(refusal.arguments);
        // Adds the row's arguments to any failure reported below, since the checks look the same
        // for every row.
        SCOPED_TRACE(::testing::PrintToString(refusal.arguments));
        EXPECT_EQ(result.code, refusal.code);
        for (const std::string& text : refusal.said) EXPECT_THAT(result.err, HasSubstr(text));
        EXPECT_EQ(Text(Posts), posts);
        EXPECT_EQ(Text("scenes/Broken.scene.json"), broken);
        // No temporary file may be left beside the scene after a refusal, even where the change
        // was made and then turned down.
        EXPECT_FALSE(fs::exists(Assets() / (Posts + ".tmp")));
    }
}

}  // namespace
}  // namespace author
