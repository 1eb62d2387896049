// Event lists: calls bound by name in scene files (checked when the file loads), run-time
// listeners, targets that are gone, and copies made by cloning.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventList.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Drives EventList through scene files and through JSON read in the test, and watches the result
// on a small component whose counters are changed by its bound methods. RegisterProbe must run
// before a read that names "UIProbe", because calls are matched against registered type and method
// names. The scene file tests go through FixtureWorld; those that read JSON build a bare world and
// call ReadList, where a one-object resolver takes the place of a scene's references. The last
// test needs no world and uses lambdas alone.
class Probe : public Component {
public:
    int downs = 0, ups = 0, level = 0;
    void OnLeftDown() { ++downs; }
    void OnLeftUp() { ++ups; }
    void SetLevel(int value) { level = value; }
};

// The JSON has to use these strings, so the component is "UIProbe" there although the class is
// Probe. SetLevel takes a parameter, so a call to it needs an "argument"; a call to the other two
// must not have one.
void RegisterProbe(TypeRegistry& types) {
    types.Component<Probe>("UIProbe")
        .Method("OnLeftDown", &Probe::OnLeftDown)
        .Method("OnLeftUp", &Probe::OnLeftUp)
        .Method("SetLevel", &Probe::SetLevel);
}

class FixtureWorld {
public:
    FixtureWorld() : world({.assets = SIEGEBALL_TEST_FIXTURES "/ui", .registerGame = false}) {
        RegisterProbe(world.Types());
        // The position in this list is the index given to LoadSceneNow: 0 loads Bindings, 1 loads
        // UnknownMethod. The types are registered first, since a scene's calls are checked while
        // it loads.
        world.Engine().Scenes().SetBuildList({{"Bindings", "scenes/Bindings.scene.json"}, {"UnknownMethod", "scenes/UnknownMethod.scene.json"}});
    }
    testing_support::TestWorld world;
};

/// Resolves {"ref": "probe"} to one object, for reading lists outside a scene file.
class OneObject : public ReferenceResolver {
public:
    explicit OneObject(SceneObject& object) : _object(object) {}
    // Every id but "probe" gives null, which is how the "ghost" case below gets its unknown
    // reference.
    SceneObject* ResolveObject(std::string_view id) override { return id == "probe" ? &_object : nullptr; }
    SceneObject* ResolvePrefab(std::string_view) override { return nullptr; }
    Object* ResolveAsset(std::string_view, const TypeInfo*) override { return nullptr; }

private:
    SceneObject& _object;
};

// "calls.json" is only the name errors will report; the text comes from the string. The resolver
// and context end with this function while callers invoke the list later. An AssetError passes
// straight through to the caller.
EventList ReadList(testing_support::TestWorld& world, SceneObject& probe, const std::string& json) {
    OneObject resolver(probe);
    LoadContext context("calls.json", world.Types(), &resolver);
    EventList list;
    Serializer<EventList>::Read(Json::parse(json), list, context);
    return list;
}

}  // namespace

TEST(EventList, SceneBindingsCallTheNamedMethods) {
    FixtureWorld fixture;
    Scene& scene = fixture.world.Engine().Scenes().LoadSceneNow(0);
    Probe& probe = *scene.Find("Probe")->GetComponent<Probe>();
    auto& input = Input::System();

    input.InjectPointer({0, PointerPhase::Down, {50, 50}});  // the left button, bottom-left
    fixture.world.Frame();
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.ups, 0);
    // The release comes 250 pixels right of and above the press, and the binding for it must still
    // run.
    input.InjectPointer({0, PointerPhase::Move, {300, 300}});
    input.InjectPointer({0, PointerPhase::Up, {300, 300}});
    fixture.world.Frame();
    EXPECT_EQ(probe.ups, 1);

    // Press and release are queued before a single frame, so that frame has to handle both. The
    // level starts at 0 and only SetLevel writes it, so the 3 comes through the bound call.
    input.InjectPointer({1, PointerPhase::Down, {500, 940}});  // the level button, top-right
    input.InjectPointer({1, PointerPhase::Up, {500, 940}});
    fixture.world.Frame();
    EXPECT_EQ(probe.level, 3);
}

