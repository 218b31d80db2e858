/*
 * Plays a parsed script from a handler on the Runtime's frameBegin and answers axis and button
 * queries from what that handler has set. Play resolves each event's slot once and leaves the
 * Playback in the handler's ownership. Each frame then lifts the presses of the frame before,
 * applies the lines now due and runs the aim handler in force. Scripted axes and buttons stay
 * inside the Playback, whereas keys and taps go through InputEventSink like device events. The
 * queries reach the Playback through a weak pointer, so they read zero and false once it is gone.
 */
#include "engine/input/scripted_input.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_state.h"
#include "engine/input/input_event_sink.h"
#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

using Kind = InputScriptEvent::Kind;

// Finger ids of scripted touches, far from any the platform hands out.
constexpr std::int64_t kFingerBase = INT64_MIN / 2;
// Frame starts are sums of frame times: a line due at 0.5 s must not wait a frame for rounding.
constexpr double kDueSlack = 1e-6;

struct AxisValue {
    std::string name;
    float value = 0.0f;
};

// The edge state carries the input frame of the last press and release, which GetButtonDown and
// GetButtonUp compare with the current one.
struct ButtonValue {
    std::string name;
    detail::EdgeState state;
};

// A key or finger pressed by the script, lifted at the start of the next frame.
struct PendingRelease {
    // Selects the fields that count: `fingerId` and `position` for a touch, `key` for a key press.
    bool finger = false;
    KeyCode key = KeyCode::None;
    std::int64_t fingerId = 0;
    Vector2 position;
};

// Entries are replaced or emptied in place but not erased, so an index held by a Playback stays
// right.
struct AimHandler {
    std::string name;
    std::function<void()> handler;
};

// Registered by the game for the whole process; a playback keeps the index of the one in force.
std::vector<AimHandler>& AimHandlers() {
    static std::vector<AimHandler> handlers;
    return handlers;
}

// Reserved: Apply tests for it before searching, so a handler registered under this name is not
// reached.
constexpr std::string_view kNoAim = "none";

// `slots` runs parallel to `script.events`, and Aim hands out views of the names in it, so the
// script must not change once Index has run.
struct Playback {
    InputScript script;
    // -1 for Tap, Key and Aim, which have no slot.
    std::vector<int> slots;  // per event: its axis or button slot
    std::vector<AxisValue> axes;
    std::vector<ButtonValue> buttons;
    std::vector<PendingRelease> releases;  // reserved for every key and tap: never grows while playing
    std::size_t next = 0;
    double origin = 0.0;  // unscaled time when playing began
    Runtime* runtime = nullptr;
    int frameBeginId = 0;
    int aimEvent = -1;    // the aim line in force
    int aimHandler = -1;  // its handler
};

// Owned by the runtime's frameBegin handler, so it goes with its Runtime.
std::weak_ptr<Playback> g_playback;
// Meaningful only while g_playback has not expired; Current tests that before returning it.
Playback* g_current = nullptr;

Playback* Current() {
    return g_playback.expired() ? nullptr : g_current;
}

// Finds the name or appends a slot that starts at 0 or not held. Hold "Jump", Release "Jump", Hold
// "Fire" get 0, 0 and 1.
template <class Slots>
int SlotOf(Slots& slots, std::string_view name) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    slots.push_back({});
    slots.back().name = std::string(name);
    return static_cast<int>(slots.size() - 1);
}

// Looks the names up ahead of time so that Apply only indexes. The reserve covers the extreme case
// of all presses falling due in one frame.
void Index(Playback& p) {
    std::size_t presses = 0;
    for (const InputScriptEvent& e : p.script.events) {
        int slot = -1;
        if (e.kind == Kind::Axis) slot = SlotOf(p.axes, e.name);
        if (e.kind == Kind::Hold || e.kind == Kind::Release) slot = SlotOf(p.buttons, e.name);
        if (e.kind == Kind::Tap || e.kind == Kind::Key) ++presses;
        p.slots.push_back(slot);
    }
    p.releases.reserve(presses);
}

// Scales to pixels and flips y to the bottom-left origin: (0.5, 0.9) on 1280 x 720 becomes x =
// 640, y = 0.1 * 720 = 72.
Vector2 ScreenPoint(Vector2 fromTopLeft) {
    // The UI's own screen size, so a tap hits the rects the UI hit-tests and draws.
    const Vector2 screen = Canvas::ScreenSize();
    return {fromTopLeft.x * screen.x, (1.0f - fromTopLeft.y) * screen.y};
}

void Apply(Playback& p, std::size_t index) {
    const InputScriptEvent& e = p.script.events[index];
    const int slot = p.slots[index];
    switch (e.kind) {
        case Kind::Axis:
            p.axes[static_cast<std::size_t>(slot)].value = e.value;
            return;
        case Kind::Hold:
        case Kind::Release:
            // Holding a held button again makes no new edge. If hold and release fall due in the
            // same frame, both edges carry that frame: down and up read true while held reads
            // false.
            p.buttons[static_cast<std::size_t>(slot)].state.Set(e.kind == Kind::Hold, detail::InputFrame());
            return;
        case Kind::Key: {
            InputEvent down;
            down.type = InputEvent::Type::KeyDown;
            down.key = e.key;
            InputEventSink::Feed(down);
            PendingRelease up;
            up.key = e.key;
            p.releases.push_back(up);
            return;
        }
        case Kind::Aim: {
            p.aimEvent = e.name == kNoAim ? -1 : static_cast<int>(index);
            // Cleared before the search, so a line with an unknown name also ends the previous
            // aim. `aimEvent` stays set, and Aim still reports that name.
            p.aimHandler = -1;
            if (p.aimEvent < 0) return;
            const std::vector<AimHandler>& handlers = AimHandlers();
            for (std::size_t i = 0; i < handlers.size(); ++i) {
                if (handlers[i].name == e.name && handlers[i].handler) p.aimHandler = static_cast<int>(i);
            }
            if (p.aimHandler < 0)
                Log::Error("input script line " + std::to_string(e.line) + ": no aim handler named \"" +
                           e.name + "\"; it aims nothing");
            return;
        }
        case Kind::Tap: {
            InputEvent down;
            down.type = InputEvent::Type::FingerDown;
            // The event index keeps ids distinct within a script, so two taps due in one frame are
            // two fingers.
            down.id = kFingerBase + static_cast<std::int64_t>(index);
            down.position = ScreenPoint(e.point);
            InputEventSink::Feed(down);
            PendingRelease up;
            up.finger = true;
            up.fingerId = down.id;
            // The pixel position is stored, so the finger lifts where it landed even if the screen
            // size changes in between.
            up.position = down.position;
            p.releases.push_back(up);
            return;
        }
    }
}

