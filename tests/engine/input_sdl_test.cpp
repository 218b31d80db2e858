// Platform events as the window hands them over: positions turned to the bottom-left origin, key
// repeats and the platform's mouse/touch echoes ignored, pad axes turned up-positive.
#include <SDL2/SDL.h>  // tests do not get SDL's include folder
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/combined_input.h"
#include "engine/input/input.h"
#include "engine/input/input_devices.h"
#include "engine/input/input_event_sink.h"
#include "support/headless_world.h"

using namespace engine;

// Hand-built SDL events go into InputEventSink::HandleSdlEvent, and what they did is read back
// through Input, CombinedInput and InputDevices. The return value tells whether the event was
// taken, so the tests check it together with the state. An event acts at once, with no Step in
// between; Step is needed only to let a press stop being new. The plug-in test works the other way
// round: a virtual joystick makes SDL queue its own events, and a pump hands them over.
class InputSdl : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The expected positions are worked out from 800 by 600, so this must come after the base
        // SetUp and before any event.
        InputEventSink::SetScreenSize(800, 600);
    }
};

TEST_F(InputSdl, PositionsUseTheBottomLeftOrigin) {
    struct Case {
        float nx, ny;
        Vector2 expected;
    };
    // Finger coordinates are fractions of the screen counted from the top: (0.25, 0.1) gives x =
    // 0.25 * 800 = 200 and y = (1 - 0.1) * 600 = 540.
    const Case fingers[] = {
        {0.0f, 0.0f, {0, 600}},  // the top-left corner
        {0.25f, 0.1f, {200, 540}},
        {1.0f, 1.0f, {800, 0}},
    };
    SDL_FingerID id = 1;
    for (const Case& c : fingers) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 1;
        // Each finger needs its own id to count as a separate touch; none is lifted, so all stay
        // down together.
        e.tfinger.fingerId = id++;
        e.tfinger.x = c.nx;
        e.tfinger.y = c.ny;
        EXPECT_TRUE(InputEventSink::HandleSdlEvent(e));
    }
    ASSERT_EQ(Input::touchCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Input::GetTouch(i).position, fingers[i].expected);

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 10;
    m.motion.y = 0;  // the top row
    InputEventSink::HandleSdlEvent(m);
    // A mouse position is a whole pixel row, so row 0 of 600 becomes 600 - 1 - 0 = 599, not 600 as
    // for a finger.
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 599));
}

TEST_F(InputSdl, EchoesAndRepeatsAreIgnored) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    EXPECT_TRUE(InputEventSink::HandleSdlEvent(key));
    EXPECT_TRUE(CombinedInput::GetButtonDown("Jump"));
    // Ends the frame of the first press. Without it GetButtonDown would still be true and the
    // ignored repeat could not be told apart.
    Step();
    key.key.repeat = 1;
    EXPECT_FALSE(InputEventSink::HandleSdlEvent(key));
    EXPECT_FALSE(CombinedInput::GetButtonDown("Jump"));

    // The platform also reports a finger as a mouse, and the mouse as a finger: one of each is dropped.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.which = SDL_TOUCH_MOUSEID;
    click.button.button = SDL_BUTTON_LEFT;
    EXPECT_FALSE(InputEventSink::HandleSdlEvent(click));
    EXPECT_FALSE(Input::GetMouseButton(0));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_FALSE(InputEventSink::HandleSdlEvent(finger));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSdl, PadAxesReadUpPositiveAndUnopenablePadsAreLogged) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 4;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = -32768;  // pushed fully up
    EXPECT_TRUE(InputEventSink::HandleSdlEvent(axis));
    // SDL gives up as negative, so the sign is turned. Dividing 32768 by 32767 would give 1.00003,
    // outside the tolerance: full travel must read as 1.
    EXPECT_NEAR(CombinedInput::GetAxis("Vertical"), 1.0f, 1e-6f);
    EXPECT_TRUE(InputDevices::gamepadActive());

    LogCapture log;
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 99;  // no such device
    EXPECT_FALSE(InputEventSink::HandleSdlEvent(added));
    EXPECT_TRUE(log.Contains("cannot open game controller"));
}

TEST_F(InputSdl, PadsArePluggedInAndOutWhileTheGameRuns) {
    if (!InputEventSink::InitGamepads()) GTEST_SKIP() << "no game controller support here";
    // The pad has 6 axes, 15 buttons and no hats. The result is a device index, negative on
    // failure.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    auto pump = [] {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) InputEventSink::HandleSdlEvent(e);
    };
    pump();
    EXPECT_EQ(InputDevices::gamepadCount(), 1);
    pump();  // announced once, opened once
    EXPECT_EQ(InputDevices::gamepadCount(), 1);

    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    // The button state set above becomes an event when the joysticks are updated, and the pump
    // then delivers it.
    SDL_JoystickUpdate();
    pump();
    EXPECT_TRUE(CombinedInput::GetButton("Jump"));
    EXPECT_TRUE(InputDevices::gamepadActive());

    SDL_JoystickClose(stick);
    // The test never releases A, so unplugging the pad has to end the held button as well as the
    // pad's active state.
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(InputDevices::gamepadCount(), 0);
    EXPECT_FALSE(CombinedInput::GetButton("Jump"));
    EXPECT_FALSE(InputDevices::gamepadActive());
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
