/*
 * Keeps the character being played beside the default one and swaps between them. The default is
 * recorded from a character in the scene and is hidden, not destroyed, while a clone of a template
 * is played; the return destroys the clone and shows him again. Both directions first leave the
 * car form or the vehicle, then move the references, and only then set up managers, UI,
 * initializer and camera from the new character's record. The same references answer where to aim
 * at the player and whether he can be seen.
 */
#include "characters/player_manager.h"

#include <algorithm>
#include <string>

#include "camera/camera_manager.h"
#include "camera/collision/camera_collision.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_initializer.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_setuper.h"
#include "characters/player_setuper_helper.h"
#include "characters/quest_state.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/super_kick.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "shop_ui/stuff_helper.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/transformer.h"
#include "weapons/ranged_weapon.h"
#include "weapons/weapon_controller.h"
#include "weapons/weapon_manager.h"
#include "world/status/driver_status.h"

namespace vc {

namespace {

// Both ends of the sight test use this shifted point: an entity at (2, 0, 0) with an offset of (0,
// 1.5, 0) is tested at (2, 1.5, 0).
Vector3 ShotPoint(const HitEntity& entity) {
    return entity.transform().position() + entity.NPCShootVectorOffset();
}

void Hide(GameObject* object) {
    if (object != nullptr) object->SetActive(false);
}

StuffHelper* StuffOf(GameObject* object) {
    return object != nullptr ? object->GetComponentInChildren<StuffHelper>(true) : nullptr;
}

// The search includes inactive objects, which a switch relies on: the default character is already
// hidden when his kick is reset.
void ResetKickOf(GameObject* character) {
    if (SuperKick* kick = character != nullptr ? character->GetComponentInChildren<SuperKick>(true) : nullptr)
        kick->Reset();
}

// What a switch to the template needs; empty when it has it all.
std::string MissingParts(GameObject* characterTemplate) {
    // Reports the first lack only. SwitchPlayer asks before it touches anything, so a refused
    // template leaves the current character in play.
    if (characterTemplate == nullptr) return "no template";
    const auto* helper = characterTemplate->GetComponent<PlayerSetuperHelper>();
    if (helper == nullptr) return "no PlayerSetuperHelper";
    if (!helper->PlayerScript) return "a record without its PlayerScript";
    if (!helper->WeaponController) return "a record without its WeaponController";
    if (!helper->AnimationController) return "a record without its AnimationController";
    if (!helper->Initializer) return "a record without its Initializer";
    if (StuffOf(characterTemplate) == nullptr) return "no StuffHelper";
    if (!helper->Ragdoll) return "no ragdoll template";
    return {};
}

}  // namespace

HitEntity* PlayerManager::PlayerEntity() const {
    return player_.get();
}

// Changes the entity alone. The instance, weapons, animation and stuff helper stay with the
// character set by the last switch.
void PlayerManager::SetPlayer(HitEntity* player) {
    player_ = player;
}

AnimationController* PlayerManager::AnimationController() const {
    return animationController_.get();
}

WeaponController* PlayerManager::WeaponController() const {
    return weaponController_.get();
}

StuffHelper* PlayerManager::CurrentStuffHelper() const {
    return currentStuffHelper_.get();
}

GameObject* PlayerManager::CurrentPlayerInstance() const {
    return currPlayerInstance_.get();
}

WeaponController* PlayerManager::DefaultWeaponController() const {
    return defaultWeaponController_.get();
}

void PlayerManager::SetDefaultWeaponController(vc::WeaponController* controller) {
    defaultWeaponController_ = Ref<vc::WeaponController>(controller);
}

StuffHelper* PlayerManager::DefaultStuffHelper() const {
    return defaultStuffHelper_.get();
}

StuffHelper* PlayerManager::DefaultRagdollStuffHelper() const {
    return defaultRagdollStuffHelper_.get();
}

AnimationController* PlayerManager::DefaulAnimationController() const {
    return defaulAnimationController_.get();
}

Player* PlayerManager::DefaulPlayer() const {
    return defaulPlayer_.get();
}

bool PlayerManager::PlayerIsDefault() const {
    return player_.get() == defaulPlayer_.get();
}

// Compares the instances, not the entities, so SetPlayer does not affect the answer. It is also
// true while no character has been recorded, since both are then null.
bool PlayerManager::IsOriginalPlayer() const {
    return currPlayerInstance_.get() == defaultPlayerInstance_.get();
}

bool PlayerManager::IsGettingInOrOut() const {
    const vc::AnimationController* controller = animationController_.get();
    return controller != nullptr && controller->isGetinOutState;
}

bool PlayerManager::WeaponIsRecharging() const {
    const vc::WeaponController* weapons = weaponController_.get();
    // The cast gives null for an empty hand and for a weapon that is not ranged, and both count as
    // not recharging.
    const auto* gun =
        weapons != nullptr ? dynamic_cast<const RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    return gun != nullptr && gun->IsRecharging;
}

// Tries again when Awake found no character with a record. The result can still be null if there
// is none now.
PlayerSetuperHelper* PlayerManager::GetDefaultHelper() {
    if (!defaultHelper_) SetDefualtPlayer();
    return defaultHelper_.get();
}

void PlayerManager::SetDefualtPlayer() {
    // Only a whole character (one with its record) can be switched away from and back to.
    PlayerSetuperHelper* helper = nullptr;
    // The first candidate with a record wins. If none has one, helper ends null and nothing is
    // recorded, so a later GetDefaultHelper can search again.
    for (vc::Player* candidate : FindObjectsOfType<vc::Player>(true)) {
        helper = candidate->GetComponent<PlayerSetuperHelper>();
        if (helper != nullptr) break;
    }
    vc::Player* player = helper != nullptr ? helper->PlayerScript.get() : nullptr;
    if (player == nullptr) return;
    // The current and the default references start out equal; a switch moves only the current
    // ones, and ResetPlayer copies the default ones back.
    player_ = player;
    defaulPlayer_ = player;
    GameObject* object = player->gameObject();
    vc::AnimationController* controller = helper->AnimationController.get();
    vc::WeaponController* weapons = helper->WeaponController.get();
    animationController_ = controller;
    defaulAnimationController_ = controller;
    weaponController_ = weapons;
    defaultWeaponController_ = weapons;
    currentStuffHelper_ = StuffOf(object);
    defaultStuffHelper_ = currentStuffHelper_;
    defaultPlayerInstance_ = object;
    currPlayerInstance_ = object;
    // A record without a ragdoll keeps the RagdollTemplate already set. This must come before
    // PlayerRagdoll, which builds its instance from that template.
    if (helper->Ragdoll) RagdollTemplate = helper->Ragdoll;
    defaultRagdollTemplate_ = RagdollTemplate;
    // PlayerRagdoll also stores the instance as the current one, so the default and the current
    // ragdoll are the same object until a switch.
    defaultRagdollInstance_ = PlayerRagdoll();
    defaultRagdollStuffHelper_ = StuffOf(defaultRagdollInstance_.get());
    if (StuffHelper* ragdollStuff = defaultRagdollStuffHelper_.get();
        ragdollStuff != nullptr && defaultStuffHelper_)
        ragdollStuff->DefaultClotheses = defaultStuffHelper_->DefaultClotheses;
    Hide(playerRagdollInstance_.get());
    defaultHelper_ = helper;
    if (CameraManager* cameras = CameraManager::Instance()) defaulCameraMode_ = cameras->ActivateModeOnStart;
    if (PlayerInitializer* initializer = helper->Initializer.get()) initializer->Initialaize();
}

// Must run while the old character is still current: the exit and the ragdoll reset act on him,
// and a seated character is a child of the vehicle until the exit detaches him.
void PlayerManager::LeaveCurrentState() {
    GameObject* current = currPlayerInstance_.get();
    if (Transformer* transformer =
            current != nullptr ? current->GetComponentInChildren<Transformer>(true) : nullptr;
        transformer != nullptr && transformer->currentForm == TransformerForm::Car) {
        transformer->ResetToRobotForm();
    }
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        interactions != nullptr && interactions->inVehicle) {
        interactions->InstantExitVehicle(false);
    }
    if (vc::Player* player = Player()) {
        // SetPlayer accepts any HitEntity, so the ragdoll is reset only while the entity really is
        // a Player.
        if (dynamic_cast<vc::Player*>(player_.get()) != nullptr) player->ResetRagdoll();
    }
}