void ReleasePressed(Playback& p) {
    for (const PendingRelease& r : p.releases) {
        InputEvent up;
        up.type = r.finger ? InputEvent::Type::FingerUp : InputEvent::Type::KeyUp;
        up.key = r.key;
        up.id = r.fingerId;
        up.position = r.position;
        InputEventSink::Feed(up);
    }
    p.releases.clear();
}

void FrameBegin(Playback& p) {
    const detail::TimeState& t = detail::CurrentState().time;
    // `unscaledTime` already includes this frame's delta; taking it off gives the frame's start.
    // With origin 10, time 10.52 and delta 0.02 the result is 0.50, so a line at 0.5 is due.
    const double frameStart = t.unscaledTime - t.unscaledDeltaTime - p.origin;
    // Has to precede the loop: run after it, this would lift the new presses at once. It also lets
    // a key pressed in two successive frames go up before it comes down again.
    ReleasePressed(p);
    // After a long frame, all the lines it passed over are applied now, in order.
    while (p.next < p.script.events.size() && p.script.events[p.next].at <= frameStart + kDueSlack) {
        Apply(p, p.next++);
    }
    if (p.aimHandler >= 0) {
        const std::function<void()>& handler = AimHandlers()[static_cast<std::size_t>(p.aimHandler)].handler;
        // Tested again because SetAimHandler may have emptied the entry since the aim line looked
        // it up.
        if (handler) handler();
    }
}

// Null both when nothing plays and when the script has no hold or release of that name.
const detail::EdgeState* Button(std::string_view name) {
    Playback* p = Current();
    if (p == nullptr) return nullptr;
    for (const ButtonValue& b : p->buttons) {
        if (b.name == name) return &b.state;
    }
    return nullptr;
}

}  // namespace

void ScriptedInput::Play(InputScript script) {
    // Comes before the Runtime test: without a current Runtime the old script still ends and no
    // new one starts.
    Stop();
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) return;
    // Bound now, between frames, the input state counts the first frame's presses as that frame's.
    detail::State();
    auto playback = std::make_shared<Playback>();
    playback->script = std::move(script);
    Index(*playback);
    playback->origin = detail::CurrentState().time.unscaledTime;
    playback->runtime = runtime;
    Playback* raw = playback.get();
    // The lambda's copy becomes the only strong reference once this function returns, so the weak
    // pointer expires together with the handler.
    playback->frameBeginId = runtime->frameBegin.Add([playback] { FrameBegin(*playback); });
    g_playback = playback;
    g_current = raw;
}

void ScriptedInput::Stop() {
    Playback* p = Current();
    if (p != nullptr) {
        // Must come before the removal, which frees the list of pending releases; a scripted key
        // or finger would otherwise stay down.
        ReleasePressed(*p);
        // The handler owns the playback: this frees it.
        p->runtime->frameBegin.Remove(p->frameBeginId);
    }
    g_playback.reset();
    g_current = nullptr;
}

// Replacing in place keeps a running script's index right, and the new handler runs from the next
// frame.
void ScriptedInput::SetAimHandler(std::string_view name, std::function<void()> handler) {
    std::vector<AimHandler>& handlers = AimHandlers();
    for (AimHandler& h : handlers) {
        if (h.name == name) {
            h.handler = std::move(handler);
            return;
        }
    }
    handlers.push_back({std::string(name), std::move(handler)});
}

// The view points into the playing script, so it ends with Stop, another Play or the Runtime.
std::string_view ScriptedInput::Aim() {
    const Playback* p = Current();
    if (p == nullptr || p->aimEvent < 0) return {};
    return p->script.events[static_cast<std::size_t>(p->aimEvent)].name;
}

bool ScriptedInput::playing() {
    return Current() != nullptr;
}

std::optional<InputScriptStart> ScriptedInput::StartPose() {
    const Playback* p = Current();
    return p != nullptr ? p->script.start : std::nullopt;
}

float ScriptedInput::GetAxis(std::string_view name) {
    const Playback* p = Current();
    if (p == nullptr) return 0.0f;
    for (const AxisValue& a : p->axes) {
        if (a.name == name) return a.value;
    }
    return 0.0f;
}

bool ScriptedInput::GetButton(std::string_view name) {
    const detail::EdgeState* b = Button(name);
    return b != nullptr && b->held;
}

// Compares frame stamps and clears nothing, so several readers in one frame all see the press.
bool ScriptedInput::GetButtonDown(std::string_view name) {
    const detail::EdgeState* b = Button(name);
    return b != nullptr && b->downFrame == detail::InputFrame();
}

bool ScriptedInput::GetButtonUp(std::string_view name) {
    const detail::EdgeState* b = Button(name);
    return b != nullptr && b->upFrame == detail::InputFrame();
}

}  // namespace engine
