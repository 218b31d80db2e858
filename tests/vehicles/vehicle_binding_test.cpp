// Binding a driving controller to a vehicle: what Drive switches (panel, camera, wheels and model),
// the order of the game events, a release that waits for a get-out time, a vehicle that goes back to
// its pool mid-release, the 10 s sector tick, sinking, and a template without a controller.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera/camera_manager.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "characters/sensors/water_sensor.h"
#include "characters/stats/player_stat_displays.h"
#include "content/camera_rig.h"
#include "content/controls_ui.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_factory.h"
#include "framework/controls/controls_panel_manager.h"
#include "framework/i_event.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "support/headless_world.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/dummy_driver.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_specific.h"
#include "vehicles/vehicle_status.h"
#include "world/status/driver_status.h"
#include "world/traffic/traffic_driver.h"

namespace vc {
namespace {

// Writes down the vehicle events in the order they come.
class EventLog : public IEvent {
public:
    void GetIntoVehicleEvent(DrivableVehicle*) override { lines.push_back("in"); }
    void GetOutVehicleEvent(DrivableVehicle*) override { lines.push_back("out"); }
    // Counted apart from the lines, because this event comes again and again while a vehicle sinks
    // and would otherwise spoil the exact comparison of "in" and "out".
    void VehicleDrawingEvent(DrivableVehicle*) override { ++drawing; }
    std::vector<std::string> lines;
    int drawing = 0;
};
// The lookup given to IEvent captures nothing and reads this pointer, so SetUp has to fill it
// before anything raises an event, and TearDown clears it again.
EventLog* g_events = nullptr;

// Releases like a car: the callback waits for the get-out time.
class DeferringController : public VehicleController {
public:
    // In seconds of physics time. The tests step this long plus a margin to see the release done,
    // or check right after GetOut to see it still waiting.
    static constexpr float GetOutTime = 1.0f;
    using VehicleController::DeInit;
    // Only parks the callback and restarts the clock; the base release does not run yet, so the
    // caller's follow-up waits too. The stored callback doubles as the waiting flag that Waiting
    // and FixedUpdate read.
    void DeInit(std::function<void()> callback) override {
        pending = std::move(callback);
        waited = 0.0f;
    }
    // Ends the wait, either when FixedUpdate finds the time up or early when somebody else asks
    // for it. With nothing pending it does nothing, so a second call cannot release twice.
    void CompletePendingDeInit() override {
        if (!pending) return;
        std::function<void()> callback = std::move(pending);
        // A moved-from std::function is left in an unspecified state, so it is emptied by hand.
        // This comes before the base call, so that anything the callback triggers already finds no
        // release waiting.
        pending = nullptr;
        VehicleController::DeInit(std::move(callback));
    }
    bool Waiting() const { return static_cast<bool>(pending); }

protected:
    void FixedUpdate() override {
        VehicleController::FixedUpdate();
        // The short-circuit lets the clock run only while a release waits. With a step of 0.02 s,
        // for example, the wait of 1 s takes about 50 steps.
        if (pending && (waited += Time::fixedDeltaTime()) >= GetOutTime) CompletePendingDeInit();
    }

private:
    std::function<void()> pending;
    float waited = 0.0f;
};

// Counts the drowning steps it is told of.
class CountingDriver : public DriverStatus {
public:
    // The base is not called, so the count is the only thing that changes and the driver does not
    // get hurt or die halfway through a test.
    void Drowning(float, float) override { ++drowning; }
    int drowning = 0;
};

// Builds a whole small game for each test: ground, managers, pool, control panels, player, camera
// and HUD, plus templates for a controller, its specific part and the vehicle. The tests take
// vehicles from the pool, drive them, and then read the state of the objects and the event log.
class VehicleBinding : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Comes before the objects are built, because the sea further down looks its layer up by
        // name.
        RegisterPhysicsLayers();
        Renderer::SetCurrent(&screen);
        events = std::make_unique<EventLog>();
        g_events = events.get();
        IEvent::SetLookup([]() -> IEvent* { return g_events; });

        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        Canvas* canvas = UiFactory::CreateCanvas("Canvas", GameObject::Create("UI"));
        BuildControlPanels(canvas->gameObject());
        player = BuildPlayer({.position = {0, 0, -6}, .yaw = 0.0f});
        // The rig needs the player's transform as its first target, so it is built after him.
        // Driving a vehicle must then move that target over to the vehicle.
        BuildCameraRig({.target = &player->transform()});
        // The danger line of the HUD the player is built with.
        hud = PlayerStatDisplays::Instance();
        // The danger callbacks below need a display to hang on, so one is made here if building
        // the player brought none.
        if (hud == nullptr) hud = GameObject::Create("Hud")->AddComponent<PlayerStatDisplays>();
        // Mirrors the warning into a plain string: an empty string means no warning is showing,
        // which is how the sinking test tells that it was taken down again.
        hud->ActivateDanger = [this](std::string_view text) { danger = std::string(text); };
        hud->DeactivateDanger = [this] { danger.clear(); };

