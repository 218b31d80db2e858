// Keyboard, gamepad and mouse as named axes and buttons, merged with the on-screen controls at read
// time; the gamepad-in-use flag, mouse look with the cursor lock, and the developer keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/combined_input.h"
#include "engine/input/cursor_locking.h"
#include "engine/input/input.h"
#include "engine/input/input_devices.h"
#include "engine/input/input_event_sink.h"
#include "engine/input/virtual_input.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Goes in through the event sink, as the other helpers do, so a test covers the whole path from
// event to named button. The new state can be read at once, without a Step in between.
void Key(KeyCode key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    InputEventSink::Feed(e);
}

// The tests that rely on the default pad id send no GamepadAdded first, so events from an
// unannounced pad must count as well.
void PadButton(GamepadButton button, bool down, std::int64_t pad = 7) {
    InputEvent e;
    e.type = down ? InputEvent::Type::GamepadButtonDown : InputEvent::Type::GamepadButtonUp;
    e.id = pad;
    e.padButton = button;
    InputEventSink::Feed(e);
}

// An axis keeps its last value until another event for the same axis arrives, so a test has to
// send 0 to bring a stick back to rest.
void PadAxis(GamepadAxis axis, float value, std::int64_t pad = 7) {
    InputEvent e;
    e.type = InputEvent::Type::GamepadAxisMotion;
    e.id = pad;
    e.padAxis = axis;
    e.value = value;
    InputEventSink::Feed(e);
}

// Motion is passed apart from position because a locked cursor can report movement while its
// position stays the same. The button number has no meaning for motion events, and the tests pass
// 0 there.
void Mouse(InputEvent::Type type, int button, Vector2 position, Vector2 motion = {}) {
    InputEvent e;
    e.type = type;
    e.mouseButton = button;
    e.position = position;
    e.motion = motion;
    InputEventSink::Feed(e);
}

void Finger(InputEvent::Type type, std::int64_t id, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    InputEventSink::Feed(e);
}

}  // namespace

// Step from the base fixture moves on one frame, which is what ends the one-frame Down and Up
// states and the per-frame mouse amounts.
class InputDevicesTest : public HeadlessWorld {};

TEST_F(InputDevicesTest, EveryNamedButtonTheGameReadsHasAKey) {
    const std::vector<std::string_view> names{"Aim", "Fire", "Crouch", "Walk", "Sprint", "Jump", "ShootRope",
                                              "Fly", "Action", "Reset", "Laser", "Flame", "Webthrow",
                                              "Ballonthrow", "Bubblethrow", "Fire2", "TurnLeft", "TurnRight",
                                              "SuperKick"};
    for (std::string_view name : names) {
        bool found = false;
        // One name may have several bindings, so the result is gathered over the whole table. An
        // entry without a key does not satisfy the check.
        for (const DeviceButtonBinding& b : InputDevices::ButtonBindings()) found = found || (b.name == name && b.key != KeyCode::None);
        EXPECT_TRUE(found) << name;
    }
    for (std::string_view axis : {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R", "Vertical_Heli", "Lean", "Radio"}) {
        bool found = false;
        // Axes are matched by name alone, with no demand that a key drives them.
        for (const DeviceAxisBinding& b : InputDevices::AxisBindings()) found = found || b.name == axis;
        EXPECT_TRUE(found) << axis;
    }
}

TEST_F(InputDevicesTest, KeysGiveTheirButtonsForOneFramePressAndRelease) {
    struct Case {
        KeyCode key;
        const char* name;
    };
    const Case cases[] = {
        {KeyCode::Space, "Jump"},      {KeyCode::LeftShift, "Sprint"}, {KeyCode::C, "Crouch"},
        {KeyCode::LeftControl, "Walk"}, {KeyCode::J, "Fire"},          {KeyCode::K, "Aim"},
        {KeyCode::L, "Fire2"},         {KeyCode::G, "ShootRope"},      {KeyCode::V, "Fly"},
        {KeyCode::T, "Action"},        {KeyCode::X, "Reset"},          {KeyCode::H, "SuperKick"},
        {KeyCode::Q, "TurnLeft"},      {KeyCode::E, "TurnRight"},      {KeyCode::Alpha1, "Laser"},
        {KeyCode::Alpha2, "Flame"},    {KeyCode::Alpha3, "Webthrow"},  {KeyCode::Alpha4, "Ballonthrow"},
        {KeyCode::Alpha5, "Bubblethrow"},
    };
    // Down holds only in the frame of the press and Up only in the frame of the release, while
    // GetButton follows the key itself. The closing Step clears the Up state, so the next key
    // starts in a fresh frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Key(c.key, true);
        EXPECT_TRUE(CombinedInput::GetButton(c.name));
        EXPECT_TRUE(CombinedInput::GetButtonDown(c.name));
        Step();
        EXPECT_TRUE(CombinedInput::GetButton(c.name));
        EXPECT_FALSE(CombinedInput::GetButtonDown(c.name));
        Key(c.key, false);
        EXPECT_FALSE(CombinedInput::GetButton(c.name));
        EXPECT_TRUE(CombinedInput::GetButtonUp(c.name));
        Step();
        EXPECT_FALSE(CombinedInput::GetButtonUp(c.name));
    }
}

