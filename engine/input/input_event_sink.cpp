/*
 * Carries SDL events into the shared InputState and passes pointer activity on to the UI.
 * Translate turns an SDL event into an InputEvent, with positions in bottom-left pixels and pad
 * axes in -1..1, and Feed hands it to one handler per kind of event. The handlers update the key,
 * mouse, touch or pad records, and those that change keys or pads then call RefreshDeviceButtons
 * so that the named buttons follow. Touches and left clicks switch the gamepad flag off, and use
 * of a pad switches it on. AttachWindow connects all this to one window's events, and DetachWindow
 * undoes it and closes the pads.
 */
#include "engine/input/input_event_sink.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_devices.h"
#include "engine/input/cursor_locking.h"
#include "engine/input/input_state.h"
#include "engine/platform/window.h"
#include "engine/platform/window_raw_events.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace detail {

// Takes an untyped pointer because InputEvent and PadRecord carry the controller as a plain
// handle; null is allowed, for pad records that never received one.
void ClosePadHandle(void* handle) {
    if (handle != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(handle));
}

}  // namespace detail

namespace {

using detail::InputState;

void Pointer(int id, PointerPhase phase, Vector2 position) { EventSystem::InjectPointer(id, phase, position); }

// Finds the touch a finger is still making. Finished records can stay in the list for a while, and
// a touch with endPending has already been lifted, so both are passed over and a new press with
// the same source id starts a new record. The pointer goes into s.touches and must not be kept
// across a change to that list.
detail::TouchRecord* LiveTouch(InputState& s, std::int64_t sourceId) {
    for (detail::TouchRecord& t : s.touches) {
        const bool over = t.endPending || t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
        if (!over && t.sourceId == sourceId) return &t;
    }
    return nullptr;
}

// Gives the lowest id no record uses: with 0 and 2 taken it gives 1. Finished touches still in the
// list count as taken, so two records never share an id.
int FreeFingerId(const InputState& s) {
    for (int id = 0;; ++id) {
        bool taken = false;
        for (const detail::TouchRecord& t : s.touches) taken = taken || t.touch.fingerId == id;
        if (!taken) return id;
    }
}

// Finds the record of a pad or makes one. A button or axis event for an unknown id thus creates a
// record without a handle, which FeedGamepadAdded can fill in later. The reference goes into
// s.pads and must not be kept across a change to that list.
detail::PadRecord& Pad(InputState& s, std::int64_t instanceId) {
    for (detail::PadRecord& p : s.pads) {
        if (p.instanceId == instanceId) return p;
    }
    s.pads.push_back({});
    s.pads.back().instanceId = instanceId;
    return s.pads.back();
}

// Whether a pad input counts as using the pad (which hides the on-screen controls).
bool PadInUse(GamepadAxis axis, float value) {
    if (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger) {
        // The same comparison as in RefreshDeviceButtons, so a trigger counts as use exactly when
        // it reads as pressed.
        return value >= InputDevices::kTriggerThreshold;
    }
    return std::fabs(value) > InputDevices::kStickDeadZone;
}

// Lets go of the keys, mouse buttons, touches and cursor lock in one step, as when the window
// loses focus. Touches end as Canceled and not as Ended, so the game can tell an interruption from
// a lifted finger.
void ReleaseEverything(InputState& s) {
    const int frame = detail::InputFrame();
    for (detail::EdgeState& k : s.keys) k.Set(false, frame);
    for (int b = 0; b < 3; ++b) {
        // Set reports whether the state changed, so the UI gets an Up only for a left button that
        // was really down.
        if (s.mouseButtons[static_cast<std::size_t>(b)].Set(false, frame) && b == 0) {
            Pointer(EventSystem::kMousePointerId, PointerPhase::Up, s.mousePosition);
        }
    }
    detail::RollTouches(s);
    std::vector<Touch> cancelled;
    for (detail::TouchRecord& t : s.touches) {
        if (t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled) continue;
        // A touch with endPending has already sent its Up to the UI, so it gets no Cancel as well.
        // Copies are collected so that the last loop does not walk s.touches while handlers run.
        if (!t.endPending) cancelled.push_back(t.touch);
        t.touch.phase = TouchPhase::Canceled;
        t.endPending = false;
    }
    detail::SetCursorLocked(s, false);
    detail::RefreshDeviceButtons(s);
    // The UI hears of it last: its handlers may read input again.
    for (const Touch& t : cancelled) Pointer(t.fingerId, PointerPhase::Cancel, t.position);
}

// Scancodes name key positions and not letters, so the movement keys stay in the same place on
// other keyboard layouts. Keys without a KeyCode here give None, which Translate drops.
KeyCode FromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        // Relies on KeyCode listing A to Z, and below Alpha1 to Alpha9, in one unbroken run as SDL
        // does: D is three after A in both. A KeyCode inserted into either run would shift the
        // keys behind it.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    }
    switch (code) {
        // SDL places 0 after 9, outside the run from 1 to 9 handled above.
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// Pad buttons are named by their place on the pad, so SDL's A, the lower one, becomes South.
// Buttons with no counterpart give Count, and Translate then drops the event.
GamepadButton FromSdlButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return GamepadButton::Count;
    }
}

