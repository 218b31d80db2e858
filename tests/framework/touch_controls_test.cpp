// On-screen sticks, pads and the wheel: what they write to the virtual axes for given finger
// events, dead zones, the square clamp, several fingers, and the aim switcher's buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/virtual_input.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "framework/controls/button_handler.h"
#include "framework/flow/game_manager.h"
#include "framework/controls/input_button.h"
#include "framework/controls/joy_pad.h"
#include "framework/controls/joystick.h"
#include "framework/controls/look_controls_switcher.h"
#include "framework/controls/touch_pad.h"
#include "framework/controls/wheel.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Feeds finger events to the on-screen controls and reads back what reaches the virtual axes and
// buttons. Some tests call a control's pointer handlers directly; others inject pointers at screen
// positions and let the event system find the target. Everything sits on one canvas whose units
// equal pixels, so expected values can be worked out from the positions. Moves injected into the
// pads are read after a frame step, whereas presses and releases of buttons are read at once. The
// pointer state and the current renderer are shared between tests, so the teardown resets both.
class TouchControls : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Renderer::SetCurrent(&screen);
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
    }
    // The renderer is a member of this fixture, so it has to be detached before the fixture goes
    // away; the reset drops fingers that a test left down.
    void TearDown() override {
        EventSystem::current()->Reset();
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }
    // An element whose pivot sits at a screen point (the canvas is 1920 x 1080 at scale 1).
    GameObject* Element(const char* name, GameObject* parent, Vector2 at, Vector2 size = {200, 200}) {
        GameObject* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        // With both anchors on the same corner the size delta is the element's whole size,
        // independent of the parent's.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetPosition(at);
        return g;
    }
    static PointerEventData Finger(int id, Vector2 at) {
        PointerEventData e;
        e.pointerId = id;
        e.position = at;
        return e;
    }
    Joystick* MakeStick(bool staticPosition) {
        GameObject* g = Element("Stick", root, {400, 300});
        GameObject* base = Element("Base", g, {400, 300});
        GameObject* thumb = Element("Thumb", g, {400, 300}, {80, 80});
        // Switched off while the component is added and filled in, so that it first enables with
        // its base, thumb and mode already set.
        g->SetActive(false);
        auto* j = g->AddComponent<Joystick>();
        j->Base = base;
        j->Thumb = thumb;
        j->StaticPosition = staticPosition;
        g->SetActive(true);
        return j;
    }
    // An aim pad with its base and thumb, left inactive so a case can set it up before it enables.
    JoyPad* InactiveJoyPad(Vector2 at, Vector2 size) {
        GameObject* g = Element("Aim", root, at, size);
        g->AddComponent<Image>();
        GameObject* base = Element("Base", g, at);
        GameObject* thumb = Element("Thumb", g, at, {80, 80});
        g->SetActive(false);
        auto* pad = g->AddComponent<JoyPad>();
        pad->Base = base;
        pad->Thumb = thumb;
        return pad;
    }
    // The full-screen look pad and, over it, the aim area that switches to its aim pad while held.
    struct AimArea {
        TouchPad* look;
        JoyPad* pad;
        LookControlsSwitcher* switcher;
    };
    // By default the aim pad writes the same axes as the look pad. A test that must know which pad
    // wrote a value passes other names.
    AimArea MakeAimArea(const char* padHorizontal = "Horizontal", const char* padVertical = "Vertical") {
        GameObject* area = Element("Look", root, {960, 540}, {1920, 1080});
        area->AddComponent<Image>();
        AimArea made{};
        made.look = area->AddComponent<TouchPad>();
        made.pad = InactiveJoyPad({1400, 500}, {400, 400});
        made.pad->HorizontalAxisName = padHorizontal;
        made.pad->VerticalAxisName = padVertical;
        // Off from the start, so the look pad alone holds the shared axis names until a finger
        // lands on the aim area.
        made.pad->SetEnabled(false);
        GameObject* aim = made.pad->gameObject();
        aim->AddComponent<ButtonHandler>();
        made.switcher = aim->AddComponent<LookControlsSwitcher>();
        // The switcher needs the look pad, the aim pad and the button handler when it wakes, so
        // the object becomes active only after all three exist.
        aim->SetActive(true);
        return made;
    }
    // A wheel whose picture measures a radius of 100 around (400, 400) once it has started.
    Wheel* MakeWheel() {
        GameObject* g = Element("WheelArea", root, {400, 400}, {400, 400});
        GameObject* picture = Element("WheelImage", g, {400, 400}, {200, 200});
        auto* w = g->AddComponent<Wheel>();
        w->WheelImage = picture;
        return w;
    }
    // A point on that wheel's rim, degrees counter-clockwise from the right.
    static Vector2 OnRim(float deg) {
        // For example, 0 degrees is (500, 400) and 90 degrees is (400, 500), as y grows upwards.
        return Vector2{400 + 100 * std::cos(deg * Mathf::Deg2Rad), 400 + 100 * std::sin(deg * Mathf::Deg2Rad)};
    }

    NullRenderer screen{1920, 1080};
    GameObject* root = nullptr;
};

