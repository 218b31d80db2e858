// The game scene's hero: where the player starts (the central street near the city's centre, on the
// ground, facing along the street, or the input script's start), and what the scene gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "characters/death/player_die_manager.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/city/city_generator.h"
#include "content/city/city_layout.h"
#include "content/dev_player_switch.h"
#include "content/hud_sprite_image.h"
#include "content/player_builder.h"
#include "content/scene_registry.h"
#include "content/vehicles/parked_cars.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/layer_mask.h"
#include "engine/ui/text.h"
#include "framework/controls/vehicle_type.h"
#include "framework/flow/menu_panel_manager.h"
#include "framework/sound/radio_manager.h"
#include "framework/streaming/sector_manager.h"
#include "framework/streaming/stash_manager.h"
#include "shop_ui/game_item_player_changer.h"
#include "shop_ui/mini_map.h"
#include "support/headless_world.h"
#include "vehicles/drivable_car.h"
#include "vehicles/vehicle_specific.h"
#include "vehicles/vehicle_types.h"
#include "world/metro_manager.h"
#include "world/object_respawner.h"

namespace vc {
namespace {

// Runs the real game scene and checks what surrounds the player at the start: the spot and
// heading, the parked car and its get-in button, the navigation mesh, the HUD links, the managers
// and the developer's character switch. Distances to the centre are measured flat, so the height
// of the ground plays no part. Expected places come from generating the city a second time in the
// test, which works only while the generator gives the same layout on each call. The first test
// needs that layout alone; the others load the scene through a shared fixture and let it run
// before they measure.
float FlatDistanceToCentre(Vector3 p) {
    return Vector3::Distance({p.x, 0.0f, p.z},
                             {CityLayout::kSectorGridCenter.x, 0.0f, CityLayout::kSectorGridCenter.z});
}

// The street piece whose middle is nearest the centre lies within a block or two of it.
TEST(CentralStreetSpot, LiesOnTheStreetNearestTheCentreFacingAlongIt) {
    const CityLayout layout = CityGenerator::Generate();
    const StreetSpot spot = CentralStreetSpot(layout);
    EXPECT_LT(FlatDistanceToCentre(spot.position), 120.0f);
    // A plain search over all the streets, done separately from CentralStreetSpot so that its
    // answer is checked against something other than itself.
    float nearest = Mathf::Infinity;
    const CityStreet* street = nullptr;
    for (const CityStreet& s : layout.streets) {
        const Vector3 middle = (s.from + s.to) * 0.5f;
        const float d = FlatDistanceToCentre(middle);
        // Pieces shorter than one unit on the flat are passed over, because a piece with almost no
        // length has no usable direction to compare the heading with. The test is on the squared
        // length, and 1 squared is still 1.
        if (d < nearest && Vector3{s.to.x - s.from.x, 0.0f, s.to.z - s.from.z}.SqrMagnitude() >= 1.0f) {
            nearest = d;
            street = &s;
        }
    }
    ASSERT_NE(street, nullptr);
    // The slope is dropped before normalizing, since the spot has only a yaw and its facing vector
    // is level.
    const Vector3 along =
        Vector3{street->to.x - street->from.x, 0.0f, street->to.z - street->from.z}.Normalized();
    const Vector3 facing = Quaternion::Euler(0.0f, spot.yaw, 0.0f) * Vector3::forward();
    // The sign counts: 0.999 allows about 2.5 degrees either way, while facing the same street
    // from its other end gives -1 and fails. The spot must look from the piece's start towards its
    // end.
    EXPECT_GT(Vector3::Dot(facing, along), 0.999f);
}

// Fixture for the tests that need the whole game scene. Loading is left to each test instead of
// SetUp, so that a test can prepare something first, such as an input script that decides the
// start.
class GameSceneHero : public HeadlessWorld {
protected:
    // The scenes have to be registered before one can be loaded by name. The 60 steps let the
    // scene run for a while, so positions and buttons are read after its start-up and not in the
    // middle of it.
    void Load() {
        RegisterScenes();
        SceneManager::LoadScene("Game");
        Step(60);
        player = Object::FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
    }
    // The script is played through static calls and does not belong to the world, so it is stopped
    // here or it could carry over into the next test.
    void TearDown() override {
        ScriptedInput::Stop();
        HeadlessWorld::TearDown();
    }
    // Null until Load has found it; the object belongs to the scene, not to the fixture.
    Player* player = nullptr;
};

TEST_F(GameSceneHero, StandsOnTheGroundNearTheCentreAndIsThePlayer) {
    Load();
    const StreetSpot spot = CentralStreetSpot(CityGenerator::Generate());
    const Vector3 along = Quaternion::Euler(0.0f, spot.yaw, 0.0f) * Vector3::forward();
    EXPECT_GT(Vector3::Dot(player->transform().forward(), along), 0.99f) << "facing along the street";
    // The model is a separate child with a rotation of its own, so the body could face the right
    // way while the visible figure does not. A player without a child of that name skips the
    // check.
    if (Transform* model = player->transform().Find("Model")) {
        EXPECT_GT(Vector3::Dot(model->forward(), along), 0.99f) << "the model faces where the body does";
    }
    EXPECT_LT(FlatDistanceToCentre(player->transform().position()), 120.0f);
    EXPECT_NEAR(player->transform().position().y, CityLayout::kRoadY, 0.1f);
    // The manager has to hold this very player, since other systems reach the player through it.
    EXPECT_EQ(PlayerManager::instance()->Player(), player);
    EXPECT_EQ(player->gameObject()->tag(), "Player");
    EXPECT_NE(PlayerDieManager::Instance(), nullptr);
    // Its health and stamina show on the HUD's bars.
    EXPECT_NE(player->Health.StatDisplay.get(), nullptr);
    EXPECT_NE(player->stats.stamina.StatDisplay.get(), nullptr);
    EXPECT_GT(player->Health.Current, 0.0f);
}

TEST_F(GameSceneHero, TakesTheInputScriptsStartOnTheHighestSurfaceUnderIt) {
    const CityLayout layout = CityGenerator::Generate();
    const StreetSpot spot = CentralStreetSpot(layout);
    InputScript script;
    // Moved 3 along x and -2 along z from the usual spot, far more than the 0.2 tolerance below,
    // so a scene that ignored the script would fail. The last number is the heading in degrees.
    script.start = InputScriptStart{spot.position.x + 3.0f, spot.position.z - 2.0f, 90.0f};
    // Must come before Load, because the start is used while the scene places the player.
    ScriptedInput::Play(script);
    Load();
    const Vector3 p = player->transform().position();
    EXPECT_NEAR(p.x, spot.position.x + 3.0f, 0.2f);
    EXPECT_NEAR(p.z, spot.position.z - 2.0f, 0.2f);
    // The script's start has no height, so the road's height here shows that the scene found the
    // ground by itself.
    EXPECT_NEAR(p.y, CityLayout::kRoadY, 0.1f);
    EXPECT_NEAR(player->transform().rotation().EulerAngles().y, 90.0f, 1.0f);
}

// The cars stand on the city's parking spots: one beside the start, resting on its substrate at the
// road's height, and the on-foot get-in button shows for it; every spot has its marker (and so does
// every car waiting for the steal quests), filed with its sector.
TEST_F(GameSceneHero, AParkedCarStandsBesideTheStartAndTheGetInButtonShowsForIt) {
    Load();
    const CityLayout layout = CityGenerator::Generate();
    const std::vector<ObjectRespawner*> markers = Object::FindObjectsOfType<ObjectRespawner>(true);
    EXPECT_EQ(markers.size(), layout.parkingSpots.size() + kQuestCarCount);
    const StashManager* stash = StashManager::Instance();
    ASSERT_NE(stash, nullptr);
    const SectorManager* sectors = SectorManager::Instance();
    ASSERT_NE(sectors, nullptr);
    // Each marker is looked up in the list of the sector its own position falls in. One filed
    // under another sector, or not at all, adds nothing and leaves the total short.
    int filed = 0;
    for (const ObjectRespawner* marker : markers) {
        const std::vector<Ref<GameObject>>* here =
            stash->ObjectsOf(sectors->GetSector(marker->transform().position()));
        // A sector with no list is not an error at this point; its marker goes uncounted and the
        // comparison after the loop fails.
        if (here == nullptr) continue;
        for (const Ref<GameObject>& object : *here) filed += object.get() == marker->gameObject() ? 1 : 0;
    }
    EXPECT_EQ(filed, static_cast<int>(markers.size()));

    const Vector3 start = player->transform().position();
    // The first car is taken as it comes and then replaced only by a strictly closer one, so the
    // result is null only when the scene has no car at all.
    const DrivableCar* nearest = nullptr;
    for (const DrivableCar* car : Object::FindObjectsOfType<DrivableCar>()) {
        if (nearest == nullptr || Vector3::Distance(car->transform().position(), start) <
                                      Vector3::Distance(nearest->transform().position(), start))
            nearest = car;
    }
    ASSERT_NE(nearest, nullptr);
    EXPECT_LT(Vector3::Distance(nearest->transform().position(), start), 6.0f);
    EXPECT_NEAR(nearest->transform().position().y, CityLayout::kRoadY, 0.05f);
    const auto* specific = nearest->VehicleSpecificPrefab.get();
    ASSERT_NE(specific, nullptr);
    EXPECT_EQ(specific->Name, VehicleList::Universal);

    auto* interactions = PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    ASSERT_NE(interactions->GetInVehicleButton.get(), nullptr);
    EXPECT_EQ(interactions->GetInVehicleButton->name(), "GetInButton");
    EXPECT_TRUE(interactions->GetInVehicleButton->activeSelf());
    // The button has to be offering this same car, not merely some car within reach.
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), nearest);
}

