#pragma once
// InputEventSink (engine-internal): where the window hands over its platform events. Each event
// updates the device state behind Input, InputDevices and CursorLocking, and touches and the left
// mouse button are passed on to the UI's EventSystem as pointers (fingers by finger id, the mouse as
// EventSystem::kMousePointerId). Positions are pixels with the origin at the bottom-left.
// InputEvent is the platform-neutral form; HandleSdlEvent translates an SDL event into it, and
// AttachWindow takes every event the window pumps.
#include <cstdint>
#include <string_view>

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

union SDL_Event;

namespace engine {

class Window;

struct InputEvent {
    enum class Type : std::uint8_t {
        KeyDown,
        KeyUp,
        MouseButtonDown,
        MouseButtonUp,
        MouseMotion,
        FingerDown,
        FingerMotion,
        FingerUp,
        GamepadAdded,
        GamepadRemoved,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadAxisMotion,
        FocusLost,
        Resized,
    };
    Type type = Type::FocusLost;
    KeyCode key = KeyCode::None;
    int mouseButton = 0;  // 0 left, 1 right, 2 middle
    GamepadButton padButton = GamepadButton::Count;
    GamepadAxis padAxis = GamepadAxis::Count;
    std::int64_t id = 0;  // the platform's finger id, or the gamepad's instance id
    Vector2 position;     // mouse and fingers: pixels, origin at the bottom-left
    Vector2 motion;       // mouse: relative motion in pixels, y up
    float value = 0.0f;   // gamepad axis: sticks -1..1 (up positive), triggers 0..1
    int width = 0;        // Resized: the new screen size in pixels
    int height = 0;
    void* device = nullptr;  // GamepadAdded: the opened platform controller, closed when it goes
};

class InputEventSink {
public:
    static void Feed(const InputEvent& event);
    // Returns whether the event was an input event (handled here).
    static bool HandleSdlEvent(const SDL_Event& event);
    // The key an SDL key name ("Escape", "Left Shift", "A") stands for; None for one the game lacks.
    static KeyCode KeyNamed(std::string_view sdlName);
    // The window reports its size at start; size changes arriving as window events are picked up.
    static void SetScreenSize(int width, int height);
    // Starts SDL's game controller support (hot-plugged pads then arrive as events). Returns false,
    // with a logged error, when it cannot start; the game goes on without pads.
    static bool InitGamepads();
    // Closes every open gamepad.
    static void Shutdown();

    // The whole wiring to a window: its raw events come here, its size is the screen size, the
    // cursor lock is applied to it, and gamepads start. Detach before the window goes.
    static void AttachWindow(Window& window);
    static void DetachWindow();
};

}  // namespace engine
