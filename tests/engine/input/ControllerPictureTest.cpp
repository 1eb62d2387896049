// Game controllers arrive through the window's event loop, so this runs with a window (in the
// binary of the picture tests), with SDL's virtual controller standing in for a real one.
#include "engine/input/InputSystem.h"

#include "engine/runtime/Engine.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ControllerPicture, AControllerPluggedInWhileTheGameRunsIsReadAndUnpluggingItLetsGoOfEverything) {
    testing_support::TestWorld world({.registerGame = false, .window = true});
    InputSystem& input = *world.Engine().GetSystem<InputSystem>();
    // Runs a frame with no controller first, so the device arrives in the middle of a running game
    // and not at startup.
    world.Frame();
    ASSERT_EQ(input.ControllerCount(), 0);

    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Attaching yields a device index, but the calls that set virtual buttons and axes need an
    // opened joystick.
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    world.Frame(2);
    ASSERT_EQ(input.ControllerCount(), 1);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    // SDL's vertical axis grows downwards, so the lowest value has to read as +1, meaning up.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
    // About 0.09 of the full range, which must come out as exactly zero.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 3000);    // inside the dead zone
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    world.Frame(2);
    EXPECT_TRUE(input.GetKey(KeyCode::GamepadSouth));
    EXPECT_TRUE(input.GetKey(KeyCode::GamepadLeftShoulder));
    EXPECT_FLOAT_EQ(input.GetAxis(GamepadAxis::LeftY), 1);
    EXPECT_EQ(input.GetAxis(GamepadAxis::LeftX), 0);
    EXPECT_FLOAT_EQ(input.GetAxis(GamepadAxis::RightTrigger), 1);
    // The trigger is an axis in SDL but is also read as a key once pulled.
    EXPECT_TRUE(input.GetKey(KeyCode::GamepadRightTrigger));

    // Everything is still held at this point, so the releases checked below can come only from the
    // controller going away.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    world.Frame(2);
    EXPECT_EQ(input.ControllerCount(), 0);
    EXPECT_FALSE(input.GetKey(KeyCode::GamepadSouth));
    EXPECT_FALSE(input.GetKey(KeyCode::GamepadLeftShoulder));
    EXPECT_EQ(input.GetAxis(GamepadAxis::LeftY), 0);
    EXPECT_FALSE(input.GetKey(KeyCode::GamepadRightTrigger));
}

}  // namespace
}  // namespace engine