// Sets the starting mode and the collision config first and resets the camera last, so the reset
// sees both. For the default character the remembered mode comes back instead of a lookup by type.
void PlayerManager::RefreshCamera(const PlayerSetuperHelper& helper, bool toDefault) {
    CameraManager* cameras = CameraManager::Instance();
    // A manager made before the camera rig learns the starting mode on the first switch.
    if (cameras != nullptr && !toDefault && !defaulCameraMode_)
        defaulCameraMode_ = cameras->ActivateModeOnStart;
    if (cameras != nullptr) {
        if (toDefault) {
            if (defaulCameraMode_) cameras->ActivateModeOnStart = defaulCameraMode_;
        } else {
            const CameraMode* start = cameras->ActivateModeOnStart.get();
            if (start == nullptr || start->Type() != helper.CameraModeType) {
                // An unknown mode type is logged and the old starting mode stays. By now the
                // player's references have already moved, so the error must not cut the switch
                // short.
                try {
                    cameras->ActivateModeOnStart = cameras->GetCameraModeByType(helper.CameraModeType);
                } catch (const std::exception& error) {
                    Log::Error(error.what());
                }
            }
        }
    }
    if (CameraCollision* collision = CameraCollision::Instance())
        collision->SetCollisionConfig(toDefault ? std::string_view("Default") : helper.CollisionConfigName);
    if (cameras != nullptr) cameras->ResetCameraMode();
}