        // The order matters: MakeVehicle copies the controller template and reads the component of
        // the specific template, so both must exist before the vehicle template is built.
        controllerTemplate = GameObject::CreateTemplate("TestController");
        controllerTemplate->AddComponent<DeferringController>()->VehicleType = VehicleType::Car;
        specificTemplate = GameObject::CreateTemplate("TestSpecific");
        specificTemplate->AddComponent<VehicleSpecific>()->Name = VehicleList::Universal;
        vehicleTemplate = MakeVehicle(GameObject::CreateTemplate("TestCar"));
        Step(2);
    }
    // The lookup and the renderer are set through static calls and lead to members of this
    // fixture. They are taken out here, because the fixture is destroyed after the test and the
    // next one must not reach into it. The lookup goes first, so the world's own teardown sends no
    // events to the log.
    void TearDown() override {
        IEvent::SetLookup(nullptr);
        g_events = nullptr;
        EventSystem::current()->Reset();
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }

    // Body, status box, wheels and substrate, the low-detail model, and the templates.
    GameObject* MakeVehicle(GameObject* root) {
        root->AddComponent<Rigidbody>()->SetMass(1200.0f);
        auto* vehicle = root->AddComponent<DrivableVehicle>();
        GameObject* body = GameObject::Create("Body", root);
        body->transform().SetLocalPosition({0, 0.8f, 0});
        // Centred 0.8 m up and 1 m high, the box reaches from 0.3 to 1.3 m above the root.
        body->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
        auto* status = body->AddComponent<VehicleStatus>();
        status->Health.Setup(1000.0f, 1000.0f);
        status->SmokePoint = GameObject::Create("SmokePoint", root);
        vehicle->Wheels = GameObject::Create("Wheels", root);
        // Wheels start off while the substrate and the simple model start on, the state of a
        // parked vehicle. Each of the three is the opposite of what driving should give, so the
        // checks after Drive prove that it switched them.
        vehicle->Wheels->SetActive(false);
        vehicle->VehicleSubstrateColider = GameObject::Create("Substrate", root);
        vehicle->SimpleModel = GameObject::Create("SimpleModel", root);
        vehicle->VehicleControllerPrefab = controllerTemplate;
        vehicle->VehicleSpecificPrefab = specificTemplate->GetComponent<VehicleSpecific>();
        return root;
    }
    // Vehicles come out of the pool and not straight from GameObject::Create, so that they can go
    // back to it and be handed out again as in the tests below.
    DrivableVehicle* TakeVehicle(Vector3 at = {0, 0.5f, 0}) {
        return pool->GetFromPool(vehicleTemplate, at)->GetComponent<DrivableVehicle>();
    }
    // Controllers and specific parts out of the pool.
    int InUse(const GameObject* prefab) const {
        // Pools are found by the template's name, so the templates need different names. A
        // template without a pool counts as 0 in use.
        const PoolManager::PoolConfig* config = pool->FindPool(prefab->name());
        return config != nullptr ? config->ItemsInUse() : 0;
    }
    // Needs an active panel, since neither the manager nor the panel is checked for null.
    ControlsType Panel() const { return ControlsPanelManager::Instance()->activePanel()->GetPanelType(); }

