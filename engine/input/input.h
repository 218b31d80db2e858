#pragma once
// Input: the raw devices as the game sees them this frame: touches (finger id, position with the
// origin at the bottom-left in pixels, motion since the last frame, phase), the mouse and the keyboard.
// Named axes and buttons live in VirtualInput (on-screen controls) and InputDevices (keys and pads);
// developer keys are read through InputDevices::GetDeveloperKeyDown, which honours their switch.
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;   // small ids from 0, reused once a finger is lifted
    Vector2 position;    // pixels, origin at the bottom-left, y up
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    // Fingers on the screen this frame; a lifted finger is reported once, as Ended.
    static int touchCount();
    // Index 0 .. touchCount() - 1; another index logs an error and gives a Canceled touch with id -1.
    static Touch GetTouch(int index);

    // Pixels, origin at the bottom-left.
    static Vector2 mousePosition();
    // 0 left, 1 right, 2 middle; other numbers read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static int screenWidth();
    static int screenHeight();
};

}  // namespace engine
