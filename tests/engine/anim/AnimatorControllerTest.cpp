/*
 * Checks how controller JSON becomes an AnimatorController, whose states, clips and float names
 * sit in lists that refer to one another by index. The first test loads a good file through the
 * asset database and follows those indices from state to transition to clip. The parameterised
 * test hands small faulty documents straight to Read and expects an AssetError with the right
 * file, JSON path and message. The faulty documents sit in the table at the end, so covering
 * another fault takes just a new row.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimatorControllerTest, AControllerFileLoadsThroughTheAssetDatabase) {
    testing_support::TestWorld world(
        testing_support::TestWorldOptions{.assets = SIEGEBALL_TEST_FIXTURES "/../engine/anim/fixtures", .registerGame = false});
    auto& controller = world.Engine().Assets().Load<AnimatorController>("animations/Door.controller.json");
    EXPECT_EQ(controller.Name(), "Door");
    // The addresses are compared: a second load of the same path must return the object already
    // loaded, not an equal copy.
    EXPECT_EQ(&world.Engine().Assets().Load<AnimatorController>("animations/Door.controller.json"), &controller);

    // DefaultState is an index into States, as are the results of FindState and the target of a
    // transition.
    EXPECT_EQ(controller.States()[static_cast<size_t>(controller.DefaultState())].name, "Closed");
    ASSERT_EQ(controller.AnyStateTransitions().size(), 1u);
    EXPECT_EQ(controller.AnyStateTransitions()[0].to, controller.FindState("Hit"));
    const AnimatorState& opening = controller.States()[static_cast<size_t>(controller.FindState("Opening"))];
    ASSERT_EQ(opening.transitions.size(), 1u);
    EXPECT_TRUE(opening.transitions[0].hasExitTime);
    const AnimatorState& opened = controller.States()[static_cast<size_t>(controller.FindState("Opened"))];
    // A clip index of -1 marks a state without a clip, so check for it before using the index on
    // Clips.
    EXPECT_EQ(opened.clip, -1);

    // Lengths come from the last key unless given; Float tracks of one name share a slot.
    const AnimationClip& open = controller.Clips()[static_cast<size_t>(opening.clip)];
    EXPECT_FLOAT_EQ(open.length, 1);
    const AnimatorState& closed = controller.States()[static_cast<size_t>(controller.FindState("Closed"))];
    EXPECT_FLOAT_EQ(controller.Clips()[static_cast<size_t>(closed.clip)].length, 2);
    // One name in the list although the clips may hold several Alpha tracks; a slot per track
    // would list it more than once.
    EXPECT_EQ(controller.FloatNames(), std::vector<std::string>{"Alpha"});
    // The index 3 relies on the order of the tracks in the fixture file: moving them there breaks
    // this line.
    EXPECT_EQ(open.tracks[3].floatIndex, controller.FindFloat("Alpha"));
}

// One faulty document with the place and the text of the error it must raise. The path is written
// with dots for keys and zero-based brackets for list entries.
struct BrokenCase {
    const char* json;
    const char* path;
    const char* message;
};

class BrokenControllerTest : public ::testing::TestWithParam<BrokenCase> {};

// Read is called without an asset database, so the faults must be found from the document alone.
// An exception of another type is not caught here and fails the test through the framework.
TEST_P(BrokenControllerTest, NamesTheJsonPathOfTheFault) {
    TypeRegistry types;
    LoadContext context("Broken.controller.json", types, nullptr);
    try {
        AnimatorController::Read(Json::parse(GetParam().json), context);
        // Without this line a document that is wrongly accepted would pass the test unnoticed.
        FAIL() << "no error for " << GetParam().json;
    } catch (const AssetError& error) {
        EXPECT_EQ(error.File(), "Broken.controller.json");
        EXPECT_EQ(error.JsonPath(), GetParam().path);
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

// Apart from the fault under test, a row should be valid, or another check may fire first. The
// order of checks shows in the "state" row: "states" is missing there too, yet the unknown key is
// what gets reported. A track key is a pair of time and value, so "keys[1][0]" is the time of the
// second key, here 0.5 after a first key at 1, and "keys[0][1]" is the value of the first.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenControllerTest,
    ::testing::Values(
        BrokenCase{R"({"states": []})", "states", "a controller needs at least one state"},
        BrokenCase{R"({"state": [{"name": "A"}]})", "state", "unknown key 'state' of an animator controller"},
        BrokenCase{R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]", "a second state named 'A'"},
        BrokenCase{R"({"states": [{"name": "A", "clip": "Missing"}]})", "states[0].clip", "no clip named 'Missing'"},
        BrokenCase{R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState", "no state named 'B'"},
        BrokenCase{R"({"parameters": [{"name": "Go", "type": "Float"}], "states": [{"name": "A"}]})", "parameters[0].type",
                   "unknown parameter type 'Float' (Trigger or Bool)"},
        BrokenCase{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})", "transitions[0].to",
                   "no state named 'B'"},
        BrokenCase{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "transitions[0]",
                   "a transition needs conditions or an exit time"},
        BrokenCase{R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "Go"}]}]})",
                   "transitions[0].conditions[0].parameter", "no parameter named 'Go'"},
        BrokenCase{R"({"parameters": [{"name": "Go", "type": "Trigger"}], "states": [{"name": "A"}],
                       "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "Go", "value": false}]}]})",
                   "transitions[0].conditions[0].value", "a trigger condition holds only when the trigger is set"},
        BrokenCase{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1, "canTransitionToSelf": true}]})",
                   "transitions[0].canTransitionToSelf", "only transitions from any state (\"*\") can transition to self"},
        BrokenCase{R"({"states": [{"name": "A"}], "clips": {"C": {"tracks": [{"property": "Color", "keys": [[0, 1]]}]}}})",
                   "clips.C.tracks[0].property", "unknown property 'Color' (LocalPosition, LocalRotation, LocalScale, Active or Float)"},
        BrokenCase{R"({"states": [{"name": "A"}], "clips": {"C": {"tracks": [{"property": "Active", "keys": [[0, 1]]}]}}})",
                   "clips.C.tracks[0].keys[0][1]", "expected a boolean, got an integer"},
        BrokenCase{R"({"states": [{"name": "A"}], "clips": {"C": {"tracks": [{"property": "LocalScale", "keys": [[1, [1, 1, 1]], [0.5, [2, 2, 2]]]}]}}})",
                   "clips.C.tracks[0].keys[1][0]", "keys are not in time order"},
        BrokenCase{R"({"states": [{"name": "A"}], "clips": {"C": {"tracks": [{"property": "Float", "keys": [[0, 1]]}]}}})",
                   "clips.C.tracks[0]", "missing key 'name'"}));

}  // namespace
}  // namespace engine