TEST(EventList, AnUnknownMethodStopsTheLoadNamingFileAndPath) {
    FixtureWorld fixture;
    try {
        fixture.world.Engine().Scenes().LoadSceneNow(1);
        // Without this, a load that does not throw would pass with nothing checked.
        FAIL() << "the scene loaded";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.File(), SIEGEBALL_TEST_FIXTURES "/ui/scenes/UnknownMethod.scene.json");
        // Indices count from zero: second object, its first child, that child's first component,
        // the first PointerDown call, and there the "method" key.
        EXPECT_EQ(error.JsonPath(), "objects[1].children[0].components[0].PointerDown[0].method");
        EXPECT_EQ(error.Message(), "unknown method 'OnLeftDwn' of UIProbe");
    }
}

TEST(EventList, MistakesInACallAreReportedWhereTheyAre) {
    testing_support::TestWorld world({.registerGame = false});
    RegisterProbe(world.Types());
    // The object has no Probe component, so none of the expected messages may depend on one being
    // there.
    SceneObject& probe = world.CreateObject("Probe");
    struct Case {
        const char* json;
        // A bad value or an unknown key is reported at its key, a missing key at the call itself
        // ("[0]"), and a root that is no array at the empty path.
        const char* path;
        const char* message;
    } cases[] = {
        {R"([{"target": {"ref": "probe"}, "component": "Nobody", "method": "OnLeftDown"}])", "[0].component",
         "unknown component type 'Nobody'"},
        {R"([{"target": {"ref": "ghost"}, "component": "UIProbe", "method": "OnLeftDown"}])", "[0].target", "unknown reference 'ghost'"},
        {R"([{"target": {"ref": "probe"}, "component": "UIProbe", "method": "SetLevel", "argument": "three"}])", "[0].argument",
         "expected an integer, got a string"},
        {R"([{"target": {"ref": "probe"}, "component": "UIProbe", "method": "SetLevel"}])", "[0]",
         "method 'SetLevel' of UIProbe takes an int argument"},
        {R"([{"target": {"ref": "probe"}, "component": "UIProbe", "method": "OnLeftUp", "argument": 1}])", "[0].argument",
         "method 'OnLeftUp' of UIProbe takes no argument"},
        {R"([{"target": {"ref": "probe"}, "component": "UIProbe"}])", "[0]", "missing field 'method' of a call"},
        {R"([{"target": {"ref": "probe"}, "component": "UIProbe", "metod": "OnLeftUp"}])", "[0].metod",
         "unknown key 'metod' of a call (target, component, method, argument)"},
        {R"({"target": {"ref": "probe"}})", "", "expected an array of calls, got an object"},
    };
    for (const Case& c : cases) {
        try {
            ReadList(world, probe, c.json);
            // ADD_FAILURE records the failure and lets the loop go on, so one bad case does not
            // hide the rest.
            ADD_FAILURE() << "read without error: " << c.json;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.File(), "calls.json");
            EXPECT_EQ(error.JsonPath(), c.path) << c.json;
            EXPECT_EQ(error.Message(), c.message) << c.json;
        }
    }
}