GamepadAxis FromSdlAxis(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return GamepadAxis::Count;
    }
}

// SDL numbers the buttons left, middle, right, while the game wants left, right, middle, so a
// plain subtraction would swap the last two. Extra buttons give -1 and are dropped.
int FromSdlMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// SDL counts window rows from the top; the game counts pixels from the bottom-left.
Vector2 MousePixel(const InputState& s, int x, int y) {
    // Rows are whole numbers from 0 to height - 1, hence the - 1: at height 720, row 0 becomes 719
    // and row 719 becomes 0.
    return {static_cast<float>(x), static_cast<float>(s.screenHeight - 1 - y)};
}

// SDL gives finger positions as fractions of the window from the top-left, so y is flipped before
// scaling: 0.25 from the top at height 720 gives 540. A fraction is not a row number, so there is
// no - 1 here.
Vector2 FingerPixel(const InputState& s, float nx, float ny) {
    return {nx * static_cast<float>(s.screenWidth), (1.0f - ny) * static_cast<float>(s.screenHeight)};
}

// Opens a pad announced by device index; the event then carries its instance id.
bool OpenPad(int deviceIndex, InputEvent& out) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        Log::Error(std::string("InputEventSink: cannot open game controller: ") + SDL_GetError());
        return false;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    for (const detail::PadRecord& p : detail::State().pads) {
        if (p.instanceId == id && p.handle != nullptr) {
            // Opening a controller that is already open adds a reference to it in SDL; this close
            // gives back only that one, and the handle in the record stays valid.
            SDL_GameControllerClose(pad);  // already open: SDL announces pads present at start again
            return false;
        }
    }
    out.type = InputEvent::Type::GamepadAdded;
    out.id = id;
    // The open handle travels in the event to FeedGamepadAdded, whose pad record then owns it
    // until the pad is removed, its handle is replaced or Shutdown runs.
    out.device = pad;
    return true;
}

