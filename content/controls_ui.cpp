/*
 * Builds the touch controls: one panel per way of moving (on foot and flying, car, motorbike,
 * bike, tank, copter, mech) under a single "Controls" object. Small helpers make the sticks, hold
 * buttons and axis pairs, and the panel builders combine them and hand the results to each panel's
 * control component. Input leaves through named axes and virtual buttons, so different panels can
 * drive the same name. BuildControlPanels keeps the tree inactive while it is wired, gives the
 * character panel to MenuPanelManager as the first to open, and adds the status display last.
 */
#include "content/controls_ui.h"

#include <string>
#include <string_view>

#include "content/hud_sprite_image.h"
#include "content/hud_status.h"
#include "content/ui_screens.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/controls/bike_control_panel.h"
#include "framework/controls/button_handler.h"
#include "framework/controls/car_control_panel.h"
#include "framework/controls/character_fly_control_panel.h"
#include "framework/controls/control_button_manager.h"
#include "framework/controls/controls_panel_manager.h"
#include "framework/controls/look_controls_switcher.h"
#include "framework/controls/mech_control_panel.h"
#include "framework/controls/sub_character_panel.h"
#include "framework/controls/sub_panels_controller.h"
#include "framework/controls/tank_control_panel.h"
#include "framework/flow/menu_panel_manager.h"