TEST(EventList, PersistentCallsRunBeforeListenersAndSkipTargetsThatAreGone) {
    testing_support::TestWorld world({.registerGame = false});
    RegisterProbe(world.Types());
    SceneObject& object = world.CreateObject("Probe");
    Probe& probe = *object.AddComponent<Probe>();
    EventList list = ReadList(world, object, R"([
        {"target": {"ref": "probe"}, "component": "UIProbe", "method": "SetLevel", "argument": 4},
        {"target": {"ref": "probe"}, "component": "UIProbe", "method": "OnLeftDown"}])");
    std::vector<int> seen;
    // The number shows what had run when the listener was heard: 4 * 10 + 1 = 41 needs both
    // persistent calls first. A listener heard before them would store 0, one heard between them
    // 40.
    list.AddListener([&] { seen.push_back(probe.level * 10 + probe.downs); });
    list.Invoke();
    EXPECT_EQ(seen, std::vector<int>{41});

    list.RemoveAllListeners();
    list.Invoke();
    EXPECT_EQ(probe.downs, 2);  // the persistent calls stay
    EXPECT_EQ(seen.size(), 1u);

    // From here on `object` and `probe` refer to a destroyed object and must not be used, so the
    // checks below look only at the list.
    Destroy(&object);
    world.Frame();
    list.Invoke();  // the target is gone: nothing is called, nothing breaks
    // The call keeps its place in the list; only its target reads as empty.
    EXPECT_FALSE(list.PersistentCalls()[0].target);
}

TEST(EventList, ClonesRetargetTheirCallsAndLeaveRunTimeListenersBehind) {
    testing_support::TestWorld world({.registerGame = false});
    RegisterProbe(world.Types());
    SceneObject& original = world.CreateObject("Level Button");
    Probe& originalProbe = *original.AddComponent<Probe>();
    Button& button = *original.AddComponent<Button>();
    // The call targets the very object that is cloned below, so the copy has a counterpart for it
    // to point at.
    button.OnClick = ReadList(world, original, R"([{"target": {"ref": "probe"}, "component": "UIProbe", "method": "OnLeftDown"}])");
    int listened = 0;
    button.OnClick.AddListener([&] { ++listened; });

    Button& copy = Instantiate(button);
    EXPECT_EQ(copy.OnClick.ListenerCount(), 0);
    copy.OnClick.Invoke();
    // A reference copied as it stood would have counted on the original. One here and zero there
    // shows that the copy's call moved to the copy's own Probe.
    EXPECT_EQ(copy.GetComponent<Probe>()->downs, 1);
    EXPECT_EQ(originalProbe.downs, 0);
    EXPECT_EQ(listened, 0);
}

// A listener changing the list (a menu rebuilding itself) neither disturbs the call under way
// nor is lost: the call goes through the listeners it began with, the next one sees the change.
TEST(EventList, ListenersChangedDuringACallTakeEffectAfterIt) {
    std::string heard;
    EventList list;
    bool rebuild = true;
    list.AddListener([&] {
        heard += 'A';
        if (!rebuild) return;
        rebuild = false;
        // This removes the listener that is running, yet the next lines still use its captures, so
        // the list has to keep the closure alive until it returns.
        list.RemoveAllListeners();
        list.AddListener([&] { heard += 'C'; });
        list.AddListener([&] { heard += 'D'; });
        // The count shows the change at once, although the call under way still goes on to B.
        EXPECT_EQ(list.ListenerCount(), 2);
    });
    list.AddListener([&] { heard += 'B'; });
    list.Invoke();
    EXPECT_EQ(heard, "AB");
    list.Invoke();
    EXPECT_EQ(heard, "ABCD");

    // A listener that calls the list again, and one added from inside the inner call.
    heard.clear();
    list.RemoveAllListeners();
    int depth = 0;
    list.AddListener([&] {
        heard += 'E';
        if (depth++ > 0) return;
        list.AddListener([&] { heard += 'F'; });
        // The inner call starts after F was added and still does not reach it: changes wait for
        // the outermost call to end. The order is outer E, inner E, inner G, outer G, hence
        // "EEGG". In the next Invoke E returns early and F comes last, giving "EGF".
        list.Invoke();
    });
    list.AddListener([&] { heard += 'G'; });
    list.Invoke();
    EXPECT_EQ(heard, "EEGG");
    heard.clear();
    list.Invoke();
    EXPECT_EQ(heard, "EGF");
}