// What the scene hands the player's systems: the city's navigation mesh, the HUD's vehicle buttons
// and the get-in icon of every kind, the death screen with the respawn sites, and the managers the
// vehicle code calls.
TEST_F(GameSceneHero, PlacesTheNavMeshTheVehicleButtonsTheDeathScreenAndTheManagers) {
    Load();
    const NavMeshSurface* nav = NavMeshSurface::active();
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(nav->sourceRoot.get(), nullptr);
    EXPECT_EQ(nav->sourceRoot->name(), "City");
    // The surface holds a layer index, which is what NameToLayer returns, not a bit mask.
    EXPECT_EQ(nav->walkableLayer, LayerMask::NameToLayer("Terrain"));

    auto* interactions = PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    // The field name serves only to tell the cases apart in a failure message; the path is
    // relative to the Controls object.
    struct ButtonCase {
        const char* field;
        GameObject* button;
        const char* path;
    };
    GameObject* controls = GameObject::Find("Game/Canvas/Game/Controls");
    ASSERT_NE(controls, nullptr);
    const ButtonCase buttons[] = {
        {"GetInVehicleButton", interactions->GetInVehicleButton.get(),
         "Character/OnGroundControls/GetInButton"},
        {"GetOutVehicleButton", interactions->GetOutVehicleButton.get(), "Car/GetOutButton"},
        {"GetInMetroButton", interactions->GetInMetroButton.get(),
         "Character/OnGroundControls/GetInMetroButton"},
        {"GetInPropsButton", interactions->GetInPropsButton.get(),
         "Character/OnGroundControls/GetInPropsButton"},
    };
    for (const ButtonCase& b : buttons) {
        SCOPED_TRACE(b.field);
        ASSERT_NE(b.button, nullptr);
        const Transform* placed = controls->transform().Find(b.path);
        // Compares addresses, so a button of the right name elsewhere on the HUD does not pass. If
        // nothing lies at the path, Find's null differs from the button's transform and the case
        // fails.
        EXPECT_EQ(&b.button->transform(), placed) << b.path;
    }
    EXPECT_FALSE(interactions->GetInMetroButton->activeSelf()) << "no metro entrance at the start";
    EXPECT_FALSE(interactions->GetInPropsButton->activeSelf()) << "no ride prop at the start";

    // Each kind's icon is a picture of its own on the get-in button.
    auto* icon = dynamic_cast<HudSpriteImage*>(interactions->GetInButtonImage.get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->transform().parent(), &interactions->GetInVehicleButton->transform());
    // A set keeps one copy of each name: if two of the seven kinds shared a picture, it would end
    // with six entries.
    std::set<std::string> sprites;
    for (VehicleType kind : {VehicleType::Car, VehicleType::Motorbike, VehicleType::Bicycle,
                             VehicleType::Tank, VehicleType::Copter, VehicleType::Mech, VehicleType::Boat}) {
        interactions->SwitchSpriteOnGetInButton(kind);
        // A distinct name is not enough, as the image must also have a drawing for it; otherwise
        // the button would show no proper icon for that kind.
        EXPECT_TRUE(HudSpriteImage::Draws(icon->sprite()))
            << kVehicleTypeMembers.Name(kind) << ": " << icon->sprite();
        sprites.insert(icon->sprite());
    }
    EXPECT_EQ(sprites.size(), 7u);

    // The death screen works through these links and sites, which the scene has to fill in, so
    // each is checked on its own to show which one is absent.
    const PlayerDieManager* die = PlayerDieManager::Instance();
    ASSERT_NE(die, nullptr);
    EXPECT_NE(die->Links.MenuManager.get(), nullptr);
    EXPECT_NE(die->Links.DeadPanel.get(), nullptr);
    EXPECT_NE(die->Links.BlackScreen.get(), nullptr);
    EXPECT_NE(die->Links.DeadMessageText.get(), nullptr);
    ASSERT_NE(die->HospitalRessurectPoint.get(), nullptr);
    EXPECT_EQ(die->HospitalRessurectPoint->name(), "HospitalSpawnPoint");
    ASSERT_NE(die->PoliceRessurectPoint.get(), nullptr);
    EXPECT_EQ(die->PoliceRessurectPoint->name(), "PoliceSpawnPoint");
    EXPECT_EQ(die->Ports.size(), 4u);
    EXPECT_NE(die->GetSpecificRagdoll(DamageType::Explosion), nullptr) << "a blast leaves its own ragdoll";

    EXPECT_NE(MetroManager::Instance(), nullptr);
    EXPECT_NE(MiniMap::Instance(), nullptr);
    EXPECT_NE(RadioManager::Instance(), nullptr);
}

// P with the developer keys: the player becomes the second character, and the hero again.
TEST_F(GameSceneHero, TheDeveloperSwitchTurnsThePlayerIntoTheSecondCharacterAndBack) {
    Load();
    auto* dev = Object::FindObjectOfType<DevPlayerSwitch>();
    ASSERT_NE(dev, nullptr);
    ASSERT_NE(dev->Changer.get(), nullptr);
    PlayerManager* players = PlayerManager::instance();
    // Remembered before the first switch, to be compared with the player after each one.
    GameObject* hero = players->CurrentPlayerInstance();
    ASSERT_TRUE(players->PlayerIsDefault());
    dev->Toggle();
    // A few frames pass after each toggle, so the managers are asked once the change has had time
    // to finish.
    Step(5);
    EXPECT_FALSE(players->PlayerIsDefault());
    EXPECT_NE(players->CurrentPlayerInstance(), hero);
    dev->Toggle();
    Step(5);
    EXPECT_TRUE(players->PlayerIsDefault());
    // Switching back must return the same object, not a newly built hero, so anything that still
    // points at the hero remains valid.
    EXPECT_EQ(players->CurrentPlayerInstance(), hero);
}

}  // namespace
}  // namespace vc