TEST_F(InputDevicesTest, KeysGiveTheirAxes) {
    struct Case {
        KeyCode key;
        const char* axis;
        float value;
    };
    const Case cases[] = {
        {KeyCode::W, "Vertical", 1.0f},          {KeyCode::UpArrow, "Vertical", 1.0f},
        {KeyCode::S, "Vertical", -1.0f},         {KeyCode::DownArrow, "Vertical", -1.0f},
        {KeyCode::D, "Horizontal", 1.0f},        {KeyCode::RightArrow, "Horizontal", 1.0f},
        {KeyCode::A, "Horizontal", -1.0f},       {KeyCode::LeftArrow, "Horizontal", -1.0f},
        {KeyCode::R, "Vertical_Heli", 1.0f},     {KeyCode::F, "Vertical_Heli", -1.0f},
        {KeyCode::E, "Lean", 1.0f},              {KeyCode::Q, "Lean", -1.0f},
        {KeyCode::Period, "Radio", 1.0f},        {KeyCode::Comma, "Radio", -1.0f},
    };
    // No Step is needed here: an axis follows the keys held at the moment of the read. Each key is
    // let go before the next, since two keys of one axis would add up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        Key(c.key, true);
        EXPECT_EQ(CombinedInput::GetAxis(c.axis), c.value);
        Key(c.key, false);
        EXPECT_EQ(CombinedInput::GetAxis(c.axis), 0.0f);
    }
    // Opposite keys cancel out.
    Key(KeyCode::A, true);
    // A gives -1 and D gives +1, so the sum is 0 while both are held.
    Key(KeyCode::D, true);
    EXPECT_EQ(CombinedInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputDevicesTest, PadButtonsAndTriggersGiveTheirButtons) {
    struct Case {
        GamepadButton button;
        const char* name;
    };
    // One pad button may drive two names: West gives Fire2 and Action, and each shoulder gives a
    // turn as well as its own action. Such buttons appear once for each name.
    const Case cases[] = {
        {GamepadButton::South, "Jump"},          {GamepadButton::East, "Crouch"},
        {GamepadButton::North, "Fly"},           {GamepadButton::West, "Fire2"},
        {GamepadButton::West, "Action"},         {GamepadButton::LeftShoulder, "ShootRope"},
        {GamepadButton::RightShoulder, "SuperKick"}, {GamepadButton::LeftShoulder, "TurnLeft"},
        {GamepadButton::RightShoulder, "TurnRight"}, {GamepadButton::LeftStick, "Sprint"},
        {GamepadButton::RightStick, "Reset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PadButton(c.button, true);
        EXPECT_TRUE(CombinedInput::GetButtonDown(c.name));
        PadButton(c.button, false);
        EXPECT_FALSE(CombinedInput::GetButton(c.name));
        // Ends the frame after each release, so that a button listed twice is pressed anew in a
        // later frame and gives Down again.
        Step();
    }
    // A trigger is analogue but read as a button, with the switching point somewhere between 0.4
    // and 0.6. Crossing it counts as a press, so Down is reported as it would be for a key.
    PadAxis(GamepadAxis::RightTrigger, 0.4f);
    EXPECT_FALSE(CombinedInput::GetButton("Fire"));
    PadAxis(GamepadAxis::RightTrigger, 0.6f);
    EXPECT_TRUE(CombinedInput::GetButtonDown("Fire"));
    PadAxis(GamepadAxis::LeftTrigger, 1.0f);
    EXPECT_TRUE(CombinedInput::GetButton("Aim"));
    // The D-pad acts as a pair of digital axes: up gives the full +1 on one, left the full -1 on
    // the other.
    PadButton(GamepadButton::DpadUp, true);
    EXPECT_EQ(CombinedInput::GetAxis("Vertical_Heli"), 1.0f);
    PadButton(GamepadButton::DpadLeft, true);
    EXPECT_EQ(CombinedInput::GetAxis("Radio"), -1.0f);
}

TEST_F(InputDevicesTest, SticksAreDeadZonedAndTheRightStickGivesPerFrameLookAmounts) {
    PadAxis(GamepadAxis::LeftX, 0.1f);  // inside the dead zone
    EXPECT_EQ(CombinedInput::GetAxis("Horizontal"), 0.0f);
    // The remaining travel is stretched to the full range so the output starts from 0 at the edge:
    // with a dead zone of 0.15, (0.575 - 0.15) / (1 - 0.15) = 0.5.
    PadAxis(GamepadAxis::LeftX, 0.575f);  // half of the travel past the dead zone
    EXPECT_NEAR(CombinedInput::GetAxis("Horizontal"), 0.5f, 1e-5f);
    PadAxis(GamepadAxis::LeftX, 0.0f);
    // A positive LeftY means forward, the same sign the W key gives, so no flip lies between the
    // event and the axis.
    PadAxis(GamepadAxis::LeftY, 1.0f);
    EXPECT_NEAR(CombinedInput::GetAxis("Vertical"), 1.0f, 1e-6f);

    Step();
    // Look axes are amounts for one frame, not stick positions: -1 × 0.5 per second × 1/60 s =
    // -1/120.
    PadAxis(GamepadAxis::RightX, -1.0f);
    PadAxis(GamepadAxis::RightY, 0.0f);
    // Full deflection looks half a screen side per second; a headless frame is 1/60 s.
    EXPECT_NEAR(CombinedInput::GetAxis("Horizontal_R"), -1.0f / 120.0f, 1e-6f);
    EXPECT_EQ(CombinedInput::GetAxis("Vertical_R"), 0.0f);
}

TEST_F(InputDevicesTest, AxesTakeTheLargerMagnitudeAndButtonsEitherSource) {
    struct Case {
        float onScreen;
        float stick;
        float expected;
    };
    // The comparison uses the stick value after its dead zone, so 0.575 counts as 0.5 and 0.1 as
    // 0. In the second row 0.7 beats 0.5 by magnitude and keeps its minus sign.
    const Case cases[] = {
        {0.3f, 0.575f, 0.5f},    // the pad is further out
        {-0.7f, 0.575f, -0.7f},  // the stick on screen is further out
        {0.5f, -0.575f, 0.5f},   // a tie goes to the on-screen control
        {0.0f, 0.1f, 0.0f},      // a resting pad does not hide the stick
        {-0.2f, 0.0f, -0.2f},
    };
    VirtualAxis axis = VirtualInput::RegisterVirtualAxis("Horizontal");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onScreen);
        // Both sources keep their last value, so each row sets both and nothing of the row before
        // remains.
        axis.Update(c.onScreen);
        PadAxis(GamepadAxis::LeftX, c.stick);
        EXPECT_NEAR(CombinedInput::GetAxis("Horizontal"), c.expected, 1e-5f);
    }
    // The devices never take the virtual axis's place.
    EXPECT_TRUE(axis.IsOwner());

    VirtualInput::PressButton("Jump");
    EXPECT_TRUE(CombinedInput::GetButton("Jump"));
    Key(KeyCode::Space, true);
    // Space is still down, so letting go of the on-screen button must not release Jump; it ends
    // only when the last source lets go.
    VirtualInput::ReleaseButton("Jump");
    EXPECT_TRUE(CombinedInput::GetButton("Jump"));
    Key(KeyCode::Space, false);
    EXPECT_FALSE(CombinedInput::GetButton("Jump"));
    // Names only the on-screen controls give still merge.
    VirtualAxis map = VirtualInput::RegisterVirtualAxis("Horizontal_Map");
    map.Update(0.4f);
    EXPECT_FLOAT_EQ(CombinedInput::GetAxis("Horizontal_Map"), 0.4f);
}

