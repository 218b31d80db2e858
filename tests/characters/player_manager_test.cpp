// Switching the player's character: a clone of another character takes the hero's place and the
// HUD, camera and ragdoll follow it; the hero comes back where the last clone stood. The control
// panels offer a character's transformation in place of getting out; bad templates change nothing;
// enemies aim at whatever stands for the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "camera/camera_manager.h"
#include "camera/collision/camera_collision.h"
#include "camera/config/collision_config.h"
#include "camera/modes/camera_mode.h"
#include "characters/player/player.h"
#include "characters/player_initializer.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_interactions_world.h"
#include "characters/player_manager.h"
#include "characters/player_setuper.h"
#include "characters/player_setuper_helper.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/super_kick.h"
#include "content/camera_rig.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "framework/controls/control_panel.h"
#include "framework/controls/controls_panel_manager.h"
#include "shop_ui/stuff_helper.h"
#include "support/expect_near.h"
#include "support/headless_world.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/transformer.h"
#include "weapons/weapon_controller.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

// A hero, a camera and the template of a second character on flat ground. Vehicles and seats are
// left out, so a failure here points at the switch itself.
class Switching : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        GameObject* ground = GameObject::Create("Ground");
        // The slab is 1 m thick and centred at -0.5, so its top lies at height 0, where the hero
        // is placed.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        hero = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f});
        BuildCameraRig({.target = &hero->transform()});
        second = BuildSecondCharacterTemplate();
        Step(10);
        // The manager must have recognised the hero as the default player before a test begins;
        // everything a reset restores is measured against him.
        ASSERT_EQ(players->DefaulPlayer(), hero);
    }

    // The record on the template, not on a clone. Settings must be written before SwitchPlayer,
    // because the clone is made from the template in that call.
    PlayerSetuperHelper* SecondRecord() const { return second->GetComponent<PlayerSetuperHelper>(); }
    GameObject* Hero() const { return hero->gameObject(); }
    static std::string CollisionMode() {
        return CameraCollision::Instance()->GetComponent<CollisionConfig>()->GetCurrentMode();
    }

    PlayerManager* players = nullptr;
    Player* hero = nullptr;
    GameObject* second = nullptr;
};

