/*
 * Checks key and axis names in both directions, then how raw axis input becomes state the game can
 * ask for. The second test builds a TestWorld, injects gamepad values and runs a frame before each
 * query. The trigger steps build on one another, because whether the trigger counts as held
 * depends on the frame before.
 */
#include "engine/input/InputSystem.h"

#include "engine/runtime/Engine.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using testing_support::TestWorld;
using testing_support::TestWorldOptions;

TEST(KeyNames, EveryKeyReadsBackFromItsNameAndUnknownNamesAreNone) {
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
        auto key = static_cast<KeyCode>(k);
        ASSERT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyName(KeyCode::LeftArrow), "LeftArrow");
    EXPECT_EQ(KeyName(KeyCode::Alpha7), "Alpha7");
    EXPECT_EQ(KeyName(KeyCode::GamepadSouth), "GamepadSouth");
    // Matching is case-sensitive: "LeftArrow" is found, "leftarrow" is not.
    EXPECT_FALSE(KeyFromName("leftarrow"));
    EXPECT_FALSE(KeyFromName(""));
    EXPECT_TRUE(IsGamepadKey(KeyCode::GamepadRightTrigger));
    EXPECT_FALSE(IsGamepadKey(KeyCode::F12));
    for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
        EXPECT_EQ(AxisFromName(AxisName(static_cast<GamepadAxis>(a))), static_cast<GamepadAxis>(a));
}

TEST(InputSystem, AxesAreClampedAndATriggerIsAKeyHeldFromHalfWayWithSomeSlackBeforeItLetsGo) {
    TestWorld world(TestWorldOptions{.registerGame = false});
    InputSystem& input = *world.Engine().GetSystem<InputSystem>();
    input.InjectAxis(GamepadAxis::LeftX, -3);
    input.InjectAxis(GamepadAxis::RightTrigger, 0.6f);
    world.Frame();
    EXPECT_EQ(input.GetAxis(GamepadAxis::LeftX), -1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::GamepadRightTrigger));
    EXPECT_EQ(input.FirstKeyPressedThisFrame(), KeyCode::GamepadRightTrigger);

    struct Step {
        float pull;
        bool held;
    };
    // Order matters here. After the 0.6 pull, 0.45 is still held; once 0.39 has let go, the same
    // 0.45 no longer presses, and it takes 0.51 to hold again. NaN releases the key.
    for (Step step : {Step{0.45f, true}, {0.39f, false}, {0.45f, false}, {0.51f, true}, {NAN, false}}) {
        input.InjectAxis(GamepadAxis::RightTrigger, step.pull);
        world.Frame();
        EXPECT_EQ(input.GetKey(KeyCode::GamepadRightTrigger), step.held) << "pull " << step.pull;
    }
    EXPECT_EQ(input.GetAxis(GamepadAxis::RightTrigger), 0) << "a value that is no number reads as rest";
    // A frame in which no key goes down reports no first key.
    world.Frame();
    EXPECT_FALSE(input.FirstKeyPressedThisFrame());
}

}  // namespace
}  // namespace engine