TEST_F(InputDevicesTest, MouseLookWhileTheRightButtonHoldsTheCursorLocked) {
    std::vector<bool> changes;
    // The callback holds a reference to the local vector, so it has to be removed before the test
    // returns. The checks below are EXPECT, which carry on after a failure, and so the Remove at
    // the end is still reached.
    const int token = CursorLocking::lockChanged.Add([&](bool locked) { changes.push_back(locked); });
    // Movement before the lock must not turn the view.
    Mouse(InputEvent::Type::MouseMotion, 0, {100, 100}, {64, 0});
    EXPECT_EQ(CombinedInput::GetAxis("Mouse X"), 0.0f);
    // Button 1 is the right button, and pressing it takes the lock at once, within the same frame.
    Mouse(InputEvent::Type::MouseButtonDown, 1, {100, 100});
    EXPECT_TRUE(CursorLocking::IsLocked());
    Mouse(InputEvent::Type::MouseMotion, 0, {100, 100}, {64, 0});
    // Movements within one frame add up: 64 + 64 = 128 across and 0 - 32 = -32 down.
    Mouse(InputEvent::Type::MouseMotion, 0, {100, 100}, {64, -32});
    // Both axes are divided by the same side, so equal hand movement turns equally either way: 128
    // / 1280 = 0.1 and -32 / 1280 = -0.025.
    const float side = 1280.0f;  // the larger side of the default screen
    EXPECT_FLOAT_EQ(CombinedInput::GetAxis("Mouse X"), 128.0f / side);
    EXPECT_FLOAT_EQ(CombinedInput::GetAxis("Mouse Y"), -32.0f / side);
    Step();
    EXPECT_EQ(CombinedInput::GetAxis("Mouse X"), 0.0f);  // per frame, not accumulated
    Mouse(InputEvent::Type::MouseButtonUp, 1, {100, 100});
    EXPECT_FALSE(CursorLocking::IsLocked());
    // One call for each change of state; the movements and the Step in between report nothing.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    CursorLocking::lockChanged.Remove(token);
}