// Returns false for events the game has no use for, and out may then be partly filled and must not
// be fed. Apart from opening a newly announced pad it changes nothing; the input state is only
// read, for the screen size and the known pads.
bool Translate(const SDL_Event& e, InputEvent& out) {
    const InputState& s = detail::State();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends further downs for a key that is already held; they are no new
            // presses.
            if (e.key.repeat != 0) return false;
            out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            out.key = FromScancode(e.key.keysym.scancode);
            return out.key != KeyCode::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // a finger already reported as a touch
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseButtonDown : InputEvent::Type::MouseButtonUp;
            out.mouseButton = FromSdlMouseButton(e.button.button);
            out.position = MousePixel(s, e.button.x, e.button.y);
            return out.mouseButton >= 0;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.type = InputEvent::Type::MouseMotion;
            out.position = MousePixel(s, e.motion.x, e.motion.y);
            // Row motion is negated so that moving the mouse up gives a positive y, in line with
            // the flipped positions.
            out.motion = {static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)};
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse, reported as itself
            out.type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::FingerDown
                       : e.type == SDL_FINGERUP ? InputEvent::Type::FingerUp
                                                : InputEvent::Type::FingerMotion;
            out.id = static_cast<std::int64_t>(e.tfinger.fingerId);
            out.position = FingerPixel(s, e.tfinger.x, e.tfinger.y);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad, which is a device index; in the removed event below it is already
            // the instance id that the records are kept under.
            return OpenPad(e.cdevice.which, out);
        case SDL_CONTROLLERDEVICEREMOVED:
            out.type = InputEvent::Type::GamepadRemoved;
            out.id = e.cdevice.which;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::GamepadButtonDown
                                                          : InputEvent::Type::GamepadButtonUp;
            out.id = e.cbutton.which;
            out.padButton = FromSdlButton(e.cbutton.button);
            return out.padButton != GamepadButton::Count;
        case SDL_CONTROLLERAXISMOTION: {
            out.type = InputEvent::Type::GamepadAxisMotion;
            out.id = e.caxis.which;
            out.padAxis = FromSdlAxis(e.caxis.axis);
            // SDL's range is -32768..32767, so the lowest value divides to slightly less than -1
            // and needs the clamp.
            float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (out.padAxis == GamepadAxis::LeftY || out.padAxis == GamepadAxis::RightY) v = -v;  // SDL: down positive
            out.value = v;
            return out.padAxis != GamepadAxis::Count;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.type = InputEvent::Type::FocusLost;
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                out.type = InputEvent::Type::Resized;
                out.width = e.window.data1;
                out.height = e.window.data2;
                return true;
            }
            return false;
        default:
            return false;
    }
}

// The window being listened to and the ids needed to remove each subscription. A null window means
// nothing is attached; the window is not owned.
struct Attachment {
    Window* window = nullptr;
    int rawId = 0;
    int resizedId = 0;
    int lockId = 0;
};
Attachment g_attached;

// ---- the steps of Feed, one kind of event each --------------------------------------------------

void FeedKey(InputState& s, const InputEvent& e, int frame) {
    // Feed does not check ranges, so each handler guards its own index before writing to the
    // state.
    if (e.key == KeyCode::None || e.key >= KeyCode::Count) return;
    s.keys[static_cast<std::size_t>(e.key)].Set(e.type == InputEvent::Type::KeyDown, frame);
    detail::RefreshDeviceButtons(s);
}

void FeedMouseButton(InputState& s, const InputEvent& e, int frame) {
    if (e.mouseButton < 0 || e.mouseButton > 2) return;
    const bool down = e.type == InputEvent::Type::MouseButtonDown;
    s.mousePosition = e.position;
    // The position is taken over even when the button state is unchanged, but the UI and the
    // cursor lock react to real changes only.
    if (!s.mouseButtons[static_cast<std::size_t>(e.mouseButton)].Set(down, frame)) return;
    if (e.mouseButton == 0) {
        // The left button is one finger on the on-screen controls.
        if (down) detail::SetGamepadActive(s, false);
        Pointer(EventSystem::kMousePointerId, down ? PointerPhase::Down : PointerPhase::Up, e.position);
    } else if (e.mouseButton == 1) {
        // The cursor is locked for as long as the right button is held, and only motion made in
        // that time reaches the mouse look axes.
        detail::SetCursorLocked(s, down);
    }
}

void FeedMouseMotion(InputState& s, const InputEvent& e, int frame) {
    // One frame may bring several motion events. The first clears the sum left from an earlier
    // frame and the rest add up: 3 and then 4 pixels give 7.
    if (s.mouseDeltaFrame != frame) {
        s.mouseDelta = {};
        s.mouseDeltaFrame = frame;
    }
    // Only motion made while the cursor is held counts as looking.
    if (s.cursorLocked) s.mouseDelta += e.motion;
    // The UI hears of a move only when the position differs; motion that leaves it unchanged can
    // still count as looking.
    if (!(e.position == s.mousePosition)) {
        s.mousePosition = e.position;
        Pointer(EventSystem::kMousePointerId, PointerPhase::Move, e.position);
    }
}