    NullRenderer screen{1280, 720};
    std::unique_ptr<EventLog> events;
    PoolManager* pool = nullptr;
    Player* player = nullptr;
    GameObject* controllerTemplate = nullptr;
    GameObject* specificTemplate = nullptr;
    GameObject* vehicleTemplate = nullptr;
    std::string danger;
    PlayerStatDisplays* hud = nullptr;
};

TEST_F(VehicleBinding, DriveBindsAControllerWithPanelCameraWheelsAndModel) {
    DrivableVehicle* vehicle = TakeVehicle();
    vehicle->Drive(player);
    // The cast holds because the vehicle template carries controllerTemplate, whose controller is
    // a DeferringController.
    auto* bound = static_cast<DeferringController*>(vehicle->controller.get());
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->transform().parent(), &vehicle->transform());
    EXPECT_TRUE(bound->IsInitialized);
    EXPECT_EQ(bound->DrivableVehicle.get(), vehicle);
    EXPECT_EQ(bound->player.get(), player);
    ASSERT_NE(bound->VehicleSpecific.get(), nullptr);
    EXPECT_EQ(bound->VehicleSpecific->Name, VehicleList::Universal);
    // The parts form a chain: the specific part hangs under the controller and the controller
    // under the vehicle.
    EXPECT_EQ(bound->VehicleSpecific->transform().parent(), &bound->transform());
    EXPECT_EQ(Panel(), ControlsType::Car);
    CameraManager* cameras = CameraManager::Instance();
    EXPECT_EQ(cameras->CameraTarget.get(), &vehicle->transform());
    EXPECT_EQ(cameras->GetCurrentCameraMode()->Type(), Modes::Type::ThirdPersonVehicle);
    EXPECT_TRUE(vehicle->Wheels->activeSelf());
    EXPECT_FALSE(vehicle->VehicleSubstrateColider->activeSelf());
    EXPECT_FALSE(vehicle->SimpleModel->activeSelf());
    // The vehicle takes its driver's side while he drives; getting out sets it back to
    // NoneFaction, as the next test checks.
    EXPECT_EQ(vehicle->GetVehicleStatus()->Faction, player->Faction);

    // A second Drive while bound changes nothing.
    vehicle->Drive(player);
    EXPECT_EQ(vehicle->controller.get(), bound);
    // Still one controller out of the pool and still one "in", so the second call neither took a
    // spare controller nor told the game twice.
    EXPECT_EQ(InUse(controllerTemplate), 1);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"in"}));
}

TEST_F(VehicleBinding, GetOutWaitsForTheControllersReleaseBeforeTheEvent) {
    DrivableVehicle* vehicle = TakeVehicle();
    vehicle->Drive(player);
    auto* bound = static_cast<DeferringController*>(vehicle->controller.get());
    vehicle->GetOut();
    // Getting out works in two stages. At once the controller moves over to oldController and the
    // faction is dropped; the "out" event, the wheels and the models wait until the release is
    // done.
    EXPECT_EQ(vehicle->controller.get(), nullptr);
    EXPECT_EQ(vehicle->oldController.get(), bound);
    EXPECT_EQ(vehicle->GetVehicleStatus()->Faction, Faction::NoneFaction);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"in"}));
    EXPECT_TRUE(vehicle->Wheels->activeSelf());

    // 1.1 s in all, just past the get-out time of 1 s, so the parked callback has run by now.
    StepSeconds(DeferringController::GetOutTime + 0.1f);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"in", "out"}));
    EXPECT_EQ(vehicle->oldController.get(), nullptr);
    EXPECT_EQ(InUse(controllerTemplate), 0);
    EXPECT_EQ(InUse(specificTemplate), 0);
    EXPECT_FALSE(vehicle->Wheels->activeSelf());
    EXPECT_TRUE(vehicle->VehicleSubstrateColider->activeSelf());
    EXPECT_TRUE(vehicle->SimpleModel->activeSelf());
}

