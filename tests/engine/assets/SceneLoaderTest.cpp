/*
 * Loads scenes and prefabs from a fixtures folder through SceneLoader, then checks the object tree
 * that results or the error that is thrown. The fixture class registers a Gauge component whose
 * fields cover several kinds of value and reference, so the JSON can exercise their conversion.
 * Tests of good files call Load and compare object addresses as well as values; tests of bad files
 * mostly go through ErrorOf, which turns the thrown AssetError into text. The expected values
 * mirror the JSON on disk, so a test and its fixture file have to change together.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/reflect/AssetError.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

// The macro must expand to a string literal, because it is joined to the folder name by literal
// concatenation.
const std::string Fixture = SIEGEBALL_TEST_FIXTURES "/loader";

// Holds plain values, references to an object, to another Gauge and to a list of transforms, and
// Spawn, which the fixtures point at a prefab instead of an object in the scene.
class Gauge : public Component {
public:
    int Level = 0;
    float Speed = 1;
    std::string Title;
    Ref<SceneObject> Target;
    Ref<Gauge> Peer;
    std::vector<Ref<Transform>> Points;
    Ref<SceneObject> Spawn;
};

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        // The registered names are the keys used in the fixture JSON, and they appear in the
        // expected error paths below. Renaming one means changing both. The world member is
        // already built when this body runs.
        world.Types()
            .Component<Gauge>("Gauge")
            .Field("Level", &Gauge::Level)
            .Field("Speed", &Gauge::Speed)
            .Field("Title", &Gauge::Title)
            .Field("Target", &Gauge::Target)
            .Field("Peer", &Gauge::Peer)
            .Field("Points", &Gauge::Points)
            .Field("Spawn", &Gauge::Spawn);
    }

    std::unique_ptr<Scene> Load(const std::string& name) {
        return SceneLoader(world.Engine().Assets(), world.Types()).LoadScene("scenes/" + name + ".scene.json", name, -1);
    }
    /// The message of the AssetError that loading the scene throws.
    std::string ErrorOf(const std::string& name) {
        // The loaded scene is dropped at once, as only the failure matters. Other exception types
        // pass through and fail the test by themselves.
        try {
            Load(name);
        } catch (const AssetError& error) {
            return error.what();
        }
        // FAIL cannot be used here, since it returns without a value and this function returns a
        // string.
        ADD_FAILURE() << name << " loaded without an error";
        return "";
    }

    TestWorld world{TestWorldOptions{.assets = Fixture, .registerGame = false}};
};

TEST_F(SceneLoaderTest, APrefabInstanceTakesItsOverridesAndReferencesReachIntoIt) {
    std::unique_ptr<Scene> scene = Load("Valid");
    // Asserted, not expected, because the next lines index into the list.
    ASSERT_EQ(scene->RootObjects().size(), 2u);
    EXPECT_FALSE(scene->IsRunning());
    SceneObject& tower = *scene->RootObjects()[0];
    SceneObject& watcher = *scene->RootObjects()[1];
    SceneObject& child = tower.GetTransform().Find("Child")->GetSceneObject();
    SceneObject& barrel = tower.GetTransform().Find("Barrel")->GetSceneObject();

    EXPECT_EQ(tower.Name(), "Tower");
    EXPECT_TRUE(testing::Near(tower.GetTransform().Position(), {5, 0, 0}));
    // The barrel shares the tower's x of 5: the children of an instance have to move with the root
    // that the scene places.
    EXPECT_TRUE(testing::Near(barrel.GetTransform().Position(), {5, 1, 0}));
    Gauge& root = *tower.GetComponent<Gauge>();
    EXPECT_EQ(tower.GetComponents<Gauge>().size(), 1u) << "the entry overrides the prefab's gauge";
    EXPECT_EQ(root.Level, 10);
    EXPECT_EQ(root.Title, "turret") << "fields the scene does not set keep the prefab's value";
    // Comparing addresses proves which copy is meant. A reference left pointing at the barrel of
    // the prefab template would have the right name but fail here.
    EXPECT_EQ(root.Target.Get(), &barrel) << "the prefab's own reference points into the instance";
    EXPECT_EQ(root.Peer.Get(), child.GetComponent<Gauge>());
    EXPECT_EQ(child.Tag(), "Enemy");
    EXPECT_EQ(child.GetComponent<Gauge>()->Level, 20);
    EXPECT_EQ(child.GetComponent<Gauge>()->Title, "inner");
    EXPECT_FALSE(barrel.ActiveSelf());

    Gauge& watch = *watcher.GetComponent<Gauge>();
    EXPECT_FLOAT_EQ(watch.Speed, 2.5f);
    EXPECT_EQ(watch.Target.Get(), &barrel);
    ASSERT_EQ(watch.Points.size(), 3u);
    EXPECT_EQ(watch.Points[0].Get(), &tower.GetTransform());
    EXPECT_EQ(watch.Points[1].Get(), &child.GetTransform());
    // A list entry without a target keeps its place, so the size is 3 while the last reference
    // counts as not set.
    EXPECT_FALSE(watch.Points[2].WasSet());

    // Spawn names a prefab, so it resolves to a template that stands outside the running scene
    // until it is instantiated.
    SceneObject& spawner = *watch.Spawn;
    EXPECT_TRUE(spawner.IsTemplate());
    SceneObject& copy = Instantiate(spawner);
    EXPECT_EQ(copy.Name(), "Spawner(Clone)");
    EXPECT_FALSE(copy.IsTemplate());
    EXPECT_EQ(copy.GetComponent<Gauge>()->Spawn.Get(), &copy) << "the template's reference to its own root is inside the copied tree";
}

TEST_F(SceneLoaderTest, PrefabsLoadOnceAndTemplatesNeverRun) {
    // Fetched before the count is taken, so the turret's own file is not among the 3 further
    // reads: the scene file twice, as scenes are read anew, and the spawner prefab once.
    SceneObject& turret = world.Engine().Assets().GetPrefab("Turret");
    int reads = world.Engine().Assets().FilesRead();
    std::unique_ptr<Scene> first = Load("Valid");
    std::unique_ptr<Scene> second = Load("Valid");
    EXPECT_EQ(world.Engine().Assets().FilesRead(), reads + 3) << "two scenes and, once, the spawner prefab";
    EXPECT_TRUE(turret.IsTemplate());
    EXPECT_FALSE(turret.GetComponent<Gauge>()->IsActiveAndEnabled());
}

TEST_F(SceneLoaderTest, ErrorsNameTheFileAndTheJsonPath) {
    struct Case {
        const char* scene;
        std::string what;
    };
    const std::string scenes = Fixture + "/scenes/";
    // The whole text is compared, in the form file, JSON path, message. The last case blames the
    // prefab file and not the scene that led to it, and its path starts at the root of that
    // prefab.
    const Case cases[] = {
        {"MissingType", scenes + "MissingType.scene.json: objects[0].components[0]: missing field 'type' of a component"},
        {"WrongType", scenes + "WrongType.scene.json: objects[0].components[0].Level: expected an integer, got a string"},
        {"UnknownComponent", scenes + "UnknownComponent.scene.json: objects[0].components[0].type: unknown component type 'Gadget'"},
        {"UnknownField", scenes + "UnknownField.scene.json: objects[1].children[0].components[0].Levle: unknown field 'Levle' of Gauge"},
        {"DanglingRef", scenes + "DanglingRef.scene.json: objects[0].components[0].Target: unknown reference 'nope'"},
        {"UnknownPrefab", scenes + "UnknownPrefab.scene.json: objects[1].prefab: unknown prefab 'Catapult'"},
        {"SelfPrefab", Fixture + "/prefabs/Nest.prefab.json: children[0].prefab: the prefab 'Nest' contains itself"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.scene), c.what);
}

TEST_F(SceneLoaderTest, MoreErrorsNameTheFileAndTheJsonPath) {
    struct Case {
        const char* scene;
        std::string file, path, message;
    };
    // These cases hold only the tail of the file name and a piece of the message, which are looked
    // for as substrings. In LoopPrefab the cycle closes inside LoopB, so that file is named
    // although LoopA is the prefab reported as containing itself.
    const Case cases[] = {
        {"DanglingChildRef", "DanglingChildRef.scene.json", "objects[1].components[0].Target", "unknown reference 'tower/Nope'"},
        {"Syntax", "Syntax.scene.json", "", "invalid JSON"},
        {"UnknownPrefabField", "UnknownPrefabField.scene.json", "objects[0].components[0].Spawn", "unknown prefab 'Catapult'"},
        {"LoopPrefab", "prefabs/LoopB.prefab.json", "children[0].children[0].prefab", "the prefab 'LoopA' contains itself"},
        {"InstanceName", "InstanceName.scene.json", "objects[0].name", "expected a string"},
        {"OverrideMissingChild", "OverrideMissingChild.scene.json", "objects[0].overrides[0].path", "no child 'Nope'"},
        {"WrongRefKind", "WrongRefKind.scene.json", "objects[1].components[0].Peer", "has no component of the field's type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::string what = ErrorOf(c.scene);
        EXPECT_THAT(what, HasSubstr(c.file + ": "));
        // A syntax error has no JSON path, because no document exists to point into, so the check
        // for one is left out.
        if (!c.path.empty()) {
            EXPECT_THAT(what, HasSubstr(": " + c.path + ": "));
        }
        EXPECT_THAT(what, HasSubstr(c.message));
    }
}

TEST_F(SceneLoaderTest, AnAssetErrorKeepsItsPartsApart) {
    try {
        Load("WrongType");
        FAIL() << "no error";
    } catch (const AssetError& error) {
        // This is the error of the WrongType case above, read part by part. Joined with a colon
        // and a space, the three parts give the text that what() returns there.
        EXPECT_EQ(error.File(), Fixture + "/scenes/WrongType.scene.json");
        EXPECT_EQ(error.JsonPath(), "objects[0].components[0].Level");
        EXPECT_EQ(error.Message(), "expected an integer, got a string");
    }
}

}  // namespace
}  // namespace engine
