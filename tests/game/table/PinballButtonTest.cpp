// Clickable targets and target groups, clicked by a ball rolling into their triggers.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "game/table/ButtonShield.h"
#include "game/table/PinballButton.h"
#include "game/table/PinballButtonGroup.h"
#include "tests/game/table/TableFixture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The defaults describe a plain target with no option set. The field order matters, since one case
// below fills the struct by position as {true, true, 2}.
struct TargetOptions {
    bool canBeUnclicked = false;
    bool unClicksAfterTime = false;
    float unClickTime = 0;
};

class PinballButtonTest : public TableFixture {
protected:
    // The ball starts at z -50, far below the targets at z 10, so nothing is clicked until a test
    // calls Hit.
    PinballButtonTest() : ball(Ball({0, 0.75f, -50})) {}

    // Builds a target whose clicks add to the shared counter. A group has to exist before its
    // targets, because its address is handed over here. Tests run a frame after building and
    // before the first hit.
    PinballButton& Target(const Vector3& position, TargetOptions options = {}, PinballButtonGroup* group = nullptr) {
        SceneObject& object = Trigger("Target", position, {1.5f, 1.5f, 1.5f});
        SceneObject& part = world.CreateObject("Moving Part");
        part.GetTransform().SetParent(&object.GetTransform(), false);
        // Rest position of the part, relative to the target: it goes in to 0.5 on a click and
        // comes back to 1.3 on release.
        part.GetTransform().SetLocalPosition({0, 0, 1.3f});
        auto* target = object.AddComponent<PinballButton>();
        target->CanBeUnclicked = options.canBeUnclicked;
        target->UnClicksAfterTime = options.unClicksAfterTime;
        target->UnClickTime = options.unClickTime;
        target->Group = group;
        target->MovingPart = &part;
        target->OnClickEvent.AddListener([this] { ++clicks; });
        return *target;
    }

    PinballButtonGroup& Group(float unClickTime) {
        auto* group = Object("Group", {}).AddComponent<PinballButtonGroup>();
        group->UnClickTime = unClickTime;
        group->AllButtonsClickedEvent.AddListener([this] { ++completions; });
        return *group;
    }

    /// Rolls the ball into the target's trigger from below it (the player's side) or from above.
    void Hit(PinballButton& target, bool fromFront = true) {
        // The sign of the offset picks the side of the hit: for a target at z 10 the ball appears
        // at 9.6 from the front and at 10.4 from behind.
        const Vector3 at = target.GetTransform().Position() + Vector3(0, 0, fromFront ? -0.4f : 0.4f);
        // Parking the ball away for one frame first makes each call a fresh entry into the
        // trigger, even when the same target is hit twice in a row.
        ball.GetTransform().SetPosition({0, 0.75f, -50});
        world.Frame();
        ball.GetTransform().SetPosition(at);
        world.Frame();
    }

    static float PartZ(PinballButton& target) { return target.MovingPart->GetTransform().LocalPosition().z; }

    SceneObject& ball;
    // Summed over all targets of a test, so it can't tell which one was clicked.
    int clicks = 0;
    int completions = 0;
};

TEST_F(PinballButtonTest, AGroupOfThreeFiresWhenItsThirdMemberIsClickedAndUnclicksAllLater) {
    PinballButtonGroup& group = Group(1.0f);
    PinballButton& a = Target({-4, 0.75f, 10}, {}, &group);
    PinballButton& b = Target({0, 0.75f, 10}, {}, &group);
    PinballButton& c = Target({4, 0.75f, 10}, {}, &group);
    world.Frame();
    ASSERT_EQ(group.ButtonsInGroup.size(), 3u);

    Hit(a);
    Hit(a);  // already clicked: nothing
    Hit(b);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(completions, 0);
    world.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(PartZ(a), 0.5f);

    Hit(c);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Count("targetsClicked"), 3);
    // The group's time is 1 s from completion: at 0.8 s all three are still clicked, at 1.1 s all
    // are released. The last 0.4 s give the part time to slide back.
    world.RunSeconds(0.8);
    EXPECT_TRUE(a.IsClicked && b.IsClicked && c.IsClicked);
    world.RunSeconds(0.3);
    EXPECT_FALSE(a.IsClicked || b.IsClicked || c.IsClicked);
    world.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(PartZ(a), 1.3f);
    EXPECT_EQ(completions, 1);
}

