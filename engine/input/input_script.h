#pragma once
// InputScript: timed inputs read from JSON Lines text, one object per line (blank lines and lines
// starting with "//" are skipped), for ScriptedInput to play:
//   {"at": 0.5, "axis": "Vertical", "value": 1}   the axis reads the value from then on (0 lets go)
//   {"at": 2.0, "hold": "Jump"}  {"at": 2.2, "release": "Jump"}
//   {"at": 3.0, "tap": [0.5, 0.9]}                a touch pressed and lifted there (0..1 from the top left)
//   {"at": 4.0, "key": "Escape"}                  a key pressed and released (SDL key names)
//   {"at": 6.0, "aim": "nearest-npc"}             from then on the game's aim handler of that name turns
//                                                 the view each frame (ScriptedInput::SetAimHandler), until
//                                                 the next aim line; "none" stops aiming
//   {"start": [x, z], "yaw": 90}                  optional, first: where the game puts the player
// `at` is unscaled seconds since the script began playing, never earlier than the line before.
// Axis and button names are those of the device tables (InputDevices), which the on-screen controls
// write too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace engine {

// Where the game scene stands the player: on the highest surface under (x, z), facing yaw degrees.
struct InputScriptStart {
    float x = 0.0f;
    float z = 0.0f;
    float yaw = 0.0f;
};

struct InputScriptEvent {
    enum class Kind : std::uint8_t { Axis, Hold, Release, Tap, Key, Aim };
    double at = 0.0;
    Kind kind = Kind::Axis;
    std::string name;    // Axis, Hold, Release; Aim: the handler ("none": no aim)
    float value = 0.0f;  // Axis
    Vector2 point;       // Tap: 0..1 from the top left
    KeyCode key = KeyCode::None;
    int line = 0;  // the line of the text it came from
};

class InputScript {
public:
    // False, with "line N: <reason>" in `error`, at the first line that is not a valid event.
    static bool Parse(std::string_view text, InputScript& out, std::string& error);

    std::vector<InputScriptEvent> events;
    std::optional<InputScriptStart> start;
};

}  // namespace engine