TEST_F(TouchControls, DeadZoneTable) {
    struct Case {
        float subject, range, limit, expected;
    };
    // Past the dead zone the rest of the travel is stretched over the whole range. With range 100
    // and limit 0.2 the zone ends at 20, so 60 is 40 of the remaining 80 and reads 50; the sign is
    // kept and 150 stops at 100. A limit of 1 or below 0, or a range that is not positive, gives 0
    // and never a division by zero.
    const Case cases[] = {
        {0, 100, 0.2f, 0},       {20, 100, 0.2f, 0},      {-20, 100, 0.2f, 0},    {60, 100, 0.2f, 50},
        {-60, 100, 0.2f, -50},   {100, 100, 0.2f, 100},   {150, 100, 0.2f, 100},  {50, 100, 0.0f, 50},
        {50, 100, 1.0f, 0},      {50, 100, -0.1f, 0},     {50, 0, 0.2f, 0},       {50, -5, 0.2f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(JoyPad::ClampTwoSided(c.subject, c.range, c.limit), c.expected, 1e-4f)
            << c.subject << " " << c.range << " " << c.limit;
    }
}

TEST_F(TouchControls, FloatingStickIsSilentOnDownThenDragWrites) {
    Joystick* j = MakeStick(false);
    PointerEventData e = Finger(0, {500, 500});
    // The finger lands well away from the stick's place at (400, 300), but a floating stick takes
    // the touch point as its centre, so the offset starts at zero. The drag by 50 of 100 then
    // reads 0.5.
    j->OnPointerDown(e);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    e.position = {550, 500};
    j->OnDrag(e);
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), 0.0f, 1e-4f);
    j->OnPointerUp(e);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControls, DiagonalAtTheRimReadsFullOnBothAxesWhileTheKnobStaysOnTheCircle) {
    Joystick* j = MakeStick(true);
    // The finger is 200 right of and 200 above the centre. Each axis is cut to 100 on its own and
    // reads 1, while the knob is drawn at a distance of 100, about 71 along each axis. Values
    // taken from the knob would reach only about 0.71.
    PointerEventData e = Finger(0, {600, 500});
    j->OnPointerDown(e);
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 1.0f, 1e-4f);
    EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), 1.0f, 1e-4f);
    const Vector2 knob = j->Thumb->GetComponent<RectTransform>()->position();
    EXPECT_NEAR(Vector2::Distance(knob, {400, 300}), 100.0f, 1e-2f);
}

TEST_F(TouchControls, SecondFingerOnAHeldStickIsIgnored) {
    Joystick* j = MakeStick(true);
    PointerEventData first = Finger(0, {450, 300});
    j->OnPointerDown(first);
    // This finger is 100 to the left of the centre, so if it were followed the axis would read -1
    // instead of 0.5.
    PointerEventData second = Finger(1, {300, 300});
    j->OnPointerDown(second);
    j->OnDrag(second);
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.5f, 1e-4f);
    // Its release must not centre the stick either, because the first finger is still holding it.
    j->OnPointerUp(second);
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.5f, 1e-4f);
    j->OnPointerUp(first);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControls, StickAxesExistOnlyWhileEnabled) {
    Joystick* j = MakeStick(true);
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    // The names are given up with the control, which leaves them free for another control to take
    // over.
    j->SetEnabled(false);
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
}

