// The game's control panels as the game scene builds them: which panel each vehicle kind shows,
// sub-panels, the get-out button's delay, one writer per axis across switches, the input facade's
// reads, and hiding the controls for a gamepad.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "content/controls_ui.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/input/input_devices.h"
#include "engine/input/virtual_input.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/panel_tween.h"
#include "engine/ui/ui_factory.h"
#include "framework/controls/character_fly_control_panel.h"
#include "framework/controls/controls.h"
#include "framework/controls/controls_panel_manager.h"
#include "framework/controls/mech_control_panel.h"
#include "framework/controls/sub_character_panel.h"
#include "framework/controls/sub_panels_controller.h"
#include "framework/controls/tank_control_panel.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Fixture that builds the control panels under a fresh canvas for each test, so a switch made in
// one test can't leak into the next. Tests drive the panels through the Controls facade or
// injected input, then look at object activity, registered axes and captured log lines.
class ControlsPanels : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The renderer is set and log capture started before any UI is created, so messages from
        // building the panels and from the first frame land in buildLog. The manager is looked up
        // only after that frame has run.
        Renderer::SetCurrent(&screen);
        buildLog = std::make_unique<LogCapture>();
        GameObject* ui = GameObject::Create("UI");
        Canvas* canvas = UiFactory::CreateCanvas("Canvas", ui);
        controls = BuildControlPanels(canvas->gameObject());
        Step();
        manager = ControlsPanelManager::Instance();
    }
    void TearDown() override {
        // Pointers injected by a test live in the shared event system, so they are reset here. The
        // renderer is detached while screen still exists, because fixture members are destroyed
        // only after TearDown returns.
        EventSystem::current()->Reset();
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }
    // The path is relative to the Controls object and must exist, since the result of Find is
    // dereferenced unchecked. Tests also use it to reach panels that are inactive.
    GameObject* Panel(const char* path) const { return controls->transform().Find(path)->gameObject(); }
    ControlsType Shown() const { return manager->activePanel()->GetPanelType(); }

    // Raw pointer positions in the tests, such as (300, 280) on the move stick, are pixels of this
    // screen, so changing its size may move the controls away from them.
    NullRenderer screen{1920, 1080};
    std::unique_ptr<LogCapture> buildLog;
    GameObject* controls = nullptr;
    ControlsPanelManager* manager = nullptr;
};