// The vehicle's death gets the driver out and then gives the vehicle back to the pool: the release
// still waiting finishes there, so no controller stays under the pooled vehicle and nothing late
// reaches its next life.
TEST_F(VehicleBinding, BackToThePoolMidReleaseLeavesNoControllerAndNothingLate) {
    DrivableVehicle* vehicle = TakeVehicle();
    vehicle->Drive(player);
    auto* bound = static_cast<DeferringController*>(vehicle->controller.get());
    vehicle->GetOut();
    ASSERT_TRUE(bound->Waiting());
    // No time is stepped between this and the checks, so the release must finish inside the return
    // itself and not through the clock in FixedUpdate.
    pool->ReturnToPool(vehicle->gameObject());

    EXPECT_FALSE(bound->Waiting());
    EXPECT_EQ(vehicle->GetComponentInChildren<VehicleController>(true), nullptr);
    EXPECT_EQ(vehicle->oldController.get(), nullptr);
    EXPECT_EQ(InUse(controllerTemplate), 0);
    EXPECT_EQ(InUse(specificTemplate), 0);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"in", "out"}));

    // Its next life: parked, then driven again; the old release never touches it.
    DrivableVehicle* again = TakeVehicle();
    // The rest only means something if the pool hands out the same object; a fresh vehicle could
    // not be touched by the old release anyway.
    ASSERT_EQ(again, vehicle);
    again->Drive(player);
    // 1.5 s is longer than the get-out time. A callback left over from the first life would have
    // fired by now, turned the wheels off and added a second "out".
    StepSeconds(DeferringController::GetOutTime + 0.5f);
    EXPECT_NE(again->controller.get(), nullptr);
    EXPECT_FALSE(again->SimpleModel->activeSelf());
    EXPECT_TRUE(again->Wheels->activeSelf());
    EXPECT_EQ(events->lines, (std::vector<std::string>{"in", "out", "in"}));
}

// A driver who gets in again before the old release is done keeps the wheels and the hidden model.
TEST_F(VehicleBinding, AnOldReleaseLeavesANewDriverAlone) {
    DrivableVehicle* vehicle = TakeVehicle();
    vehicle->Drive(player);
    vehicle->GetOut();
    // The first controller is still waiting for its release, so for a while the vehicle has two:
    // the old one in oldController and the new one in controller.
    vehicle->Drive(player);
    VehicleController* second = vehicle->controller.get();
    ASSERT_NE(second, nullptr);
    StepSeconds(DeferringController::GetOutTime + 0.1f);
    EXPECT_EQ(vehicle->controller.get(), second);
    EXPECT_TRUE(vehicle->Wheels->activeSelf());
    EXPECT_FALSE(vehicle->VehicleSubstrateColider->activeSelf());
    EXPECT_FALSE(vehicle->SimpleModel->activeSelf());
    // The old controller went back to the pool and the new one stayed out, so the release did
    // finish; it just left the vehicle's switches alone.
    EXPECT_EQ(InUse(controllerTemplate), 1);
}