void FeedFingerDown(InputState& s, const InputEvent& e, int frame) {
    // Touches are brought up to the current frame before phases are read or a record is added, so
    // that last frame's phases do not mix with this event.
    detail::RollTouches(s);
    if (LiveTouch(s, e.id) != nullptr) return;  // a second down for a finger already down
    detail::TouchRecord t;
    t.touch.fingerId = FreeFingerId(s);
    t.touch.position = e.position;
    t.touch.phase = TouchPhase::Began;
    t.sourceId = e.id;
    t.frameStart = e.position;
    t.frame = frame;
    // The record is stored before the gamepad flag changes and the UI is told, so handlers that
    // read input already find the touch. The local copy supplies the id afterwards, so nothing
    // depends on the list staying unchanged.
    s.touches.push_back(t);
    detail::SetGamepadActive(s, false);
    Pointer(t.touch.fingerId, PointerPhase::Down, e.position);
}

void FeedFingerMotionOrUp(InputState& s, const InputEvent& e) {
    detail::RollTouches(s);
    detail::TouchRecord* t = LiveTouch(s, e.id);
    if (t == nullptr) return;  // a finger we never saw come down
    t->touch.position = e.position;
    if (e.type == InputEvent::Type::FingerMotion) {
        // Began is not overwritten by motion in the same frame, or the game would never see the
        // touch start.
        if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
        Pointer(t->touch.fingerId, PointerPhase::Move, e.position);
    } else {
        // A finger lifted in the frame it came down is still seen as Began once.
        if (t->touch.phase == TouchPhase::Began)
            t->endPending = true;
        else
            t->touch.phase = TouchPhase::Ended;
        Pointer(t->touch.fingerId, PointerPhase::Up, e.position);
    }
}

void FeedGamepadAdded(InputState& s, const InputEvent& e) {
    detail::PadRecord& p = Pad(s, e.id);
    // If the record already holds another handle, that one is closed first, since overwriting it
    // would leave it open with nobody to close it. Plugging in a pad does not count as using it,
    // so the gamepad flag stays as it is.
    if (p.handle != nullptr && p.handle != e.device) detail::ClosePadHandle(p.handle);
    p.handle = e.device;
}

void FeedGamepadRemoved(InputState& s, const InputEvent& e) {
    auto it = std::find_if(s.pads.begin(), s.pads.end(),
                           [&](const detail::PadRecord& p) { return p.instanceId == e.id; });
    if (it == s.pads.end()) return;
    // The record holds the handle, so it must be closed before the record is erased. The refresh
    // afterwards releases named buttons that only this pad was holding.
    detail::ClosePadHandle(it->handle);
    s.pads.erase(it);
    detail::RefreshDeviceButtons(s);
    // Without a pad the on-screen controls are the only controls left.
    if (s.pads.empty()) detail::SetGamepadActive(s, false);
}

void FeedGamepadButton(InputState& s, const InputEvent& e) {
    if (e.padButton >= GamepadButton::Count) return;
    const bool down = e.type == InputEvent::Type::GamepadButtonDown;
    Pad(s, e.id).buttons[static_cast<std::size_t>(e.padButton)] = down;
    // The named buttons are refreshed before the gamepad flag, so its listeners find them up to
    // date. Only a press counts as use; a release leaves the flag alone.
    detail::RefreshDeviceButtons(s);
    if (down) detail::SetGamepadActive(s, true);
}

void FeedGamepadAxis(InputState& s, const InputEvent& e) {
    if (e.padAxis >= GamepadAxis::Count) return;
    // NaN would pass through clamp unchanged and spoil the stick's length, so values that are not
    // finite become 0, the rest position.
    const float v = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
    Pad(s, e.id).axes[static_cast<std::size_t>(e.padAxis)] = v;
    detail::RefreshDeviceButtons(s);
    if (PadInUse(e.padAxis, v)) detail::SetGamepadActive(s, true);
}

}  // namespace

