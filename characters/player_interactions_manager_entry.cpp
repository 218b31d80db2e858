// PlayerInteractionsManager: getting in. The get-in starts by the vehicle's kind (a walk to the door,
// or at once for the tank and the mech); the binding seats the player, the final slide puts him on
// the door point; the instant entry skips walk and animation.
#include <string>

#include "characters/character_props_controller.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/quest_state.h"
#include "characters/sensors/water_sensor.h"
#include "characters/super_kick.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "framework/enum_member.h"
#include "framework/in_game_log_manager.h"
#include "framework/sound/background_music.h"
#include "framework/sound/radio_manager.h"
#include "shop_ui/mini_map.h"
#include "vehicles/drivable_bike.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/dummy_driver.h"
#include "vehicles/simple_wheel_controller.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_specific.h"

namespace vc {
namespace {

// Heading and pitch stay: angles of (10, 90, 35) become (10, 90, 0).
void ZeroRoll(Transform& t) {
    const Vector3 euler = t.rotation().EulerAngles();
    t.SetRotation(Quaternion::Euler(euler.x, euler.y, 0.0f));
}

void FreezeRollOnly(const DrivableVehicle& vehicle) {
    if (Rigidbody* body = vehicle.MainRigidbody())
        body->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
}

// The walk to the door needs a path-finding agent on the nav mesh.
bool WalksToVehicle(const vc::Player& player) {
    const NavMeshAgent* agent = player.agent.get();
    // An agent off the mesh counts as none, since it has no path to follow; GetIntoVehicle then
    // binds him at once.
    return agent != nullptr && agent->isOnNavMesh();
}

void StopWalkingToVehicle(vc::Player& player) {
    if (NavMeshAgent* agent = player.agent.get()) agent->SetEnabled(false);
}

bool IsKickingNow(const vc::Player& player) {
    const SuperKick* kick = player.GetComponentInChildren<SuperKick>();
    return kick != nullptr && kick->isInKickState;
}

}  // namespace

// An index past the end and an empty slot are treated alike. Asked for point 3 of a vehicle with
// two, it logs the gap and gives point 0. Callers must test for null, which both entry steps take
// as a refusal.
Transform* PlayerInteractionsManager::DoorPoint(const DrivableVehicle& vehicle, std::size_t index) const {
    const auto& points = vehicle.VehiclePoints.EnterFromPositions;
    if (index < points.size())
        if (Transform* point = points[index].get()) return point;
    Transform* first = points.empty() ? nullptr : points.front().get();
    if (first == nullptr) {
        Log::Error({vehicle.gameObject()->name(), " has no door point to get in"});
    } else {
        Log::Error({vehicle.gameObject()->name(), " has no door point ", std::to_string(index),
                    ": door point 0 is used"});
    }
    return first;
}

// A bike holds its rig itself, so `name` plays no part there and no controller is asked. Other
// kinds are reached through the bound controller, its VehicleSpecific and the player skeleton; a
// gap anywhere in that chain ends in the same logged null.
Transform* PlayerInteractionsManager::RiderSkeleton(DrivableVehicle& vehicle, const char* name) const {
    if (auto* bike = dynamic_cast<DrivableBike*>(&vehicle)) {
        if (Transform* rig = bike->metarig.get()) return rig;
        Log::Error({vehicle.gameObject()->name(), " has no rider metarig"});
        return nullptr;
    }
    const VehicleController* controller = vehicle.controller.get();
    const VehicleSpecific* specific = controller != nullptr ? controller->VehicleSpecific.get() : nullptr;
    Transform* skeleton = specific != nullptr ? specific->PlayerSkeleton() : nullptr;
    Transform* bone = skeleton != nullptr ? skeleton->Find(name) : nullptr;
    if (bone == nullptr)
        Log::Error({vehicle.gameObject()->name(), " has no \"", name, "\" in its rider skeleton"});
    return bone;
}

// The refusals down to the copter's water test change nothing on the player or the vehicle, so a
// refused call can simply be repeated.
void PlayerInteractionsManager::GetIntoVehicle() {
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    vc::Player* player = CurrentPlayer();
    const AnimationController* controller = animationController();
    if (vehicle == nullptr || player == nullptr || inVehicle || MovePlayerToVehicle) return;
    // Update waits for the ground before it calls, but the get-in button comes here directly, so
    // the test is needed again.
    if (controller != nullptr && (controller->tweakStart || !controller->AnimOnGround)) return;
    if (!vehicle->IsAbleToEnter() || IsKickingNow(*player) || !player->isActiveAndEnabled()) return;
    if (!InteractionsAllowed()) return;
    // Tank and mech need a door point too: they skip the walk, but the binding still slides him
    // onto one.
    Transform* door = DoorPoint(*vehicle, 0);
    if (door == nullptr) return;
    const VehicleType kind = vehicle->GetVehicleType();
    if (kind == VehicleType::Copter) {
        const WaterSensor* water = vehicle->WaterSensor.get();
        if (water != nullptr && water->InWater()) return;
    }
    if (CharacterPropsController* props = CharacterPropsController::instance()) props->PropHandles(false);

    Transform& body = vehicle->transform();
    switch (kind) {
        case VehicleType::Car:
            player->CarToMove = door;
            skeletonOfCharacter = player->GetMetarig();
            tweakTimeOut = CarTweakTimeOut;
            break;
        // The limit 0.2 is the cosine of about 78 degrees. A bike lying flat gives 0 and is raised
        // by one unit, which leaves room to stand it up; one leaning 30 degrees gives 0.87 and
        // keeps its height.
        case VehicleType::Motorbike: {
            // Stood up and pointing along its own forward axis before he gets on.
            if (Vector3::Dot(body.up(), Vector3::up()) <= 0.2f)
                body.SetPosition(body.position() + Vector3::up());
            for (SimpleWheelController* wheel : vehicle->GetComponentsInChildren<SimpleWheelController>(true))
                wheel->ResetWheelCollider();
            body.SetRotation(Quaternion::LookRotation(body.forward(), Vector3::up()));
            FreezeRollOnly(*vehicle);
            // Leftover speed would carry the bike away from the door he is about to walk to.
            if (Rigidbody* rb = vehicle->MainRigidbody()) rb->SetVelocity(Vector3::zero());
            // Door 0 serves the left side and door 1 the right. SlideTarget applies the same rule
            // when he is bound, from wherever he stands by then.
            player->CarToMove =
                vehicle->PointOnTheLeft(player->transform().position()) ? door : DoorPoint(*vehicle, 1);
            tweakTimeOut = CarTweakTimeOut;
            break;
        }
        case VehicleType::Bicycle:
            ZeroRoll(body);
            FreezeRollOnly(*vehicle);
            player->CarToMove = door;
            tweakTimeOut = CarTweakTimeOut;
            break;
        case VehicleType::Copter:
            ZeroRoll(body);
            player->CarToMove = door;
            break;
        case VehicleType::Tank:
        case VehicleType::Mech:
            // There is no walk to show, so the model goes before the binding; the binding's own
            // refusals bring it back.
            if (GameObject* model = player->rootModel.get()) model->SetActive(false);
            InteractionWithVehicle();
            return;
        default:
            return;
    }
    // MoveToCar keeps ChooseNearestVehicle from swapping the target during the walk. The binding
    // clears it on success and on refusal alike; left set, it would freeze the choice.
    player->MoveToCar = true;
    AddObstacle(vehicle);
    // Without a path-finding agent there is no walk to the door: he gets in where he stands.
    if (!WalksToVehicle(*player)) InteractionWithVehicle();
}

void PlayerInteractionsManager::InteractionWithVehicle() {
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    vc::Player* player = CurrentPlayer();
    if (vehicle == nullptr || player == nullptr || inVehicle) return;
    // A refused binding leaves nothing behind: no carved obstacle, no hidden model.
    RemoveObstacles();
    // Asked again because a massacre task or a recharge may have begun during the walk.
    if (!InteractionsAllowed()) {
        player->MoveToCar = false;
        if (GameObject* model = player->rootModel.get()) model->SetActive(true);
        return;
    }
    const DummyDriver* driver = vehicle->GetComponentInChildren<DummyDriver>();
    // Must be set before SlideTarget runs, which reads it to pick the pulled driver's door.
    forceEnter = driver != nullptr && !driver->DriverDead && driver->HaveDriver;
    const bool motorbike = vehicle->GetVehicleType() == VehicleType::Motorbike;
    slideTarget_ = SlideTarget(*vehicle, player->transform().position());
    if (slideTarget_.get() == nullptr) {
        player->MoveToCar = false;
        if (GameObject* model = player->rootModel.get()) model->SetActive(true);
        return;
    }
    const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.get();
    // Remembered so that the failure path below switches the radio off only if it was switched on
    // here.
    const bool radio = specific != nullptr && specific->HasRadio;
    if (radio) SetRadio(*vehicle, true);
    MovePlayerToVehicle = true;
    // Drive comes before the skeleton lookup because, for kinds other than bikes, the rider
    // skeleton is reached through the controller.
    vehicle->Drive(player);
    Transform* rider = vehicle->controller.get() != nullptr ? RiderSkeleton(*vehicle, "metarig") : nullptr;
    // With a controller but no rider skeleton, GetOut takes the drive back; with no controller the
    // error is logged and only the player's side is restored.
    if (vehicle->controller.get() == nullptr || rider == nullptr) {
        // Bad vehicle data: he stays on foot.
        if (vehicle->controller.get() == nullptr)
            Log::Error({vehicle->gameObject()->name(), " has no controller to drive"});
        else
            vehicle->GetOut();
        MovePlayerToVehicle = false;
        player->MoveToCar = false;
        if (radio) SetRadio(*vehicle, false);
        if (GameObject* model = player->rootModel.get()) model->SetActive(true);
        return;
    }
    player->MoveToCar = false;
    skeletonOfCharacter = player->GetMetarig();
    characterHips = skeletonOfCharacter.get();
    skeletonInVehicle = rider;
    driverHips = rider;
    // As a child he is carried along by the vehicle, and the instant exit looks for the vehicle
    // under his parent.
    player->transform().SetParent(&vehicle->transform());
    player->GetInOutVehicle(true, forceEnter, vehicle, false);
    // Without an enter animation he takes the seat pose at once; a closed vehicle hides him.
    if (!vehicle->HasEnterAnimation() && !vehicle->IsControlsPlayerAnimations()) {
        TweakingSkeleton(characterHips.get(), skeletonInVehicle.get(), 1.0f);
        if (GameObject* model = player->rootModel.get()) model->SetActive(false);
    }
    vehicle->controller->Animate(vehicle);
    // The presence of a DummyDriver is enough, living or not: such a motorbike delays the driver
    // status by 2.0 s, anything else by 0.
    const bool delayedDriver = motorbike && driver != nullptr;
    player->ProceedDriverStatus(vehicle, true, delayedDriver ? GetInMotorcycleAnimationLength : 0.0f);
    // The choice rests while he is bound, so entries kept from now on would be out of date when he
    // gets out.
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    // Searched anew instead of reusing a pointer taken before Drive and GetInOutVehicle ran.
    if (DummyDriver* d = vehicle->GetComponentInChildren<DummyDriver>())
        d->InitOutOfVehicle(forceEnter, player, IsReplaceOnRagdollAfterAnimation());
    // inVehicle is raised only in here, so none of the early returns above leaves him counted as
    // bound.
    RegisterSeat(*vehicle);
}

// The argument comes back on every path, so the result does not tell whether he was seated;
// inVehicle does.
DrivableVehicle* PlayerInteractionsManager::InstantEnterVehicle(DrivableVehicle* vehicle,
                                                                bool isTransformer) {
    vc::Player* player = CurrentPlayer();
    if (vehicle == nullptr || player == nullptr) return vehicle;
    Log::Info("here it is");
    LastDrivableVehicle = vehicle;
    const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.get();
    if (specific != nullptr && specific->HasRadio) SetRadio(*vehicle, true);
    skeletonOfCharacter = player->GetMetarig();
    characterHips = skeletonOfCharacter.get();
    // A transformer keeps his parent and his place: no rider hips are looked up and no slide
    // starts.
    if (!isTransformer) {
        Transform* hips = RiderSkeleton(*vehicle, "mixamorig:Hips");
        if (hips == nullptr) {
            if (specific != nullptr && specific->HasRadio) SetRadio(*vehicle, false);
            return vehicle;
        }
        skeletonInVehicle = hips;
        player->transform().SetParent(&vehicle->transform());
        // Replaces his own root set above, so here both skeleton references name the vehicle's
        // rider hips.
        characterHips = hips;
        slideTarget_ = SlideTarget(*vehicle, player->transform().position());
        // Without a door point there is no slide, but the entry still goes on and seats him.
        MovePlayerToVehicle = slideTarget_.get() != nullptr;
    }
    player->GetInOutVehicle(true, forceEnter, vehicle, false);
    vehicle->Drive(player);
    player->ProceedDriverStatus(vehicle, true, 0.0f);
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    RegisterSeat(*vehicle);
    return vehicle;
}

// The shared end of both entries. The quest arrow is refreshed last, when inVehicle and the
// sensors already describe him as seated.
void PlayerInteractionsManager::RegisterSeat(DrivableVehicle& vehicle) {
    LogSitInCar(vehicle);
    if (MiniMap* map = MiniMap::Instance()) map->Target = &vehicle.transform();
    inVehicle = true;
    SeatQuestSensors(vehicle);
    QuestState::RefreshArrow();
}

void PlayerInteractionsManager::LogSitInCar(const DrivableVehicle& vehicle) const {
    InGameLogManager* log = InGameLogManager::instance.get();
    if (log == nullptr) return;
    const VehicleSpecific* specific = vehicle.VehicleSpecificPrefab.get();
    // A vehicle without specifics is still logged, under the None member.
    const VehicleList model = specific != nullptr ? specific->Name : VehicleList::None;
    log->RegisterNewMessage(MessageType::SitInCar, kVehicleListMembers.NameText(model, "None"));
}

void PlayerInteractionsManager::SetRadio(const DrivableVehicle& vehicle, bool on) const {
    (void)vehicle;
    // Kept even while a time quest's music blocks the radio: it comes on when that music ends.
    BackgroundMusic::RadioWanted = on;
    RadioManager* radio = RadioManager::Instance();
    if (radio == nullptr) return;
    // With the radio blocked, a request to turn it on takes the disabling branch, while
    // RadioWanted stays true for later.
    if (on && !BackgroundMusic::BlockRadio) {
        radio->EnableRadio();
    } else {
        radio->DisableRadio();
    }
}

// forceEnter has no say for a motorbike. For other kinds a missing door 3 falls back to door 0
// inside DoorPoint.
Transform* PlayerInteractionsManager::SlideTarget(const DrivableVehicle& vehicle, Vector3 from) const {
    // Chosen once: a side tested each frame would flip while he crosses to the far door.
    if (vehicle.GetVehicleType() == VehicleType::Motorbike)
        return DoorPoint(vehicle, vehicle.PointOnTheLeft(from) ? 0 : 1);
    return DoorPoint(vehicle, forceEnter ? 3 : 0);
}

void PlayerInteractionsManager::FinalSlide() {
    vc::Player* player = CurrentPlayer();
    Transform* target = slideTarget_.get();
    // If the vehicle, the player or the door is gone the flag must fall, because GetIntoVehicle
    // and IsPossibleGetOut both refuse while it is set.
    if (LastDrivableVehicle.get() == nullptr || player == nullptr || target == nullptr) {
        MovePlayerToVehicle = false;
        return;
    }
    Transform& t = player->transform();
    // At 10 per second a 0.02 s frame covers a fifth of the remaining way: 1 unit shrinks to 0.8,
    // then 0.64. The clamp keeps a frame longer than 0.1 s from overshooting the door.
    const float step = Mathf::Clamp01(Time::deltaTime() * MovePlayerToVehicleSpeed);
    t.SetPosition(Vector3::Lerp(t.position(), target->position(), step));
    t.SetRotation(Quaternion::Slerp(t.rotation(), target->rotation(), RotatePlayerToVehicleSpeed));
    // The distance is squared, so the slide ends within about 0.32 units. Steps that cover a
    // fraction of the way only approach the point, hence the snap; from 1 unit away at 0.02 s a
    // frame it comes on the sixth frame.
    if ((t.position() - target->position()).SqrMagnitude() < 0.1f) {
        t.SetPosition(target->position());
        t.SetRotation(target->rotation());
        MovePlayerToVehicle = false;
        // Only a completed slide switches the agent off; one broken off above leaves it as it was.
        StopWalkingToVehicle(*player);
    }
}

}  // namespace vc