TEST_F(VehicleBinding, AParkedVehicleOutsideTheActiveSectorsGoesBackAtTheTenSecondTick) {
    GameObject::Create("Sectors")->AddComponent<SectorManager>();
    DrivableVehicle* near = TakeVehicle({0, 0.5f, 0});
    DrivableVehicle* far = TakeVehicle({10, 0.5f, 0});
    StepSeconds(1.0f);
    ASSERT_TRUE(far->gameObject()->activeSelf());
    // The ground is only 200 m wide, so at 5000 m nothing would hold the vehicle up. Kinematic, it
    // stays where it is put and distance is the only reason for it to go.
    far->GetComponent<Rigidbody>()->SetIsKinematic(true);
    far->transform().SetPosition({5000, 0.5f, 0});
    // 1 s has passed already, so this ends at 9 s, before the tick at 10 s. The 1.5 s that follow
    // end at 10.5 s, just after it.
    StepSeconds(8.0f);
    EXPECT_TRUE(far->gameObject()->activeSelf()) << "not before the next tick";
    StepSeconds(1.5f);
    EXPECT_FALSE(far->gameObject()->activeSelf());
    EXPECT_TRUE(near->gameObject()->activeSelf());
}

TEST_F(VehicleBinding, ATrafficVehicleOutsideTheActiveSectorsGoesBackThroughItsDriver) {
    GameObject::Create("Sectors")->AddComponent<SectorManager>();
    DrivableVehicle* vehicle = TakeVehicle({10, 0.5f, 0});
    GameObject* driverTemplate = GameObject::CreateTemplate("TestTrafficDriver");
    driverTemplate->AddComponent<TrafficDriver>();
    GameObject* traffic = pool->GetFromPool(driverTemplate);
    // Hanging a TrafficDriver under the vehicle is what sets this case apart from the parked one:
    // the vehicle then has to go back by way of the driver.
    traffic->transform().SetParent(&vehicle->transform());
    StepSeconds(1.0f);
    vehicle->GetComponent<Rigidbody>()->SetIsKinematic(true);
    vehicle->transform().SetPosition({5000, 0.5f, 0});
    StepSeconds(10.0f);
    EXPECT_FALSE(vehicle->gameObject()->activeSelf());
    // Being inactive would not be enough; the count shows that the vehicle really went back to its
    // pool.
    EXPECT_EQ(InUse(vehicleTemplate), 0);
}

