// The window's events reaching the input layer once it is attached, and its size becoming the screen.
#include <SDL2/SDL.h>  // tests do not get SDL's include folder
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/input/combined_input.h"
#include "engine/input/input.h"
#include "engine/input/input_event_sink.h"
#include "engine/platform/window.h"
#include "support/headless_world.h"

using namespace engine;

class InputWindow : public HeadlessWorld {};

TEST_F(InputWindow, AttachedWindowFeedsItsEventsAndSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.hidden = true;
    std::unique_ptr<Window> window = Window::Create(options);
    if (!window) GTEST_SKIP() << "no window can be made here";
    InputEventSink::AttachWindow(*window);
    EXPECT_EQ(Input::screenWidth(), window->width());
    EXPECT_EQ(Input::screenHeight(), window->height());

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    SDL_PushEvent(&key);
    window->PumpEvents();
    EXPECT_EQ(CombinedInput::GetAxis("Vertical"), 1.0f);

    InputEventSink::DetachWindow();
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    window->PumpEvents();
    EXPECT_EQ(CombinedInput::GetAxis("Vertical"), 1.0f);  // no longer listening
}