TEST_F(InputDevicesTest, GamepadUseHidesTheOnScreenControlsUntilTheNextTouch) {
    std::vector<bool> changes;
    // Records each change in order, so the list at the end also shows that events which leave the
    // flag as it was send no call.
    const int token = InputDevices::gamepadActiveChanged.Add([&](bool active) { changes.push_back(active); });
    InputEvent added;
    added.type = InputEvent::Type::GamepadAdded;
    added.id = 3;
    InputEventSink::Feed(added);
    EXPECT_EQ(InputDevices::gamepadCount(), 1);
    EXPECT_FALSE(InputDevices::gamepadActive());  // plugged in is not in use

    PadAxis(GamepadAxis::LeftX, 0.1f, 3);  // resting drift
    EXPECT_FALSE(InputDevices::gamepadActive());
    // South stays down from here until the release further below.
    PadButton(GamepadButton::South, true, 3);
    EXPECT_TRUE(InputDevices::gamepadActive());
    PadAxis(GamepadAxis::LeftX, 0.9f, 3);
    // The left stick is still at 0.9, yet the touch wins: the flag follows the latest event, not
    // what is being held.
    Finger(InputEvent::Type::FingerDown, 11, {50, 50});
    EXPECT_FALSE(InputDevices::gamepadActive());
    // Deflection counts in either direction and on either stick.
    PadAxis(GamepadAxis::RightY, -0.8f, 3);
    EXPECT_TRUE(InputDevices::gamepadActive());
    Mouse(InputEvent::Type::MouseButtonDown, 0, {10, 10});  // the mouse is a finger too
    EXPECT_FALSE(InputDevices::gamepadActive());
    // South has been held since its first press, so it is released first to make the next event a
    // new press.
    PadButton(GamepadButton::South, false, 3);
    PadButton(GamepadButton::South, true, 3);
    EXPECT_TRUE(InputDevices::gamepadActive());

    InputEvent removed;
    removed.type = InputEvent::Type::GamepadRemoved;
    removed.id = 3;
    // South is still down as the pad goes. Its release event can no longer arrive, so removal
    // itself has to let go of the button, or Jump would stay held.
    InputEventSink::Feed(removed);
    EXPECT_EQ(InputDevices::gamepadCount(), 0);
    EXPECT_FALSE(InputDevices::gamepadActive());  // no pad left: the on-screen controls come back
    EXPECT_FALSE(CombinedInput::GetButton("Jump"));
    // In order: South, the finger, the right stick, the mouse, South again, and the removal.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false, true, false}));
    InputDevices::gamepadActiveChanged.Remove(token);
}

