/*
 * Registers a few small types in the TypeRegistry of a TestWorld, then fills their fields from
 * JSON and calls their methods by name. The fixture's constructor does the registration, so each
 * test starts with a new world and registry. Read turns a load into a string, empty on success,
 * which lets the tests compare error texts directly. The methods append to heard, which shows
 * which one ran, in what order and with what argument.
 */
#include "engine/reflect/AssetError.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

enum class Mood { Calm, Angry };

struct Wave {
    int Count = 0;
    float Delay = 0;
};

class Unit : public Component {
public:
    int HP = 10;
    std::string Title;
    // Boss inherits this list, so calls to methods of either class end up in it in call order.
    std::vector<std::string> heard;
    void Hit() { heard.push_back("Unit.Hit"); }
    void Heal(int amount) { heard.push_back("Heal " + std::to_string(amount)); }
};

class Boss : public Unit {
public:
    Mood Temper = Mood::Calm;
    // One byte wide, so an ordinary JSON integer can be out of range: 255 fits, while 256 and -1
    // are refused.
    uint8_t Rank = 0;
    Color Tint;
    Vector3 Offset;
    std::vector<Wave> Waves;
    Ref<SceneObject> Target;
    // Registered as "Hit" in spite of its C++ name, so it competes with Unit's Hit in the registry
    // and not through C++ overriding.
    void BossHit() { heard.push_back("Boss.Hit"); }
    void Say(std::string text) { heard.push_back("Say " + text); }
    // Null is a valid argument here and is logged as "nothing".
    void Aim(SceneObject* object) { heard.push_back("Aim " + (object ? object->Name() : std::string("nothing"))); }
};

class TypeRegistryTest : public ::testing::Test {
protected:
    TypeRegistryTest() {
        TypeRegistry& types = world.Types();
        types.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        types.Struct<Wave>("Wave").Field("Count", &Wave::Count).Field("Delay", &Wave::Delay);
        types.Component<Unit>("Unit").Field("HP", &Unit::HP).Field("Title", &Unit::Title).Method("Hit", &Unit::Hit).Method("Heal", &Unit::Heal);
        types.Component<Boss>("Boss")
            .Base<Unit>()
            .Field("Temper", &Boss::Temper)
            .Field("Rank", &Boss::Rank)
            .Field("Tint", &Boss::Tint)
            .Field("Offset", &Boss::Offset)
            .Field("Waves", &Boss::Waves)
            .Field("Target", &Boss::Target)
            .Method("Hit", &Boss::BossHit)
            .Method("Say", &Boss::Say)
            .Method("Aim", &Boss::Aim);
    }

    /// Reads `json` onto `boss`; returns the error text, or "" when it loaded.
    std::string Read(const char* json, Boss& boss) {
        // The name given here is the prefix of the error texts expected below.
        LoadContext context("boss.json", world.Types(), nullptr);
        try {
            world.Types().Find("Boss")->ReadFields(static_cast<Component*>(&boss), Json::parse(json), context);
        } catch (const AssetError& error) {
            return error.what();
        }
        return "";
    }

    // Members are initialised before the constructor's body runs, so the registry exists by the
    // time the types are added to it.
    TestWorld world{TestWorldOptions{.registerGame = false}};
};

TEST_F(TypeRegistryTest, FieldsOfEveryKindAreReadIncludingInheritedOnes) {
    Boss boss;
    // HP is written as 3.0 and still fits an int because it has no fraction; 2.5 is refused in the
    // next test. HP and Title belong to Unit, so they load only if reading a Boss also covers its
    // base.
    ASSERT_EQ(Read(R"({"HP": 3.0, "Title": "Ogre", "Temper": "Angry", "Rank": 255, "Tint": "#FF000080",
                      "Offset": [1, 2.5, -3], "Waves": [{"Count": 2}, {"Count": 5, "Delay": 1}]})",
                   boss),
              "");
    EXPECT_EQ(boss.HP, 3);
    EXPECT_EQ(boss.Title, "Ogre");
    EXPECT_EQ(boss.Temper, Mood::Angry);
    EXPECT_EQ(boss.Rank, 255);
    EXPECT_FLOAT_EQ(boss.Tint.r, 1.0f);
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(boss.Tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(boss.Offset, Vector3(1, 2.5f, -3));
    ASSERT_EQ(boss.Waves.size(), 2u);
    EXPECT_EQ(boss.Waves[1].Count, 5);
    EXPECT_FLOAT_EQ(boss.Waves[1].Delay, 1.0f);
}