TEST_F(ControlsPanels, StartsOnTheCharacterGroundControls) {
    ASSERT_NE(manager, nullptr);
    // Building the panels and running their first frame must log no warning or error; the
    // offending text is printed on failure.
    for (const LogLine& line : buildLog->Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
        EXPECT_NE(line.level, LogLevel::Warning) << line.text;
    }
    EXPECT_EQ(manager, GameObject::Find("UI/Canvas/Game/Controls")->GetComponent<ControlsPanelManager>());
    EXPECT_EQ(Shown(), ControlsType::Character);
    EXPECT_TRUE(Panel("Character")->activeInHierarchy());
    EXPECT_TRUE(Panel("Character/OnGroundControls")->activeInHierarchy());
    EXPECT_FALSE(Panel("Character/OnFlyControls")->activeSelf());
    EXPECT_FALSE(Panel("Car")->activeSelf());
    for (const char* axis : {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R"}) {
        EXPECT_TRUE(VirtualInput::AxisExists(axis)) << axis;
    }
    // Being active isn't the same as having finished opening, so the tween gets more steps before
    // isOpen is checked.
    Step(20);
    EXPECT_TRUE(Panel("Character")->GetComponent<PanelTween>()->isOpen());
}

TEST_F(ControlsPanels, VehicleKindsShowTheirPanelsOrNothingChanges) {
    struct Case {
        VehicleType vehicle;
        ControlsType shown;
        const char* panel;
    };
    // The first seven kinds have no panel of their own. Each round starts from the character
    // controls, so expecting Character there means the request changed nothing.
    const Case cases[] = {
        {VehicleType::None, ControlsType::Character, "Character"},
        {VehicleType::Any, ControlsType::Character, "Character"},
        {VehicleType::Boat, ControlsType::Character, "Character"},
        {VehicleType::Plane, ControlsType::Character, "Character"},
        {VehicleType::SkateBoard, ControlsType::Character, "Character"},
        {VehicleType::HoverBoard, ControlsType::Character, "Character"},
        {VehicleType::Gyro, ControlsType::Character, "Character"},
        {VehicleType::Car, ControlsType::Car, "Car"},
        {VehicleType::Motorbike, ControlsType::Moto, "Moto"},
        {VehicleType::Bicycle, ControlsType::Bike, "Bike"},
        {VehicleType::Tank, ControlsType::Tank, "Tank"},
        {VehicleType::Copter, ControlsType::Copter, "Copter"},
        {VehicleType::Mech, ControlsType::Mech, "Mech"},
    };
    for (const Case& c : cases) {
        // A new capture for each round keeps the count below to this one switch; it is read before
        // the switch back to the character.
        LogCapture log;
        Controls::SetControlsByVehicle(c.vehicle);
        Step();
        EXPECT_EQ(Shown(), c.shown) << static_cast<int>(c.vehicle);
        EXPECT_TRUE(Panel(c.panel)->activeInHierarchy()) << c.panel;
        // The old panel's controls let go of their axes before the new panel's take them.
        EXPECT_EQ(log.Count("already"), 0) << c.panel;
        // One of the two axes is enough, so a panel that registers only one of them still passes.
        EXPECT_TRUE(VirtualInput::AxisExists("Horizontal") || VirtualInput::AxisExists("Vertical")) << c.panel;
        Controls::SetControlsSubPanel(ControlsType::Character, 0);
        Step();
        EXPECT_EQ(Shown(), ControlsType::Character);
        // For kinds that stay on Character the panel is meant to be active, so the second operand
        // turns the check off. For Car it is on, and an active Car panel fails.
        EXPECT_FALSE(Panel(c.panel)->activeSelf() && c.shown != ControlsType::Character) << c.panel;
    }
}

TEST_F(ControlsPanels, SubPanelRules) {
    // Index 0 is the ground controls and 1 the flight controls. The checks follow without a Step,
    // so the switch has to take effect within the call.
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_TRUE(Panel("Character/OnFlyControls")->activeSelf());
    EXPECT_FALSE(Panel("Character/OnGroundControls")->activeSelf());
    // The flight controls are the character's flight panel, which opens its move stick and look pad.
    auto* flight = Panel("Character/OnFlyControls")->GetComponent<CharacterFlyControlPanel>();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->GetPanelType(), ControlsType::OnFly);
    EXPECT_TRUE(flight->MoveJoystick->enabled());
    EXPECT_TRUE(flight->RotatePad->enabled());
    EXPECT_FALSE(flight->AimJoystick->enabled());
    // With two sub-panels the valid indexes are 0 and 1, so 2 is the first one past the end.
    // Flight is showing beforehand and must stay; treating -1 as 0 would bring the ground controls
    // back and fail.
    for (int outOfRange : {2, 7, -1}) {
        Controls::SetControlsSubPanel(ControlsType::Character, outOfRange);
        EXPECT_TRUE(Panel("Character/OnFlyControls")->activeSelf()) << outOfRange;
    }
    // A kind whose panel has no sub-panels just switches.
    Controls::SetControlsSubPanel(ControlsType::Car, 1);
    EXPECT_EQ(Shown(), ControlsType::Car);
    // Coming back keeps the sub-panel the character panel had.
    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_TRUE(Panel("Character/OnFlyControls")->activeSelf());
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    EXPECT_TRUE(Panel("Character/OnGroundControls")->activeSelf());
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal_R"));
}

TEST_F(ControlsPanels, SubPanelsAreNeverRegisteredByKind) {
    // The sub-panel now claims the Mech kind, yet lookup by kind must still return the top-level
    // Mech panel. Plane has no panel, so its lookup gives null.
    Panel("Character/OnGroundControls")->GetComponent<SubCharacterPanel>()->ControlsType = ControlsType::Mech;
    EXPECT_EQ(manager->GetControlPanel(ControlsType::Mech), &Panel("Mech")->transform());
    EXPECT_EQ(manager->GetControlPanel(ControlsType::Plane), nullptr);
}

// The button must still be hidden 1.0 s after the first entry and visible at 1.6 s. Leaving the
// tank hides it at once, and each new entry starts the wait again.
TEST_F(ControlsPanels, GetOutButtonWaitsForTheGetInAnimationEachEntry) {
    GameObject* getOut = Panel("Tank/GetOutButton");
    Controls::SetControlsByVehicle(VehicleType::Tank);
    StepSeconds(1.0f);
    EXPECT_FALSE(getOut->activeSelf());
    // Asking for the panel already shown neither closes nor reopens it.
    Controls::SetControlsByType(ControlsType::Tank);
    // This reaches 1.6 s since entry. Had the repeated request restarted the wait, only 0.6 s
    // would have counted and the button would still be hidden.
    StepSeconds(0.6f);
    EXPECT_TRUE(getOut->activeSelf());
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    EXPECT_FALSE(getOut->activeSelf());
    // A short second ride: the button of the first must not show early on the third.
    Controls::SetControlsByVehicle(VehicleType::Tank);
    StepSeconds(0.5f);
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    StepSeconds(0.2f);
    Controls::SetControlsByVehicle(VehicleType::Tank);
    // By now 0.5 + 0.2 + 1.2 = 1.9 s have passed since the second entry but only 1.2 s since the
    // third, so a wait left over from the second ride would already have shown the button.
    StepSeconds(1.2f);
    EXPECT_FALSE(getOut->activeSelf());
    StepSeconds(0.4f);
    EXPECT_TRUE(getOut->activeSelf());
}