void PlayerManager::SwitchPlayer(GameObject* newCharacterTemplate) {
    if (const std::string missing = MissingParts(newCharacterTemplate); !missing.empty()) {
        Log::Error("PlayerManager: cannot switch the player to " +
                   std::string(newCharacterTemplate != nullptr ? newCharacterTemplate->name() : "nothing") +
                   ": " + missing);
        return;
    }
    // Called for its effect, not its result: the default must be recorded before the references
    // below are overwritten, or ResetPlayer would have nothing to return to.
    GetDefaultHelper();
    LeaveCurrentState();
    GameObject* current = currPlayerInstance_.get();
    // Read after the exit, so the clone appears where the character stands once he is out of the
    // vehicle. Without a player it appears at the origin, unrotated.
    const Transform* at = player_ ? &player_->transform() : nullptr;
    const Vector3 position = at != nullptr ? at->position() : Vector3::zero();
    const Quaternion rotation = at != nullptr ? at->rotation() : Quaternion::identity();
    // Tested before currPlayerInstance_ takes the clone. Going from the default to A hides the
    // default; going from A to B destroys A and leaves the default hidden.
    if (!IsOriginalPlayer()) {
        if (WeaponManager* shots = WeaponManager::Instance.get()) shots->ResetShootSFX();
        if (current != nullptr) Object::Destroy(current);
    } else {
        Hide(current);
    }
    Transform* parent = current != nullptr ? current->transform().parent() : nullptr;
    GameObject* clone = Instantiate(newCharacterTemplate, position, rotation, parent);
    if (clone == nullptr) {
        Log::Error("PlayerManager: the clone of " + std::string(newCharacterTemplate->name()) +
                   " destroyed itself");
        return;
    }
    clone->SetActive(true);
    currPlayerInstance_ = clone;
    currentStuffHelper_ = StuffOf(clone);
    // The record is read from the clone, so the links below are those of the new character and not
    // of the template.
    auto* helper = clone->GetComponent<PlayerSetuperHelper>();
    player_ = helper->PlayerScript.get();
    weaponController_ = helper->WeaponController;
    animationController_ = helper->AnimationController;
    if (GameObject* ragdoll = playerRagdollInstance_.get()) {
        // The default ragdoll is only hidden because ResetPlayer takes it up again; one made for
        // an earlier clone has no further use.
        if (ragdoll != defaultRagdollInstance_.get())
            Object::Destroy(ragdoll);
        else
            Hide(ragdoll);
    }
    // PlayerRagdoll returns the stored instance when there is one, so without this the new
    // character would keep the old ragdoll.
    playerRagdollInstance_ = nullptr;
    RagdollTemplate = helper->Ragdoll;
    PlayerRagdoll();
    PlayerSetuper::SetUpManagers(helper);
    PlayerSetuper::SetUpUI(helper, defaultHelper_.get());
    if (PlayerInitializer* initializer = helper->Initializer.get()) initializer->Initialaize();
    RefreshCamera(*helper, false);
    QuestState::RefreshArrow();
    ResetKickOf(defaultPlayerInstance_.get());
}

// Does nothing when the default character is already played.
void PlayerManager::ResetPlayer() {
    if (IsOriginalPlayer()) return;
    PlayerSetuperHelper* helper = defaultHelper_.get();
    GameObject* original = defaultPlayerInstance_.get();
    // Checked before LeaveCurrentState, so when the default is gone the current character is not
    // even taken out of his vehicle.
    if (helper == nullptr || original == nullptr) {
        Log::Error("PlayerManager: the default character is gone; the player stays as he is");
        return;
    }
    LeaveCurrentState();
    GameObject* current = currPlayerInstance_.get();
    if (current != nullptr) {
        // The original takes over the place and facing of the clone, which has to happen before
        // the clone is destroyed.
        original->transform().SetPosition(current->transform().position());
        const Vector3 forward = current->transform().forward();
        // Built from the forward direction and world up, so a sideways lean of the clone is
        // dropped while its facing stays.
        original->transform().SetRotation(Quaternion::LookRotation(forward, Vector3::up()));
    }
    if (WeaponManager* shots = WeaponManager::Instance.get()) shots->ResetShootSFX();
    if (current != nullptr) Object::Destroy(current);
    currPlayerInstance_ = original;
    original->SetActive(true);
    player_ = helper->PlayerScript.get();
    weaponController_ = helper->WeaponController;
    animationController_ = helper->AnimationController;
    currentStuffHelper_ = defaultStuffHelper_;
    if (GameObject* ragdoll = playerRagdollInstance_.get();
        ragdoll != nullptr && ragdoll != defaultRagdollInstance_.get())
        Object::Destroy(ragdoll);
    // The kept instance and its template return together, so the next PlayerRagdoll call gives the
    // default ragdoll without building a new one.
    playerRagdollInstance_ = defaultRagdollInstance_;
    RagdollTemplate = defaultRagdollTemplate_;
    Hide(playerRagdollInstance_.get());
    PlayerSetuper::SetUpManagers(helper);
    // Twice: the second pass sees the links the first one moved back.
    PlayerSetuper::SetUpUI(helper, helper);
    PlayerSetuper::SetUpUI(helper, helper);
    if (PlayerInitializer* initializer = helper->Initializer.get()) initializer->Initialaize();
    RefreshCamera(*helper, true);
    QuestState::RefreshArrow();
    ResetKickOf(original);
}

