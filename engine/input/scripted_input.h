#pragma once
// ScriptedInput: an InputScript played into the running game as one more input source. CombinedInput
// merges it like the keyboard (the larger axis magnitude, a button held when any source holds it,
// down and up for one frame), so the game reads it as real input, headless or in a window. Events
// apply at the start of the first frame that begins at or past their `at` (after the window's own
// events); keys go in as key presses and taps as touches, so the UI's event system sees them as it
// sees a finger: taps land at the UI's screen size (1280 x 720 headless). Keys and taps are released
// at the start of the next frame. An aim line hands the view to the game: the handler the game
// registered under its name runs at the start of every frame from then on, after the frame's events,
// until the next aim line. Playing allocates nothing per frame.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/input/input_script.h"

namespace engine {

class ScriptedInput {
public:
    // Plays the script in the current Runtime from its next frame, `at` counted from now; replaces a
    // script already playing. It stops with that Runtime.
    static void Play(InputScript script);
    static void Stop();
    static bool playing();
    // The start line of the script playing, if it has one.
    static std::optional<InputScriptStart> StartPose();

    // The aim handler of that name, kept for the process (an empty one removes it); registered between
    // frames, never from a handler. An aim line naming no registered handler is logged when it comes
    // due and aims nothing.
    static void SetAimHandler(std::string_view name, std::function<void()> handler);
    // The handler name of the aim line in force ("" when none is).
    static std::string_view Aim();

    // The scripted source alone (0 and false when nothing plays).
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

}  // namespace engine