TEST_F(TouchControls, PadStyles) {
    struct Case {
        ControlStyle style;
        Vector2 press, rest;
        float expectedX;
    };
    // The finger comes down, moves 100 px right, then rests there for a frame.
    const Case cases[] = {
        {ControlStyle::Look, {500, 500}, {600, 500}, 0.0f},
        {ControlStyle::Swipe, {500, 500}, {600, 500}, 0.0f},
        {ControlStyle::Relative, {500, 500}, {600, 500}, 1.0f},
    };
    for (const Case& c : cases) {
        GameObject* g = Element("Pad", root, {960, 540}, {1920, 1080});
        g->AddComponent<Image>();
        auto* pad = g->AddComponent<TouchPad>();
        pad->ControlType = c.style;
        EventSystem::InjectPointer(0, PointerPhase::Down, c.press);
        Step();
        EventSystem::InjectPointer(0, PointerPhase::Move, c.rest);
        Step();
        // Only this style's value in the moving frame is pinned down: 100 pixels over 1920, about
        // 0.052.
        if (c.style == ControlStyle::Look) {
            EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 100.0f / 1920.0f, 1e-4f);
        }
        // A frame without movement separates the styles. Look and Swipe report motion and fall to
        // 0, while Relative measures from the point of the press and stays at 1.
        Step();
        EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), c.expectedX, 1e-4f) << static_cast<int>(c.style);
        EventSystem::InjectPointer(0, PointerPhase::Up, c.rest);
        EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
        // Removed before the next case, whose pad covers the same area and uses the same axis
        // names.
        Object::DestroyImmediate(g);
    }
}

TEST_F(TouchControls, JoyPadStickValueThroughTheDeadZone) {
    struct Case {
        float offset, expected;
    };
    // 60 passes the dead zone of 20 by 40 of the remaining 80, so it reads 0.5. 180 lies beyond
    // the travel of 100 and stays at 1; the pad reaches 300 to each side, so that finger is still
    // on it.
    const Case cases[] = {{10, 0.0f}, {20, 0.0f}, {60, 0.5f}, {100, 1.0f}, {180, 1.0f}};
    for (const Case& c : cases) {
        JoyPad* pad = InactiveJoyPad({1400, 500}, {600, 600});
        // Keeps the pad a plain stick; otherwise the frame in which the finger moves would read as
        // a swipe and not as an offset.
        pad->UsePad = false;
        pad->JoySensitivityLimit = 0.2f;
        GameObject* g = pad->gameObject();
        g->SetActive(true);
        EventSystem::InjectPointer(0, PointerPhase::Down, {1400, 500});
        EventSystem::InjectPointer(0, PointerPhase::Move, {1400 + c.offset, 500});
        Step();
        EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), c.expected, 1e-3f) << c.offset;
        EventSystem::InjectPointer(0, PointerPhase::Up, {1400 + c.offset, 500});
        EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
        Object::DestroyImmediate(g);
    }
}

TEST_F(TouchControls, WheelAddsAngleStepsSkipsTheVerticalCrossingAndReturns) {
    Wheel* w = MakeWheel();
    Step();  // Start measures the picture: radius 100
    EXPECT_NEAR(w->_wheelRadius, 100.0f, 1e-3f);
    PointerEventData e = Finger(0, {500, 400});  // on the right rim: centre stays at (400, 400)
    w->OnPointerDown(e);
    EXPECT_NEAR(w->_currWheelAngle, 0.0f, 1e-3f);
    e.position = {400 + 70.7107f, 400 + 70.7107f};  // 45 degrees counter-clockwise
    w->OnDrag(e);
    EXPECT_NEAR(w->_currWheelAngle, 45.0f, 1e-2f);
    // The axis is the angle as a share of the largest turn, here 540 degrees, so 45 degrees reads
    // about 0.083.
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 45.0f / 540.0f, 1e-4f);
    e.position = OnRim(80.0f);
    w->OnDrag(e);
    EXPECT_NEAR(w->_currWheelAngle, 80.0f, 1e-2f);
    e.position = OnRim(100.0f);  // crosses the vertical: the event adds nothing
    w->OnDrag(e);
    EXPECT_NEAR(w->_currWheelAngle, 80.0f, 1e-2f);
    e.position = OnRim(130.0f);  // and the next one counts again
    w->OnDrag(e);
    // 80 plus the 30 degrees from 100 to 130. The wheel adds up steps and does not take over the
    // finger's angle, so the 20 degrees lost at the crossing stay lost.
    EXPECT_NEAR(w->_currWheelAngle, 110.0f, 1e-2f);
    e.position = {400, 400};  // the centre itself has no angle
    w->OnDrag(e);
    EXPECT_NEAR(w->_currWheelAngle, 110.0f, 1e-2f);
    w->OnPointerUp(e);
    runtime->StepFrame(0.02f);  // one physics step: 110 * (1 - 0.02)
    EXPECT_NEAR(w->_currWheelAngle, 110.0f * 0.98f, 1e-2f);
    // The wheel eases back over many physics steps; a release does not snap it to zero.
    EXPECT_GT(w->_currWheelAngle, 0.0f);
}

