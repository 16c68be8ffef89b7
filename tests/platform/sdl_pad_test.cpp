// The SDL back end with SDL's virtual game controller (dummy video driver): a pad
// plugged in while the game runs reaches the same key table as the keyboard, and
// unplugging it lets go of what it held.
#include "platform/keyboard.h"
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SdlPad, AVirtualControllersButtonsAndStickReachTheKeyTable) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlBackend& backend = sdlBackend();
    ASSERT_TRUE(backend.open("pad test"));
    resetKeyboard();
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device));
    backend.pumpEvents(); // the controller arrives (hot-plug) and is opened
    struct Case {
        int button;
        int key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, scan::ENTER},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, scan::UP},
        {SDL_CONTROLLER_BUTTON_START, scan::P},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, scan::ALT},
    };
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualButton(stick, c.button, 1);
        SDL_JoystickUpdate();
        backend.pumpEvents();
        EXPECT_EQ(keyIsDown(c.key), 1) << c.button;
        SDL_JoystickSetVirtualButton(stick, c.button, 0);
        SDL_JoystickUpdate();
        backend.pumpEvents();
        EXPECT_EQ(keyIsDown(c.key), 0) << c.button;
    }
    // The stick pushed left past the dead zone turns left; unplugged, nothing stays held.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    SDL_JoystickUpdate();
    backend.pumpEvents();
    EXPECT_EQ(keyIsDown(scan::LEFT), 1);
    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    backend.pumpEvents();
    EXPECT_EQ(keyIsDown(scan::LEFT), 0);
    backend.close();
}

} // namespace