TEST_F(VehicleBinding, ASinkingTrafficVehicleThrowsItsDriverOutAndForgetsHim) {
    DrivableVehicle* vehicle = TakeVehicle();
    vehicle->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* driverTemplate = GameObject::CreateTemplate("TestDummyDriver");
    driverTemplate->AddComponent<DummyDriver>();
    GameObject::Create("Status", driverTemplate)->AddComponent<DriverStatus>();
    GameObject* seated = pool->GetFromPool(driverTemplate);
    seated->transform().SetParent(&vehicle->transform());
    vehicle->SetDummyDriver(seated->GetComponent<DummyDriver>());
    // SetDummyDriver must have found the DriverStatus in the child object, or the check for a
    // forgotten driver at the end would pass without proving anything.
    ASSERT_NE(vehicle->CurrentDriver.get(), nullptr);

    // The sinking state is set by hand, since this scene has no water. The sensor only gives the
    // vehicle something to ask.
    vehicle->waterDepth = 5.0f;
    vehicle->DeepInWater = true;
    GameObject* sensorObject = GameObject::Create("Sensor");
    sensorObject->transform().SetPosition({6, 10.0f, 0});
    vehicle->WaterSensor = sensorObject->AddComponent<WaterSensor>();
    Step(2);
    EXPECT_EQ(vehicle->DummyDriver.get(), nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    EXPECT_EQ(InUse(driverTemplate), 0);
}

TEST_F(VehicleBinding, ASinkingVehicleDrownsItsDriverAndABurningEngineStaysOff) {
    DrivableVehicle* vehicle = TakeVehicle();
    vehicle->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* sea = GameObject::Create("Sea");
    sea->set_layer(LayerMask::NameToLayer("Water"));
    sea->transform().SetPosition({0, 2.0f, 0});
    auto* water = sea->AddComponent<BoxCollider>();
    // Centred 2 m up and 6 m high, the water reaches from -1 to 5 m. The sensor starts at 10 m,
    // clear of it, and at 0.5 m is well inside.
    water->SetSize({20, 6, 20});
    water->SetIsTrigger(true);
    GameObject* sensorObject = GameObject::Create("Sensor");
    sensorObject->transform().SetPosition({6, 10.0f, 0});
    sensorObject->AddComponent<SphereCollider>()->SetIsTrigger(true);
    sensorObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
    vehicle->WaterSensor = sensorObject->AddComponent<WaterSensor>();
    auto* driver = GameObject::Create("Driver", vehicle->gameObject())->AddComponent<CountingDriver>();

    vehicle->Drive(player);
    // Set after Drive, so that the counting driver is the one in the seat when the sinking starts.
    vehicle->CurrentDriver = driver;
    VehicleController* bound = vehicle->controller.get();
    ASSERT_EQ(bound->player.get(), player);
    StepSeconds(0.5f);
    // The vehicle itself already stands inside the water box, yet the engine runs: what counts is
    // the sensor, which is still above the surface.
    EXPECT_TRUE(bound->engineEnabled);
    EXPECT_EQ(driver->drowning, 0);

    sensorObject->transform().SetPosition({6, 0.5f, 0});
    StepSeconds(0.8f);
    ASSERT_TRUE(vehicle->DeepInWater);
    EXPECT_FALSE(bound->engineEnabled);
    EXPECT_EQ(danger, VehicleController::DrowningWarning);
    // More than 10 calls within 0.8 s mean that drowning goes on step after step and is not a
    // single blow. The drawing event must come exactly as often.
    EXPECT_GT(driver->drowning, 10);
    EXPECT_EQ(events->drawing, driver->drowning);

    // Set on fire in the water, then out of it: the engine stays off until a repair.
    VehicleStatus* status = vehicle->GetVehicleStatus();
    // Nine tenths of the maximum, 900 of 1000 points, which is enough to set the vehicle on fire.
    // The hit has no owner.
    status->OnHit(DamageType::Instant, nullptr, status->Health.Max * 0.9f, Vector3::zero(), Vector3::zero(),
                  0.0f);
    ASSERT_TRUE(status->IsBurning());
    sensorObject->transform().SetPosition({6, 10.0f, 0});
    StepSeconds(0.3f);
    ASSERT_FALSE(vehicle->WaterSensor->InWater());
    EXPECT_TRUE(danger.empty());
    // The water is gone and so is its warning, so the fire alone now keeps the engine off.
    EXPECT_FALSE(bound->engineEnabled);
    status->Repair(status->Health.Max);
    StepSeconds(0.1f);
    EXPECT_TRUE(bound->engineEnabled);
}

TEST_F(VehicleBinding, WithoutAControllerTemplateInitLogsAndGoesOnAndDriveDoesNothing) {
    LogCapture log;
    GameObject* broken = MakeVehicle(GameObject::CreateTemplate("NoControllerCar"));
    // MakeVehicle fills in the controller, so it is taken out again here, on a template of its own
    // that leaves the shared one untouched. The log capture is already running, because the
    // message comes while the vehicle is taken from the pool.
    broken->GetComponent<DrivableVehicle>()->VehicleControllerPrefab.Reset();
    auto* vehicle = pool->GetFromPool(broken)->GetComponent<DrivableVehicle>();
    EXPECT_EQ(
        log.Count(vehicle->gameObject()->name() + " DrivableVehicle is missing VehicleControllerPrefab"), 1);
    // Full health and a set inertia show that the setup went on past the logged message and did
    // not stop there.
    EXPECT_FLOAT_EQ(vehicle->GetVehicleStatus()->Health.Current, vehicle->GetVehicleStatus()->Health.Max);
    EXPECT_GT(vehicle->GetComponent<Rigidbody>()->inertiaTensor().x, 1.0f) << "the inertia is still set";
    vehicle->Drive(player);
    EXPECT_EQ(vehicle->controller.get(), nullptr);
    EXPECT_TRUE(vehicle->SimpleModel->activeSelf());
    EXPECT_TRUE(events->lines.empty());
}

}  // namespace
}  // namespace vc