TEST_F(TouchControls, WheelStopsAtItsLimit) {
    Wheel* w = MakeWheel();
    w->MaxMinRotationAngle = 60.0f;
    Step();
    PointerEventData e = Finger(0, {500, 400});
    w->OnPointerDown(e);
    // The steps of 30, 30 and 25 would add up to 85, but the sum is held at 60, which reads as a
    // full 1. All points stay short of the vertical, so no step is dropped for that reason.
    for (float deg : {30.0f, 60.0f, 85.0f}) {
        e.position = OnRim(deg);
        w->OnDrag(e);
    }
    EXPECT_NEAR(w->_currWheelAngle, 60.0f, 1e-3f);
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 1.0f, 1e-4f);
}

TEST_F(TouchControls, HoldingTheAimAreaHoldsAimAndFireUntilReleaseOrDisable) {
    const auto [look, pad, sw] = MakeAimArea();
    Step();
    EventSystem::InjectPointer(0, PointerPhase::Down, {1400, 500});
    // Read without a frame step in between: the press itself sets the buttons and swaps the pads.
    EXPECT_TRUE(VirtualInput::GetButtonDown("Aim"));
    EXPECT_TRUE(VirtualInput::GetButton("Fire"));
    EXPECT_TRUE(pad->enabled());
    EXPECT_FALSE(look->enabled());
    Step();
    EventSystem::InjectPointer(0, PointerPhase::Up, {1400, 500});
    EXPECT_TRUE(VirtualInput::GetButtonUp("Aim"));
    EXPECT_FALSE(VirtualInput::GetButton("Fire"));
    EXPECT_TRUE(look->enabled());
    EXPECT_FALSE(pad->enabled());
    Step();
    EventSystem::InjectPointer(0, PointerPhase::Down, {1400, 500});
    EXPECT_TRUE(VirtualInput::GetButton("Aim"));
    // The finger is still down, so no release event has come; switching off has to let go of both
    // buttons itself, or they would stay held.
    sw->SetEnabled(false);
    EXPECT_FALSE(VirtualInput::GetButton("Aim"));
    EXPECT_FALSE(VirtualInput::GetButton("Fire"));
}

TEST_F(TouchControls, SwitcherWithoutItsPartsLogsAndStaysOff) {
    LogCapture log;
    GameObject* g = GameObject::Create("Lonely", root);
    // The object is active, so the search for the parts happens within this call. Each missing
    // part gets its own log line; the first one does not end the search.
    auto* sw = g->AddComponent<LookControlsSwitcher>();
    EXPECT_FALSE(sw->enabled());
    EXPECT_TRUE(log.Contains("Can't find TouchPad"));
    EXPECT_TRUE(log.Contains("Can't find JoyPad"));
    EXPECT_TRUE(log.Contains("Can't find ButtonHandler"));
}