// The single entry for translated events. The frame number is read once here, so one event's
// records all carry the same frame.
void InputEventSink::Feed(const InputEvent& e) {
    InputState& s = detail::State();
    const int frame = detail::InputFrame();
    using T = InputEvent::Type;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            return FeedKey(s, e, frame);
        case T::MouseButtonDown:
        case T::MouseButtonUp:
            return FeedMouseButton(s, e, frame);
        case T::MouseMotion:
            return FeedMouseMotion(s, e, frame);
        case T::FingerDown:
            return FeedFingerDown(s, e, frame);
        case T::FingerMotion:
        case T::FingerUp:
            return FeedFingerMotionOrUp(s, e);
        case T::GamepadAdded:
            return FeedGamepadAdded(s, e);
        case T::GamepadRemoved:
            return FeedGamepadRemoved(s, e);
        case T::GamepadButtonDown:
        case T::GamepadButtonUp:
            return FeedGamepadButton(s, e);
        case T::GamepadAxisMotion:
            return FeedGamepadAxis(s, e);
        case T::FocusLost:
            // Nothing stays held while the window is away (its key-up events never arrive).
            return ReleaseEverything(s);
        case T::Resized:
            return SetScreenSize(e.width, e.height);
    }
}

// True means the event was translated and fed, not that something changed: a second down for the
// same finger still returns true.
bool InputEventSink::HandleSdlEvent(const SDL_Event& event) {
    InputEvent translated;
    if (!Translate(event, translated)) return false;
    Feed(translated);
    return true;
}

KeyCode InputEventSink::KeyNamed(std::string_view sdlName) {
    // SDL needs a null-terminated name, which a string_view does not promise, hence the copy. An
    // unknown name, or a key FromScancode does not list, gives None.
    return FromScancode(SDL_GetScancodeFromName(std::string(sdlName).c_str()));
}

void InputEventSink::SetScreenSize(int width, int height) {
    // A zero or negative size is logged and the last good one kept, because positions are computed
    // from it: at height 0 each mouse row would land below the screen.
    if (width <= 0 || height <= 0) {
        Log::Error("InputEventSink: ignoring screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    InputState& s = detail::State();
    s.screenWidth = width;
    s.screenHeight = height;
}

bool InputEventSink::InitGamepads() {
    // SDL counts subsystem starts, so a second call must not start it again.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("InputEventSink: game controllers unavailable: ") + SDL_GetError());
        return false;
    }
    return true;
}

void InputEventSink::Shutdown() {
    InputState& s = detail::State();
    for (detail::PadRecord& p : s.pads) {
        // The handles must be closed while the records exist, as clearing the list only forgets
        // them. Keys, mouse buttons and touches are left as they are.
        detail::ClosePadHandle(p.handle);
        p.handle = nullptr;
    }
    s.pads.clear();
    detail::RefreshDeviceButtons(s);
    detail::SetGamepadActive(s, false);
}

void InputEventSink::AttachWindow(Window& window) {
    // One window at a time: attaching another first detaches the old one, so events are not fed
    // twice.
    if (g_attached.window != nullptr) DetachWindow();
    g_attached.window = &window;
    g_attached.rawId = WindowRawEvents().Add([](const SDL_Event& e) { HandleSdlEvent(e); });
    g_attached.resizedId = window.resized.Add([](int w, int h) { SetScreenSize(w, h); });
    // The callback keeps a reference to the window, so DetachWindow must run before the window is
    // destroyed.
    g_attached.lockId = CursorLocking::lockChanged.Add([&window](bool locked) { window.SetRelativeMouse(locked); });
    // The subscriptions report only later changes, so the current size and lock state are applied
    // by hand. The gamepads come last, when the raw event callback is ready to receive the
    // announcements of pads already plugged in. If they fail to start, the other devices still
    // work.
    SetScreenSize(window.width(), window.height());
    window.SetRelativeMouse(CursorLocking::IsLocked());
    InitGamepads();
}

void InputEventSink::DetachWindow() {
    if (g_attached.window == nullptr) return;
    WindowRawEvents().Remove(g_attached.rawId);
    g_attached.window->resized.Remove(g_attached.resizedId);
    CursorLocking::lockChanged.Remove(g_attached.lockId);
    // With the lock subscription gone, nothing else would give the mouse back, so this is done
    // whatever the lock state. The window must still exist here.
    g_attached.window->SetRelativeMouse(false);
    g_attached = {};
    Shutdown();
}

}  // namespace engine