TEST_F(ControlsPanels, MechSideButtonsShowOnRequestAndHideOnClose) {
    Controls::SetControlsByVehicle(VehicleType::Mech);
    MechControlPanel::Instance()->EnableToSideRotationButtons();
    EXPECT_TRUE(Panel("Mech/RotateLeft")->activeSelf());
    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_FALSE(Panel("Mech/RotateLeft")->activeSelf());
    EXPECT_FALSE(Panel("Mech/RotateRight")->activeSelf());
    // The tank panel's singleton and its indicator reference must be usable even though this test
    // never opens that panel.
    EXPECT_EQ(TankControlPanel::Instance()->ReloadIndicator.get(), Panel("Tank/ReloadIndicator")->GetComponent<Image>());
}

TEST_F(ControlsPanels, FacadeReadsButtonsForOneFrameAndUnknownNamesAsNothing) {
    EXPECT_EQ(Controls::GetAxis("NoSuchAxis"), 0.0f);
    EXPECT_FALSE(Controls::GetButton("NoSuchButton"));
    const Vector2 jump = Panel("Character/OnGroundControls/Jump")->GetComponent<RectTransform>()->screenRect().center();
    // The press is visible to the facade as soon as it is injected. After one Step the down edge
    // is gone while the held state stays, until the same pointer id is released.
    EventSystem::InjectPointer(3, PointerPhase::Down, jump);
    EXPECT_TRUE(Controls::GetButtonDown("Jump"));
    Step();
    EXPECT_FALSE(Controls::GetButtonDown("Jump"));
    EXPECT_TRUE(Controls::GetButton("Jump"));
    EventSystem::InjectPointer(3, PointerPhase::Up, jump);
    EXPECT_TRUE(Controls::GetButtonUp("Jump"));
    // A finger on the move stick moves the player through the facade.
    EventSystem::InjectPointer(4, PointerPhase::Down, {300.0f, 280.0f});
    // The finger slides 50 pixels right from where it went down, which must read as a clearly
    // positive horizontal value.
    EventSystem::InjectPointer(4, PointerPhase::Move, {350.0f, 280.0f});
    EXPECT_GT(Controls::GetAxis("Horizontal"), 0.1f);
    EventSystem::InjectPointer(4, PointerPhase::Up, {350.0f, 280.0f});
    // No Step runs after the release, so the stick must drop to exactly zero at once rather than
    // ease back.
    EXPECT_EQ(Controls::GetAxis("Horizontal"), 0.0f);
}

TEST_F(ControlsPanels, ControlsHideWhileAGamepadIsUsed) {
    // The device event is raised directly, so the test needs no gamepad. The manager must react
    // during the call, as no frame is stepped.
    InputDevices::gamepadActiveChanged.Invoke(true);
    EXPECT_TRUE(manager->controlsHidden());
    auto* group = controls->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha(), 0.0f);
    // Zero alpha only makes the controls invisible; raycasts must be off as well so that hidden
    // controls don't catch touches.
    EXPECT_FALSE(group->blocksRaycasts);
    InputDevices::gamepadActiveChanged.Invoke(false);
    EXPECT_FALSE(manager->controlsHidden());
    EXPECT_EQ(group->alpha(), 1.0f);
}

// Uses plain TEST because the fixture would build the panels. The suite setup and the runtime it
// would otherwise get from the fixture are therefore made by hand.
TEST(ControlsPanelsNone, SingletonsAndFacadeWithoutAScene) {
    HeadlessWorld::SetUpTestSuite();
    engine::Runtime rt;
    EXPECT_THROW(
        {
            try {
                // EXPECT_THROW checks only the exception's type, so the inner catch checks the
                // message and then rethrows; without the rethrow the outer check would see no
                // exception.
                TankControlPanel::Instance();
            } catch (const NotInitializedError& e) {
                EXPECT_STREQ(e.what(), "TankControlPanel is not initialized");
                throw;
            }
        },
        NotInitializedError);
    EXPECT_THROW(MechControlPanel::Instance(), NotInitializedError);
    // Unlike the panel singletons, the facade must not throw when there is no manager; it only
    // leaves a log line.
    LogCapture log;
    Controls::SetControlsByType(ControlsType::Car);  // no interface: logged, nothing else
    EXPECT_TRUE(log.Contains("No ControlsPanelManager"));
}

}  // namespace
}  // namespace vc