namespace vc {

namespace {

// Holds a ControlButtonManager's axis at 'value' while a finger is on the button.
class AxisButton : public GameBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<ControlButtonManager> target;
    float value = 1.0f;
    void OnPointerDown(PointerEventData&) override {
        if (target) target->SetAxis(value);
    }
    void OnPointerUp(PointerEventData&) override {
        // Both buttons of a pair share one manager and the last event wins: a release sends 0,
        // whichever side sent the value before.
        if (target) target->SetAxis(0.0f);
    }
};

constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kRing{1.0f, 1.0f, 1.0f, 0.14f};
constexpr Color kKnob{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color kButton{0.10f, 0.12f, 0.16f, 0.70f};

// Canvas units. The action buttons on foot reach this high above the bottom edge; the top bar (the
// way back to the menu, getting in) this far below the top edge.
constexpr float kActionButtonsTop = 590.0f;
// The top buttons start 40 below the edge and are 130 high, so they end at 170, inside this band.
constexpr float kTopBarHeight = 200.0f;
constexpr float kGap = 20.0f;
// The look pad starts this far right of the screen's centre: past the hero and the message log.
constexpr float kLookPadFromCentre = 370.0f;

// A transparent area that takes touches.
Image* TouchArea(std::string_view name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rt = UiFactory::CreateRect(name, parent, anchor, position, size);
    auto* image = rt->gameObject()->AddComponent<Image>();
    // Only the colour hides the image; raycastTarget keeps its default here, unlike in Circle,
    // because this image is what the finger hits.
    image->SetColor(kClear);
    return image;
}

Image* Circle(std::string_view name, GameObject* parent, float diameter, Color color) {
    auto* image =
        UiFactory::CreatePanel(name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {diameter, diameter}, color);
    image->shape = UiShape::Circle;
    // Keeps the ring and thumb out of pointer hits, so a touch goes to the area behind them, whose
    // object carries the stick or pad component.
    image->raycastTarget = false;
    return image;
}

Joystick* Stick(std::string_view name, GameObject* parent, Vector2 anchor, Vector2 position, AxisOption axes,
                std::string_view horizontal = "Horizontal", std::string_view vertical = "Vertical") {
    // The touch area is much larger than the 240 ring at its centre, so a finger that lands beside
    // the ring still reaches the stick's object.
    GameObject* area = TouchArea(name, parent, anchor, position, {520.0f, 480.0f})->gameObject();
    GameObject* base = Circle("Base", area, 240.0f, kRing)->gameObject();
    GameObject* thumb = Circle("Thumb", area, 110.0f, kKnob)->gameObject();
    auto* stick = area->AddComponent<Joystick>();
    stick->Base = base;
    stick->Thumb = thumb;
    stick->axesToUse = axes;
    stick->horizontalAxisName = std::string(horizontal);
    stick->verticalAxisName = std::string(vertical);
    return stick;
}

// A round button that holds a named virtual button while pressed.
GameObject* HoldButton(std::string_view name, GameObject* parent, std::string_view label, Vector2 anchor,
                       Vector2 position, std::string_view buttonName, float size = 150.0f) {
    Button* b = UiFactory::CreateButton(name, parent, label, anchor, position, {size, size}, kButton);
    // Short labels on round buttons: one line each.
    if (Transform* l = b->transform().Find("Label")) {
        if (auto* text = l->gameObject()->GetComponent<Text>()) {
            // The text scales with the button: 150 gives size 30, 180 gives 36, 130 gives 26. The
            // automatic resizing gets the same value as its maximum, so it cannot enlarge the
            // label past that.
            text->fontSize = static_cast<int>(size * 0.2f);
            text->resizeTextMaxSize = text->fontSize;
        }
    }
    // With an empty buttonName the button gets no ButtonHandler and holds no virtual button.
    // AxisButtons relies on this, since its buttons get an AxisButton instead.
    if (!buttonName.empty()) b->gameObject()->AddComponent<ButtonHandler>()->Name = std::string(buttonName);
    return b->gameObject();
}

GameObject* AxisButtons(GameObject* parent, std::string_view axis, std::string_view minus,
                        std::string_view plus, Vector2 anchor, Vector2 position, float gap) {
    // 'gap' is the distance between the two button centres, not the space between them. With 200
    // the holder is 350 wide, the buttons cover 0 to 150 and 200 to 350, and 50 stay free.
    GameObject* holder =
        UiFactory::CreateRect(std::string(axis) + "Buttons", parent, anchor, position, {gap + 150.0f, 150.0f})
            ->gameObject();
    auto* manager = holder->AddComponent<ControlButtonManager>();
    manager->AxisName = std::string(axis);
    const std::pair<std::string_view, float> sides[] = {{minus, -1.0f}, {plus, 1.0f}};
    for (const auto& [label, value] : sides) {
        GameObject* b = HoldButton(value < 0 ? "Minus" : "Plus", holder, label,
                                   {value < 0 ? 0.0f : 1.0f, 0.5f}, {0.0f, 0.0f}, "");
        auto* ab = b->AddComponent<AxisButton>();
        // The two sides share the holder's manager and differ in the value they send: -1 for
        // minus, 1 for plus.
        ab->target = manager;
        ab->value = value;
    }
    return holder;
}

GameObject* GetOutButton(GameObject* panel) {
    GameObject* b =
        HoldButton("GetOutButton", panel, "Exit", {1.0f, 1.0f}, {-280.0f, -40.0f}, "Action", 130.0f);
    // Starts hidden. DrivePanel shows it at once, while the pedal and mech panels store it in
    // their GetOutButton field.
    b->SetActive(false);
    return b;
}

// The get-in button: the icon of the vehicle kind in reach over its label.
void GetInButton(GameObject* panel) {
    GameObject* b =
        HoldButton("GetInButton", panel, "Enter", {1.0f, 1.0f}, {-280.0f, -40.0f}, "Action", 130.0f);
    // Pulls the label's top edge 78 below its upper anchor, which leaves the upper part of the 130
    // button to the icon.
    if (auto* label = b->transform().Find("Label")->gameObject()->GetComponent<RectTransform>())
        label->SetOffsetMax({-8.0f, -78.0f});
    RectTransform* icon = UiFactory::CreateRect("Icon", b, {0.5f, 0.5f}, {0.0f, 16.0f}, {96.0f, 56.0f});
    // The car is the starting sprite, shown until another one is set.
    icon->gameObject()->AddComponent<HudSpriteImage>()->SetSprite(vehicle_sprites::kCar);
}

// Hidden until the player stands at a metro entrance or beside a ride prop.
void MetroAndPropsButtons(GameObject* panel) {
    // The top row runs leftwards from the right edge in steps of 150: enter or exit at -280,
    // Transformation at -430, then these two at -580 and -730. Buttons 130 wide leave 20 between
    // neighbours.
    HoldButton("GetInMetroButton", panel, "Metro", {1.0f, 1.0f}, {-580.0f, -40.0f}, "", 130.0f)
        ->SetActive(false);
    HoldButton("GetInPropsButton", panel, "Ride", {1.0f, 1.0f}, {-730.0f, -40.0f}, "", 130.0f)
        ->SetActive(false);
}

void Transformation(GameObject* panel) {
    HoldButton("Transformation", panel, "Bot", {1.0f, 1.0f}, {-430.0f, -40.0f}, "", 130.0f)->SetActive(false);
}

// Carries the three input components from CharacterControls to Wire, so the same set of controls
// can serve panels of unrelated types.
struct LookSet {
    Ref<JoyPad> aim;
    Ref<TouchPad> look;
    Ref<Joystick> move;
};

// Move stick on the left; the look pad on the right, clear of the hero in the middle of the screen
// and of the message log's column above him, between the action buttons and the top bar; the aim
// area among the action buttons.
LookSet CharacterControls(GameObject* panel) {
    LookSet set;
    set.move = Stick("MoveJoystick", panel, {0.0f, 0.0f}, {40.0f, 40.0f}, AxisOption::Both);
    RectTransform* lookArea =
        UiFactory::CreateRect("RotatePad", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The anchors stretch the pad over the right half of the screen, from bottom to top, and the
    // two offsets then trim it. They replace the zero size and position it was created with.
    lookArea->SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    // The lower edge ends up 590 + 20 = 610 above the bottom of the screen.
    lookArea->SetOffsetMin({kLookPadFromCentre, kActionButtonsTop + kGap});
    lookArea->SetOffsetMax({0.0f, -kTopBarHeight});
    lookArea->gameObject()->AddComponent<Image>()->SetColor(kClear);
    auto* look = lookArea->gameObject()->AddComponent<TouchPad>();
    look->HorizontalAxisName = "Horizontal_R";
    look->VerticalAxisName = "Vertical_R";
    set.look = look;

    // The button farthest left, Sprint, ends 260 + 150 = 410 from the right edge. This area covers
    // 420 to 640, so it stays clear of the action buttons; check both numbers when moving either.
    GameObject* aimArea =
        TouchArea("Aim", panel, {1.0f, 0.0f}, {-420.0f, 300.0f}, {220.0f, 220.0f})->gameObject();
    // TouchArea leaves its image clear; this one is recoloured and made round because it should be
    // seen as a button.
    aimArea->GetComponent<Image>()->SetColor(kButton);
    aimArea->GetComponent<Image>()->shape = UiShape::Circle;
    GameObject* base = Circle("Base", aimArea, 200.0f, kRing)->gameObject();
    GameObject* thumb = Circle("Thumb", aimArea, 90.0f, kKnob)->gameObject();
    auto* aim = aimArea->AddComponent<JoyPad>();
    aim->Base = base;
    aim->Thumb = thumb;
    aim->HorizontalAxisName = "Horizontal_R";
    aim->VerticalAxisName = "Vertical_R";
    // This pad writes the same two axis names as the look pad, so it starts disabled and the look
    // pad has them to itself at first. The switcher below gets references to both.
    aim->SetEnabled(false);
    // Must be added before the switcher's fields are filled, since GetComponent looks it up there.
    aimArea->AddComponent<ButtonHandler>();
    auto* sw = aimArea->AddComponent<LookControlsSwitcher>();
    sw->TouchPad = look;
    sw->JoyPad = aim;
    sw->ButtonHandler = aimArea->GetComponent<ButtonHandler>();
    set.aim = aim;
    return set;
}

template <class Panel>
void Wire(Panel* p, const LookSet& s) {
    // Compiles for any panel type that has these three fields; the ground, fly and mech panels use
    // it.
    p->AimJoystick = s.aim;
    p->RotatePad = s.look;
    p->MoveJoystick = s.move;
}

Animator* CharacterPanel(GameObject* controls) {
    // One animated panel holds both the ground and the fly controls, each with its own sticks and
    // pads. The menu manager therefore sees a single character panel, and the controller on it
    // lists the two sub panels.
    Animator* animator = ui_screens::CreateAnimatedPanel("Character", controls);
    GameObject* panel = animator->gameObject();
    auto* controller = panel->AddComponent<SubPanelsController>();
    controller->ControlsType = ControlsType::Character;

    GameObject* ground = UiFactory::CreateStretched("OnGroundControls", panel)->gameObject();
    Wire(ground->AddComponent<SubCharacterPanel>(), CharacterControls(ground));
    // The action buttons fill two columns upwards from the bottom right corner. In the outer one
    // Jump covers heights 60 to 240, Crouch 270 to 420 and ShootRope 440 to 590, which is where
    // kActionButtonsTop comes from. Raising the top row means raising that constant too, or the
    // look pad will overlap it.
    HoldButton("Jump", ground, "Jump", {1.0f, 0.0f}, {-60.0f, 60.0f}, "Jump", 180.0f);
    HoldButton("Sprint", ground, "Run", {1.0f, 0.0f}, {-260.0f, 60.0f}, "Sprint");
    HoldButton("Crouch", ground, "Duck", {1.0f, 0.0f}, {-60.0f, 270.0f}, "Crouch");
    HoldButton("ShootRope", ground, "Rope", {1.0f, 0.0f}, {-60.0f, 440.0f}, "ShootRope");
    HoldButton("Fly", ground, "Fly", {1.0f, 0.0f}, {-230.0f, 440.0f}, "Fly");
    HoldButton("SuperKick", ground, "Kick", {1.0f, 0.0f}, {-230.0f, 270.0f}, "SuperKick");
    GetInButton(ground);
    MetroAndPropsButtons(ground);
    Transformation(ground);

    GameObject* fly = UiFactory::CreateStretched("OnFlyControls", panel)->gameObject();
    auto* flyPanel = fly->AddComponent<CharacterFlyControlPanel>();
    flyPanel->ControlsType = ControlsType::OnFly;
    Wire(flyPanel, CharacterControls(fly));
    // Holds the same "Fly" virtual button as the one on the ground panel; here it is labelled for
    // leaving the air.
    HoldButton("Fly", fly, "Land", {1.0f, 0.0f}, {-60.0f, 60.0f}, "Fly", 180.0f);
    HoldButton("ShootRope", fly, "Rope", {1.0f, 0.0f}, {-60.0f, 270.0f}, "ShootRope");
    // The ground controls are the ones left active at the start.
    fly->SetActive(false);

    controller->ControlPanels = {ground, fly};
    return animator;
}

// Steering on the left, throttle on the right, the radio at the top.
GameObject* DrivePanel(GameObject* controls, std::string_view name, ControlsType type) {
    GameObject* panel = ui_screens::CreateAnimatedPanel(name, controls)->gameObject();
    // Car, Moto and Copter all use CarControlPanel and are told apart by this type alone.
    panel->AddComponent<CarControlPanel>()->ControlsType = type;
    Stick("SteerJoystick", panel, {0.0f, 0.0f}, {40.0f, 40.0f}, AxisOption::OnlyHorizontal);
    Stick("ThrottleJoystick", panel, {1.0f, 0.0f}, {-40.0f, 40.0f}, AxisOption::OnlyVertical);
    AxisButtons(panel, "Radio", UiStyle::iconBack, UiStyle::iconPlay, {0.5f, 1.0f}, {0.0f, -40.0f}, 200.0f);
    // GetOutButton returns it hidden, and CarControlPanel is given no reference to it here, so it
    // is made visible straight away.
    GetOutButton(panel)->SetActive(true);
    Transformation(panel);
    return panel;
}

template <class Panel>
Panel* PedalPanel(GameObject* controls, std::string_view name, ControlsType type, float getInSeconds) {
    GameObject* panel = ui_screens::CreateAnimatedPanel(name, controls)->gameObject();
    // Panel must offer ControlsType, GetInAnimationLength, Joysticks, ButtonManager and
    // GetOutButton, all of which are filled in below.
    auto* p = panel->AddComponent<Panel>();
    p->ControlsType = type;
    p->GetInAnimationLength = getInSeconds;
    // The one stick only steers. The "Vertical" axis comes from the pedal pair instead, where the
    // first label sends -1 and the second 1.
    p->Joysticks = {Stick("SteerJoystick", panel, {0.0f, 0.0f}, {40.0f, 40.0f}, AxisOption::OnlyHorizontal)};
    GameObject* pedals =
        AxisButtons(panel, "Vertical", "\xE2\x96\xBC", "\xE2\x96\xB2", {1.0f, 0.0f}, {-60.0f, 60.0f}, 200.0f);
    p->ButtonManager = pedals->GetComponent<ControlButtonManager>();
    p->GetOutButton = GetOutButton(panel);
    Transformation(panel);
    return p;
}

}  // namespace

GameObject* BuildControlPanels(GameObject* canvas) {
    // An existing "Game" child of the canvas is reused, and a stretched one is made only when
    // there is none.
    GameObject* game = canvas->transform().Find("Game") != nullptr
                           ? canvas->transform().Find("Game")->gameObject()
                           : UiFactory::CreateStretched("Game", canvas)->gameObject();
    GameObject* controls = UiFactory::CreateStretched("Controls", game)->gameObject();
    // The tree stays inactive until line-up is complete, so components added below have their
    // fields set before they wake. The earlier state is put back once FirstOpen is known.
    const bool wasActive = controls->activeSelf();
    controls->SetActive(false);

    Animator* character = CharacterPanel(controls);
    DrivePanel(controls, "Car", ControlsType::Car);
    DrivePanel(controls, "Moto", ControlsType::Moto);
    PedalPanel<BikeControlPanel>(controls, "Bike", ControlsType::Bike, 1.0f);
    auto* tank = PedalPanel<TankControlPanel>(controls, "Tank", ControlsType::Tank, 1.5f);
    HoldButton("Fire", tank->gameObject(), "Fire", {1.0f, 0.0f}, {-60.0f, 260.0f}, "Fire", 180.0f);
    // Has the same anchor, position and size as the Fire button and is created after it, so it
    // draws as a translucent dial on top.
    Image* reload =
        UiFactory::CreatePanel("ReloadIndicator", tank->gameObject(), {1.0f, 0.0f}, {-60.0f, 260.0f},
                               {180.0f, 180.0f}, Color{1.0f, 1.0f, 1.0f, 0.25f});
    reload->shape = UiShape::Circle;
    reload->type = Image::Type::Filled;
    reload->fillMethod = Image::FillMethod::Radial360;
    // The dial covers the Fire button, so it must let touches through to it.
    reload->raycastTarget = false;
    tank->ReloadIndicator = reload;

    // The drive panel supplies the radio, the exit button and Transformation; its two sticks are
    // then swapped for a two-axis move stick on the right and a climb stick on the left. The climb
    // stick uses its own "_Heli" axis names, so the two do not write to the same axis.
    GameObject* copter = DrivePanel(controls, "Copter", ControlsType::Copter);
    // Removed immediately, so the old stick is gone before the panel first wakes. The names used
    // in both lookups must match those DrivePanel gives its sticks.
    Object::DestroyImmediate(copter->transform().Find("ThrottleJoystick")->gameObject());
    Stick("MoveJoystick", copter, {1.0f, 0.0f}, {-40.0f, 40.0f}, AxisOption::Both, "Horizontal", "Vertical");
    Stick("ClimbJoystick", copter, {0.0f, 0.0f}, {40.0f, 40.0f}, AxisOption::OnlyVertical, "Horizontal_Heli",
          "Vertical_Heli");
    Object::DestroyImmediate(copter->transform().Find("SteerJoystick")->gameObject());
    // The move stick's area reaches 40 + 520 = 560 from the right edge, so both fire buttons start
    // at 600 to stay off it.
    HoldButton("Fire", copter, "Fire", {1.0f, 0.0f}, {-600.0f, 60.0f}, "Fire");
    HoldButton("Fire2", copter, "Rocket", {1.0f, 0.0f}, {-600.0f, 230.0f}, "Fire2");

    GameObject* mechPanel = ui_screens::CreateAnimatedPanel("Mech", controls)->gameObject();
    auto* mech = mechPanel->AddComponent<MechControlPanel>();
    mech->ControlsType = ControlsType::Mech;
    mech->GetInAnimationLength = 2.0f;
    // The mech takes the same stick, look pad and aim area as the character on foot, with its own
    // buttons around them.
    Wire(mech, CharacterControls(mechPanel));
    HoldButton("Fire", mechPanel, "Fire", {1.0f, 0.0f}, {-60.0f, 60.0f}, "Fire", 180.0f);
    mech->RotateLeft =
        HoldButton("RotateLeft", mechPanel, UiStyle::iconBack, {0.5f, 0.0f}, {-120.0f, 40.0f}, "TurnLeft");
    mech->RotateRight =
        HoldButton("RotateRight", mechPanel, UiStyle::iconPlay, {0.5f, 0.0f}, {120.0f, 40.0f}, "TurnRight");
    // Both turn buttons start hidden; the mech panel keeps references through which they can be
    // shown.
    mech->RotateLeft->SetActive(false);
    mech->RotateRight->SetActive(false);
    mech->GetOutButton = GetOutButton(mechPanel);
    Transformation(mechPanel);
    Image* mechReload = UiFactory::CreatePanel("ReloadIndicator", mechPanel, {1.0f, 0.0f}, {-60.0f, 60.0f},
                                               {180.0f, 180.0f}, Color{1.0f, 1.0f, 1.0f, 0.25f});
    mechReload->shape = UiShape::Circle;
    mechReload->type = Image::Type::Filled;
    mechReload->fillMethod = Image::FillMethod::Radial360;
    // As on the tank, the dial lies exactly over the Fire button and must not catch its touches.
    mechReload->raycastTarget = false;
    mech->ReloadIndicator = mechReload;

    auto* switcher = controls->AddComponent<MenuPanelManager>();
    switcher->FirstOpen = character;
    controls->AddComponent<ControlsPanelManager>();
    controls->SetActive(wasActive);
    // Over the controls, so the upgrade panel covers them while it is open.
    BuildStatusHud(canvas);
    return controls;
}

}  // namespace vc