// Builds the ragdoll on first use and then returns the same one. A new ragdoll starts inactive;
// without a template, or when instantiation fails, the result is null.
GameObject* PlayerManager::PlayerRagdoll() {
    if (GameObject* ragdoll = playerRagdollInstance_.get()) return ragdoll;
    GameObject* source = RagdollTemplate.get();
    if (source == nullptr) return nullptr;
    GameObject* ragdoll = Instantiate(source);
    if (ragdoll == nullptr) return nullptr;
    ragdoll->SetActive(false);
    playerRagdollInstance_ = ragdoll;
    return ragdoll;
}

// In a vehicle the target is the driver's status, then the driver seat, then the player himself.
// On foot it is the status of his ragdoll if he has one, otherwise the player, who may be null.
HitEntity* PlayerManager::PlayerAsTarget() const {
    HitEntity* player = player_.get();
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        interactions != nullptr && interactions->inVehicle) {
        if (const DrivableVehicle* vehicle = interactions->LastDrivableVehicle.get()) {
            if (DriverStatus* driver = vehicle->CurrentDriver.get()) return driver;
        }
        if (HitEntity* seat = interactions->DriverSeat.get()) return seat;
        return player;
    }
    if (player != nullptr && CurrentRagdollOf != nullptr) {
        if (GameObject* ragdoll = CurrentRagdollOf(player)) {
            // The ragdoll's status carries the player's health; its body parts reroute to it.
            if (RagdollStatus* status = ragdoll->GetComponentInChildren<RagdollStatus>(true)) return status;
        }
    }
    return player;
}

// Tests the plain positions with no limit on distance, unlike the overloads for entities. Anything
// hit on the mask's layers blocks the view.
bool PlayerManager::OnPlayerSignline(const Transform& target) const {
    const HitEntity* player = player_.get();
    if (player == nullptr) return false;
    return !Physics::Linecast(player->transform().position(), target.position(), SignlineMask());
}

bool PlayerManager::OnPlayerSignline(const HitEntity& target) const {
    return OnPlayerSignline(target, PlayerSignlineRadius);
}

bool PlayerManager::OnPlayerSignline(const HitEntity& target, float maxDistance) const {
    const HitEntity* player = player_.get();
    if (player == nullptr) return false;
    const Vector3 from = ShotPoint(*player);
    const Vector3 toTarget = ShotPoint(target) - from;
    const float distance = toTarget.Magnitude();
    // Out of reach is out of sight, whatever lies between.
    if (distance > maxDistance) return false;
    // Two equal points see each other, and returning here avoids dividing by a zero distance
    // below.
    if (distance <= 0.0f) return true;
    // The ray stops at the target, so a wall behind it does not block: an offset of (3, 0, 4)
    // gives distance 5 and direction (0.6, 0, 0.8).
    return !Physics::Raycast(from, toTarget / distance, distance, SignlineMask());
}

int PlayerManager::SignlineMask() const {
    // The value kStaticLayers stands for the default set, which is built from the layer names
    // below; another value is used as it is.
    if (PlayerSignlineMask != kStaticLayers) return PlayerSignlineMask;
    return LayerMask::GetMask({"Default", "Terrain", "SimpleStaticObject", "ComplexStaticObject"});
}

void PlayerManager::UpdatePlayerStats(bool resetCurrent) {
    // The updater is optional: without one, or without a player, the call does nothing.
    if (HitEntity* player = player_.get(); player != nullptr && PlayerStatsUpdater != nullptr)
        PlayerStatsUpdater(player, resetCurrent);
}

void PlayerManager::Awake() {
    // Registered first, because SetDefualtPlayer runs the character's initializer, which then
    // finds the manager already in place.
    instance_.Keep(this);
    SetDefualtPlayer();
}

void PlayerManager::OnDestroy() {
    instance_.Forget(this);
}

}  // namespace vc