// The hits a, b, a, a give four clicks. The group is complete from the second hit on, so hits two,
// three and four each fire it: three completions. The 5 s group time is long enough that no
// release falls between the hits.
TEST_F(PinballButtonTest, ATargetThatCanBeUnclickedFiresOnEveryHitAndRefiresACompleteGroup) {
    PinballButtonGroup& group = Group(5.0f);
    PinballButton& a = Target({-2, 0.75f, 10}, {.canBeUnclicked = true}, &group);
    PinballButton& b = Target({2, 0.75f, 10}, {}, &group);
    world.Frame();
    Hit(a);
    Hit(b);
    Hit(a);
    Hit(a);
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(a.IsClicked);
}

// The name becomes the suffix of the generated test's name, so it must be unique and made of
// letters and digits.
struct StayCase {
    const char* name;
    TargetOptions options;
    double after;     // seconds after the click
    bool stillClicked;
};

class PinballButtonStayTest : public PinballButtonTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(PinballButtonStayTest, ATargetUnclicksItselfOnlyWithItsOwnTimer) {
    // No group is passed, so only the target's own timer could release it.
    PinballButton& target = Target({0, 0.75f, 10}, GetParam().options);
    world.Frame();
    Hit(target);
    ASSERT_TRUE(target.IsClicked);
    world.RunSeconds(GetParam().after);
    EXPECT_EQ(target.IsClicked, GetParam().stillClicked);
}

// The 2 s timer is checked just before and just after it ends, at 1.9 s and 2.05 s. In the last
// case CanBeUnclicked wins over the timer: the target is still clicked after 5 s.
INSTANTIATE_TEST_SUITE_P(
    Options, PinballButtonStayTest,
    ::testing::Values(StayCase{"NoOptionStaysClicked", {}, 30, true},
                      StayCase{"TimerNotYetRunOut", {.unClicksAfterTime = true, .unClickTime = 2}, 1.9, true},
                      StayCase{"TimerRunOut", {.unClicksAfterTime = true, .unClickTime = 2}, 2.05, false},
                      StayCase{"UnclickableIgnoresTheTimer", {true, true, 2}, 5, true}),
    [](const ::testing::TestParamInfo<StayCase>& info) { return std::string(info.param.name); });

// The sign of x selects the half of the table. Together with the side of the hit it decides the
// expected state.
struct ShieldCase {
    const char* name;
    float x;
    bool fromFront;
    const char* state;  // DownBack follows "FrontHit", DownFront follows "BackHit"
};

class ShieldTest : public PinballButtonTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldTest, TheShieldShowsTheSideOfTheHitMirroredOnTheLeftHalf) {
    PinballButton& target = Target({GetParam().x, 0.75f, 10});
    SceneObject& shieldObject = Object("Shield", {GetParam().x, 0.75f, 11});
    shieldObject.AddComponent<engine::Animator>()->Controller =
        &world.Engine().Assets().Load<engine::AnimatorController>("animations/ButtonShield.controller.json");
    target.buttonShield = shieldObject.AddComponent<ButtonShield>();
    world.Frame();

    Hit(target, GetParam().fromFront);
    // One more frame after the hit, so the animator has entered its new state before the name is
    // read.
    world.Frame();
    EXPECT_EQ(shieldObject.GetComponent<engine::Animator>()->CurrentStateName(), GetParam().state);
    // Released by a direct call, as this target has neither timer nor group. The shield must reach
    // the same state whichever way it went down.
    target.UnClick();
    world.Frame();
    EXPECT_EQ(shieldObject.GetComponent<engine::Animator>()->CurrentStateName(), "Rise");
}

// All four pairings of half and side: a front hit gives DownBack at x 5 but DownFront at x -5, and
// a back hit gives the reverse.
INSTANTIATE_TEST_SUITE_P(Sides, ShieldTest,
                         ::testing::Values(ShieldCase{"RightHalfFront", 5, true, "DownBack"},
                                           ShieldCase{"RightHalfBack", 5, false, "DownFront"},
                                           ShieldCase{"LeftHalfFront", -5, true, "DownFront"},
                                           ShieldCase{"LeftHalfBack", -5, false, "DownBack"}),
                         [](const ::testing::TestParamInfo<ShieldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