// Goes from the hero to one clone, to another and back to the hero. Each body is moved before it
// is replaced, so that the place handed on can be told from the place where it started.
TEST_F(Switching, TwoSwitchesThenAResetBringTheHeroBackWhereTheLastCloneStood) {
    SecondRecord()->CameraModeType = Modes::Type::Fly;
    SecondRecord()->CollisionConfigName = "Transformer";
    CameraManager* cameras = CameraManager::Instance();
    // The mode object itself is kept, so that the end can require this very one back and not
    // merely one of the same type.
    CameraMode* startMode = cameras->ActivateModeOnStart.get();
    ASSERT_NE(startMode, nullptr);
    GameObject* heroRagdoll = players->PlayerRagdoll();
    ASSERT_NE(heroRagdoll, nullptr);

    players->SwitchPlayer(second);
    Step(2);
    // A Ref turns empty when its object is destroyed, which the checks below rely on. A raw
    // pointer to the first clone would dangle after the second switch.
    Ref<GameObject> first = players->CurrentPlayerInstance();
    ASSERT_TRUE(first);
    EXPECT_NE(first.get(), Hero());
    EXPECT_FALSE(Hero()->activeSelf());
    EXPECT_FALSE(players->IsOriginalPlayer());
    EXPECT_EQ(players->Player(), first->GetComponent<Player>());
    EXPECT_EQ(players->PlayerAsTarget(), first->GetComponent<Player>());
    EXPECT_EQ(players->WeaponController(), first->GetComponent<WeaponController>());
    EXPECT_EQ(players->CurrentStuffHelper(), first->GetComponent<StuffHelper>());
    // The default controller stays the hero's while the current one is the clone's; callers that
    // want the hero's own weapons depend on that difference.
    EXPECT_EQ(players->DefaultWeaponController(), hero->GetComponent<WeaponController>());
    EXPECT_TRUE(first->GetComponent<PlayerInitializer>()->initialized());
    EXPECT_EQ(cameras->CameraTarget.get(), &first->transform());
    EXPECT_EQ(cameras->ActivateModeOnStart->Type(), Modes::Type::Fly);
    EXPECT_EQ(CollisionMode(), "Transformer");
    Ref<GameObject> firstRagdoll = players->PlayerRagdoll();
    ASSERT_TRUE(firstRagdoll);
    EXPECT_NE(firstRagdoll.get(), heroRagdoll);
    // Each body has its own ragdoll, and both stay switched off while the player is on his feet.
    EXPECT_FALSE(firstRagdoll->activeSelf());
    EXPECT_FALSE(heroRagdoll->activeSelf());

    first->transform().SetPosition({5.0f, 0.0f, 3.0f});
    players->SwitchPlayer(second);
    Ref<GameObject> last = players->CurrentPlayerInstance();
    ASSERT_TRUE(last);
    // Checked before a frame runs: the switch itself must place the clone, not a later update.
    ExpectNear(last->transform().position(), Vector3(5.0f, 0.0f, 3.0f), 1e-4f, "the second clone");
    // Frames are needed before the next checks, because the old clone and its ragdoll are only
    // expected to be gone after them.
    Step(2);
    EXPECT_FALSE(first) << "the first clone is destroyed by the second switch";
    EXPECT_FALSE(firstRagdoll);
    Ref<GameObject> lastRagdoll = players->PlayerRagdoll();

    // A yaw of 90 degrees turns the forward axis from +z to +x, hence the expected facing of (1,
    // 0, 0) below.
    last->transform().SetPositionAndRotation({12.0f, 0.0f, -4.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    players->ResetPlayer();
    ExpectNear(Hero()->transform().position(), Vector3(12.0f, 0.0f, -4.0f), 1e-4f, "the hero");
    ExpectNear(Hero()->transform().forward(), Vector3(1.0f, 0.0f, 0.0f), 1e-4f, "the hero's facing");
    // The hero stands in place right after the reset, but the clone and its ragdoll are again
    // given two frames to disappear.
    Step(2);
    EXPECT_FALSE(last);
    EXPECT_FALSE(lastRagdoll);
    EXPECT_TRUE(Hero()->activeSelf());
    EXPECT_TRUE(players->IsOriginalPlayer());
    EXPECT_TRUE(players->PlayerIsDefault());
    EXPECT_EQ(players->CurrentStuffHelper(), players->DefaultStuffHelper());
    EXPECT_EQ(players->PlayerRagdoll(), heroRagdoll);
    EXPECT_FALSE(heroRagdoll->activeSelf());
    // The template asked for Fly and the Transformer collision settings. Both must be undone, or
    // the hero would be filmed as if he were still the other character.
    EXPECT_EQ(cameras->ActivateModeOnStart.get(), startMode);
    EXPECT_EQ(cameras->GetCurrentCameraMode(), startMode);
    EXPECT_EQ(cameras->CameraTarget.get(), &Hero()->transform());
    EXPECT_EQ(CollisionMode(), "Default");

    players->ResetPlayer();
    EXPECT_TRUE(Hero()->activeSelf()) << "a reset with the hero in place changes nothing";
}

// The buttons and texts exist once in the scene, so a clone must point at the hero's own; it could
// not bring them with it from a template.
TEST_F(Switching, ACloneBorrowsTheHerosHudAndKickButton) {
    GameObject* ammo = GameObject::Create("AmmoText");
    // Filled in before the switch, because the clone takes over whatever the hero holds at that
    // moment.
    hero->GetComponent<WeaponController>()->AmmoText = ammo->AddComponent<Text>();
    GameObject* kickButton = GameObject::Create("SuperKickButton");
    hero->GetComponent<SuperKick>()->SuperKickButton = kickButton;
    players->SwitchPlayer(second);
    Step(1);
    GameObject* clone = players->CurrentPlayerInstance();
    EXPECT_EQ(clone->GetComponent<WeaponController>()->AmmoText,
              hero->GetComponent<WeaponController>()->AmmoText);
    EXPECT_EQ(clone->GetComponent<SuperKick>()->SuperKickButton.get(), kickButton);
    EXPECT_EQ(clone->GetComponent<Player>()->Health.StatDisplay, hero->Health.StatDisplay);
}

// A template missing one part a switch needs.
struct BadTemplate {
    const char* name;
    // Damages a fresh template in place just before the switch. Parts are removed with
    // DestroyImmediate, so they are already gone when SwitchPlayer looks for them.
    std::function<void(GameObject&)> spoil;  // null: no template at all
};

// The refusal must come before anything is changed. After each bad template the hero is still
// active, still the current player, and still has the same ragdoll.
TEST_F(Switching, ATemplateWithoutItsPartsIsRefusedAndChangesNothing) {
    const BadTemplate cases[] = {
        {"no template", nullptr},
        {"no record", [](GameObject& t) { Object::DestroyImmediate(t.GetComponent<PlayerSetuperHelper>()); }},
        {"a record without its initializer",
         [](GameObject& t) { t.GetComponent<PlayerSetuperHelper>()->Initializer = nullptr; }},
        {"a record without its player",
         [](GameObject& t) { t.GetComponent<PlayerSetuperHelper>()->PlayerScript = nullptr; }},
        {"no equipment points",
         [](GameObject& t) { Object::DestroyImmediate(t.GetComponent<StuffHelper>()); }},
        {"no ragdoll", [](GameObject& t) { t.GetComponent<PlayerSetuperHelper>()->Ragdoll = nullptr; }},
    };
    GameObject* heroRagdoll = players->PlayerRagdoll();
    for (const BadTemplate& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* spoilt = nullptr;
        if (c.spoil) {
            // A new template for each case, so that the damage of one does not carry over and hide
            // what the next is meant to show.
            spoilt = BuildSecondCharacterTemplate();
            c.spoil(*spoilt);
        }
        // Lives for one pass of the loop, so a message logged for an earlier case cannot satisfy a
        // later one.
        LogCapture log;
        players->SwitchPlayer(spoilt);
        Step(1);
        EXPECT_TRUE(log.Contains("cannot switch the player"));
        EXPECT_EQ(players->CurrentPlayerInstance(), Hero());
        EXPECT_TRUE(Hero()->activeSelf());
        EXPECT_EQ(players->Player(), hero);
        EXPECT_EQ(players->PlayerRagdoll(), heroRagdoll);
    }
}

// The seat is set up by hand on a bare vehicle, since only the choice of target matters here and
// not how he got in.
TEST_F(Switching, WhileDrivingEnemiesAimAtTheVehiclesDriver) {
    auto* interactions = PlayerInteractionsManager::Instance();
    GameObject* vehicle = GameObject::Create("Vehicle");
    auto* drivable = vehicle->AddComponent<DrivableVehicle>();
    auto* driver = GameObject::Create("DriverStatus", vehicle)->AddComponent<DriverStatus>();
    interactions->LastDrivableVehicle = drivable;
    interactions->inVehicle = true;
    // With no driver status to aim at, the target falls back to the hero and does not become null.
    EXPECT_EQ(players->PlayerAsTarget(), hero) << "a seat without a driver status";
    drivable->CurrentDriver = driver;
    EXPECT_EQ(players->PlayerAsTarget(), driver);
    // LastDrivableVehicle and its driver are still set, so this shows that inVehicle decides and
    // not the remembered vehicle.
    interactions->inVehicle = false;
    EXPECT_EQ(players->PlayerAsTarget(), hero);
}

// The interface of a scene: the on-foot buttons under the canvas and every vehicle panel (and the
// bicycle's, which no character transforms on) with its transformation and get-out buttons.
class TransformationButtons : public HeadlessWorld {
protected:
    // SetUpUI is given only the root object, so the names and nesting built here are what it has
    // to find its way by. A renamed level would leave the buttons untouched.
    void SetUp() override {
        HeadlessWorld::SetUp();
        ui = GameObject::Create("UI");
        GameObject* canvas = GameObject::Create("Canvas", ui);
        GameObject* game = GameObject::Create("Game", canvas);
        GameObject* controls = GameObject::Create("Controls", game);
        GameObject* character = GameObject::Create("Character", controls);
        GameObject* ground = GameObject::Create("OnGroundControls", character);
        onFootTransformation = GameObject::Create("Transformation", ground);
        onFootGetIn = GameObject::Create("GetInButton", ground);
        controls->AddComponent<ControlsPanelManager>();
        // Each panel gets the same two buttons under the same names, so only its ControlsType
        // tells one from another.
        for (const ControlsType kind : kKinds) {
            GameObject* panel = GameObject::Create("Panel", controls);
            panel->AddComponent<ControlPanel>()->ControlsType = kind;
            GameObject::Create("Transformation", panel);
            GameObject::Create("GetOutButton", panel);
        }
        Step(1);
    }

    // The kind must be one of kKinds and the name one of the two built there: neither the panel
    // nor the found child is checked before use.
    GameObject* Button(ControlsType kind, const char* name) const {
        return ControlsPanelManager::Instance()->GetControlPanel(kind)->Find(name)->gameObject();
    }

    static constexpr ControlsType kKinds[] = {ControlsType::Moto, ControlsType::Car,  ControlsType::Copter,
                                              ControlsType::Mech, ControlsType::Tank, ControlsType::Bike};
    GameObject* ui = nullptr;
    GameObject* onFootTransformation = nullptr;
    GameObject* onFootGetIn = nullptr;
};

struct ButtonsCase {
    const char* name;
    // The panels on which the character can transform. An empty list means one that does not
    // transform at all.
    std::vector<ControlsType> panels;
};

// One interface and one record serve all the cases in turn. The default character comes between
// two that transform, so SetUpUI must also put back what the case before it changed.
TEST_F(TransformationButtons, ACharacterThatTransformsOffersItInPlaceOfGettingOut) {
    const ButtonsCase cases[] = {
        {"a car-robot on the car and tank panels", {ControlsType::Car, ControlsType::Tank}},
        {"the default character", {}},
        {"a car-robot on the mech panel", {ControlsType::Mech}},
    };
    PlayerSetuperHelper* record = GameObject::Create("Record")->AddComponent<PlayerSetuperHelper>();
    for (const ButtonsCase& c : cases) {
        SCOPED_TRACE(c.name);
        record->TransformationControlsPanels = c.panels;
        PlayerSetuper::SetUpUI(record, nullptr, ui);
        // Whether the character transforms at all rules the on-foot buttons and each get-out
        // button; whether a panel is listed rules only that panel's transformation button.
        const bool transforms = !c.panels.empty();
        EXPECT_EQ(onFootTransformation->activeSelf(), transforms);
        EXPECT_EQ(onFootGetIn->activeSelf(), !transforms);
        for (const ControlsType kind : kKinds) {
            SCOPED_TRACE(static_cast<int>(kind));
            const bool listed = std::find(c.panels.begin(), c.panels.end(), kind) != c.panels.end();
            // Only its get-out button is checked, and it must stay shown even for a character that
            // transforms.
            if (kind == ControlsType::Bike) {
                EXPECT_TRUE(Button(kind, "GetOutButton")->activeSelf())
                    << "not a panel the characters switch";
                continue;
            }
            // For the list of car and tank, the car panel shows the transformation and hides
            // getting out. The mech panel shows neither, because the character transforms but not
            // there.
            EXPECT_EQ(Button(kind, "Transformation")->activeSelf(), listed);
            EXPECT_EQ(Button(kind, "GetOutButton")->activeSelf(), !transforms);
        }
    }
}

// At the wheel, and as a car-robot in its car form: the hero stands up as a robot and leaves the car at
// once before the clone takes his place.
class SwitchingAtTheWheel : public PlayerInteractionsWorld {};

// The two states need undoing in the same switch: he sits in a vehicle and is in his car form. A
// clone that took over before that would leave the manager believing that somebody still drives.
TEST_F(SwitchingAtTheWheel, TheHeroLeavesTheVehicleAndStandsUpAsARobotFirst) {
    PlayerManager* players = PlayerManager::Instance();
    GameObject* second = BuildSecondCharacterTemplate();
    auto* transformer = player->gameObject()->AddComponent<Transformer>();
    // Sets the form directly, with no transformation played, so the switch starts from a hero who
    // is fully a car.
    transformer->currentForm = TransformerForm::Car;
    DrivableVehicle* car = MakeTestVehicle<DrivableCar>({.position = {2.5f, 0.0f, 0.0f}});
    Step(2);
    // Binds the driver before the instant entry, which then takes the same car and returns it.
    car->Drive(player);
    ASSERT_EQ(interactions->InstantEnterVehicle(car, false), car);
    ASSERT_TRUE(interactions->inVehicle);

    players->SwitchPlayer(second);
    Step(2);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    GameObject* clone = players->CurrentPlayerInstance();
    ASSERT_NE(clone, player->gameObject());
    // With inVehicle cleared, the target is the current body again. Had the flag stayed up,
    // enemies would go on aiming through the vehicle that the hero left.
    EXPECT_EQ(players->PlayerAsTarget(), clone->GetComponent<Player>()) << "enemies aim at the clone on foot";
    // The interactions manager must follow the switch too, or the next entry would seat the hidden
    // hero in place of the clone.
    EXPECT_EQ(interactions->PlayerEntity(), clone->GetComponent<Player>());
}

}  // namespace
}  // namespace vc