TEST_F(TouchControls, AimPadSwipesWhileMovingAndActsAsAStickWhileResting) {
    JoyPad* pad = InactiveJoyPad({1400, 500}, {600, 600});
    pad->gameObject()->SetActive(true);
    GameObject* base = pad->Base.get();
    EventSystem::InjectPointer(0, PointerPhase::Down, {1400, 500});
    EventSystem::InjectPointer(0, PointerPhase::Move, {1400, 530});
    Step();
    // A swipe reads as direction and not as distance: 30 pixels straight up already give a full 1.
    EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), 1.0f, 1e-4f);  // the swipe's direction
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.0f, 1e-4f);
    Step();
    EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), 0.3f, 1e-3f);  // resting: 30 of 100 as a stick
    // The base never comes closer than MovementRange to the screen's edge.
    EventSystem::InjectPointer(0, PointerPhase::Move, {1915, 1075});
    Step();
    const Vector2 at = base->GetComponent<RectTransform>()->position();
    EXPECT_LE(at.x, 1920.0f - 100.0f + 1e-3f);
    EXPECT_LE(at.y, 1080.0f - 100.0f + 1e-3f);
    EventSystem::InjectPointer(0, PointerPhase::Up, {1915, 1075});
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(base->GetComponent<RectTransform>()->anchoredPosition(), Vector2(pad->baseStartPosition.x, pad->baseStartPosition.y));
}

TEST_F(TouchControls, LookPadLiftedWhileTheAimAreaHeldItDoesNotComeBackDragging) {
    // The aim pad gets its own axes here, so that Horizontal can only come from the look pad.
    TouchPad* look = MakeAimArea("AimX", "AimY").look;
    Step();
    EventSystem::InjectPointer(0, PointerPhase::Down, {300, 300});  // finger 0 looks
    EventSystem::InjectPointer(0, PointerPhase::Move, {350, 300});
    Step();
    EventSystem::InjectPointer(1, PointerPhase::Down, {1400, 500});  // finger 1 aims
    EventSystem::InjectPointer(0, PointerPhase::Up, {350, 300});     // the look pad is off: it hears nothing
    EventSystem::InjectPointer(1, PointerPhase::Up, {1400, 500});
    ASSERT_TRUE(look->enabled());
    // The flag has to be cleared when the pad is switched off. Were it still set when the pad
    // returns, the pad would go on following a finger that has already left.
    EXPECT_FALSE(look->dragging);
    Step(2);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControls, StickDebugLinesShowTheInputAndTheCurve) {
    Joystick* j = MakeStick(true);
    j->DebugLog = true;
    // The switch is static and shared by the whole run, so its old value is put back straight
    // after the call.
    const bool before = GameManager::ShowDebugs;
    GameManager::ShowDebugs = true;
    LogCapture log;
    // Called directly with an offset in pixels. Over a travel of 100 it becomes (0.5, -1), and the
    // second logged pair equals the first because the curve leaves these values unchanged.
    j->UpdateVirtualAxes({50, -100, 0});
    GameManager::ShowDebugs = before;
    EXPECT_TRUE(log.Contains("(50.000, -100.000, 0.000)"));
    EXPECT_TRUE(log.Contains("(0.500, -1.000, 0.000) -> (0.500, -1.000, 0.000)"));
    j->DebugLog = false;
    LogCapture quiet;
    j->UpdateVirtualAxes({50, 0, 0});
    EXPECT_EQ(quiet.Lines().size(), 0u);
}

TEST_F(TouchControls, ButtonHandlerHoldsWhileAnyFingerIsOnAndLetsGoWhenDisabled) {
    GameObject* g = Element("Jump", root, {200, 800}, {150, 150});
    g->AddComponent<Image>();
    auto* handler = g->AddComponent<ButtonHandler>();
    handler->Name = "Jump";
    EventSystem::InjectPointer(0, PointerPhase::Down, {200, 800});
    EventSystem::InjectPointer(1, PointerPhase::Down, {210, 800});
    EventSystem::InjectPointer(0, PointerPhase::Up, {200, 800});
    // Finger 1 is still on the button, so the first release must not let it go.
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    // Finger 1 has not been lifted, so hiding the button has to release it without waiting for an
    // event.
    g->SetActive(false);
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
}

TEST_F(TouchControls, InputButtonClicksInTheFrameItsButtonGoesDown) {
    GameObject* g = Element("Shop", root, {200, 800}, {150, 150});
    auto* button = g->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    g->AddComponent<InputButton>()->InputButtonName = "Action";
    Step();
    VirtualInput::PressButton("Action");
    // The button is held over three frames but gives one click, since only the change to pressed
    // counts and neither the holding nor the release adds another.
    Step(3);
    VirtualInput::ReleaseButton("Action");
    Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vc