TEST_F(InputDevicesTest, DeveloperKeysAreOffUnlessSwitchedOn) {
    EXPECT_FALSE(InputDevices::developerKeys());
    Key(KeyCode::O, true);
    Key(KeyCode::S, true);
    // The press has reached the input system but the developer query hides it; the ordinary axis
    // still sees S.
    EXPECT_FALSE(InputDevices::GetDeveloperKeyDown(KeyCode::O));
    EXPECT_FALSE(InputDevices::GetDeveloperKeyDown(KeyCode::S));
    EXPECT_EQ(CombinedInput::GetAxis("Vertical"), -1.0f);  // S still walks back
    Key(KeyCode::O, false);
    Key(KeyCode::S, false);
    Step();

    // Both keys were let go and a frame passed, so the press of O that follows is a new one.
    InputDevices::SetDeveloperKeys(true);
    Key(KeyCode::O, true);
    EXPECT_TRUE(InputDevices::GetDeveloperKeyDown(KeyCode::O));
    Step();
    // O is still held; the developer query reports only the frame of the press.
    EXPECT_FALSE(InputDevices::GetDeveloperKeyDown(KeyCode::O));

    // Destroyed before the new one is made. Assigning directly would build the second Runtime
    // while the first still existed.
    runtime.reset();
    runtime = std::make_unique<Runtime>();
    // The switch must not outlive the Runtime it was set under.
    EXPECT_FALSE(InputDevices::developerKeys());
}

TEST_F(InputDevicesTest, LosingFocusReleasesEverythingHeld) {
    Key(KeyCode::W, true);
    Key(KeyCode::Space, true);
    Mouse(InputEvent::Type::MouseButtonDown, 1, {5, 5});
    // Moves past the frame of the presses, so what follows concerns input that is held and not
    // newly pressed.
    Step();
    InputEvent lost;
    lost.type = InputEvent::Type::FocusLost;
    // Keys let go while another window has focus may send no release here, so losing focus has to
    // stand in for all of them.
    InputEventSink::Feed(lost);
    EXPECT_EQ(CombinedInput::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(CombinedInput::GetButton("Jump"));
    // The forced release shows up as an ordinary one, so code waiting for Up still gets it.
    EXPECT_TRUE(CombinedInput::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // The lock hangs on the right button, so it must end along with it and give the cursor back.
    EXPECT_FALSE(CursorLocking::IsLocked());
}