TEST_F(TypeRegistryTest, AValueOfTheWrongShapeIsReportedWithItsPath) {
    struct Case {
        const char* json;
        const char* what;
    };
    // A path runs from the outermost field inwards, with an index in brackets and a dot before a
    // nested field: the second wave's bad count is at Waves[1].Count.
    const Case cases[] = {
        {R"({"HP": 2.5})", "boss.json: HP: expected an integer, got a number"},
        {R"({"Rank": 256})", "boss.json: Rank: integer out of range"},
        {R"({"Rank": -1})", "boss.json: Rank: integer out of range"},
        {R"({"Title": 4})", "boss.json: Title: expected a string, got an integer"},
        {R"({"Temper": "Sleepy"})", "boss.json: Temper: unknown value 'Sleepy' of Mood"},
        {R"({"Offset": [1, 2]})", "boss.json: Offset: expected an array of 3 numbers, got an array"},
        {R"({"Waves": [{"Count": 1}, {"Count": "many"}]})", "boss.json: Waves[1].Count: expected an integer, got a string"},
        {R"({"Waves": [{"Size": 1}]})", "boss.json: Waves[0].Size: unknown field 'Size' of Wave"},
        {R"({"Target": {"ref": "a"}})", "boss.json: Target: references cannot be used here"},
    };
    for (const Case& c : cases) {
        // A new Boss for each case keeps values read by one case out of the next.
        Boss boss;
        EXPECT_EQ(Read(c.json, boss), c.what) << c.json;
    }
}

TEST_F(TypeRegistryTest, MethodsAreCalledByNameWithTheirArgumentAndADerivedOneWins) {
    SceneObject& target = world.CreateObject("Tower");
    Boss boss;
    const TypeInfo& type = *world.Types().Find("Boss");
    EXPECT_EQ(world.Types().TypeOf(boss), &type);
    EXPECT_TRUE(type.IsA(*world.Types().Find("Unit")));
    // Both classes have a "Hit" entry and the lookup on Boss has to give its own. "Heal" is
    // registered on Unit alone, so it has to be found through the base.
    type.FindMethod("Hit")->invoke(boss, MethodArg{});
    type.FindMethod("Heal")->invoke(boss, MethodArg{7});
    type.FindMethod("Say")->invoke(boss, MethodArg{std::string("boo")});
    // The argument carries an Object pointer while Aim takes a SceneObject pointer, so the
    // conversion happens inside invoke.
    type.FindMethod("Aim")->invoke(boss, MethodArg{static_cast<Object*>(&target)});
    // An empty argument reaches Aim as a null pointer.
    type.FindMethod("Aim")->invoke(boss, MethodArg{});
    EXPECT_THAT(boss.heard, ElementsAre("Boss.Hit", "Heal 7", "Say boo", "Aim Tower", "Aim nothing"));
    EXPECT_EQ(type.FindMethod("Heal")->argument, MethodArgKind::Int);
    EXPECT_EQ(type.FindMethod("Missing"), nullptr);
}

TEST_F(TypeRegistryTest, RegisteringANameTwiceIsAnError) {
    // The fixture's constructor has already registered "Unit".
    EXPECT_THROW(world.Types().Component<Unit>("Unit"), std::logic_error);
}

}  // namespace
}  // namespace engine
