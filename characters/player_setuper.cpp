/*
 * Points the camera, minimap, interactions and HUD at the character a record describes, and swaps
 * the models that character wears. SetUpManagers and SetUpUI reach the scene through singletons,
 * each of which may be absent. SetUpUI copies HUD links from the default character's components
 * into the new one's, then switches buttons by the panels the record lists. The two swap methods
 * clone a prefab where the old model stands and relink the Transformer found under the character.
 * Nothing is kept here between calls.
 */
#include "characters/player_setuper.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "camera/camera_manager.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_setuper_helper.h"
#include "characters/super_kick.h"
#include "engine/anim/animator.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "framework/controls/controls_panel_manager.h"
#include "shop_ui/mini_map.h"
#include "shop_ui/ui_game.h"
#include "vehicles/transformer.h"
#include "weapons/weapon_controller.h"

namespace vc {
namespace {

// Bone paths start below the model's root and must match the rig name by name. On a rig with other
// names Find yields null, and that hand's placeholders stay on the old model.
constexpr std::string_view kRightHand =
    "metarig/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:RightShoulder/"
    "mixamorig:RightArm/mixamorig:RightForeArm/mixamorig:RightHand";
constexpr std::string_view kLeftHand =
    "metarig/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/"
    "mixamorig:LeftArm/mixamorig:LeftForeArm/mixamorig:LeftHand";

GameObject* InterfaceRoot(GameObject* uigo) {
    if (uigo != nullptr) return uigo;
    UIGame* ui = UIGame::Instance();
    return ui != nullptr ? ui->gameObject() : nullptr;
}

// A path under the interface root; the root may also sit beside the canvas it names.
Transform* FindUnder(GameObject* uigo, std::string_view path) {
    if (uigo == nullptr) return nullptr;
    if (Transform* found = uigo->transform().Find(path)) return found;
    Transform* parent = uigo->transform().parent();
    return parent != nullptr ? parent->Find(path) : nullptr;
}

// The relative path is appended to CharacterControls, which already ends in a slash, so it must
// not begin with one.
void ShowAt(GameObject* uigo, std::string_view relative, bool show) {
    std::string path(PlayerSetuper::CharacterControls);
    path += relative;
    if (Transform* found = FindUnder(uigo, path)) found->gameObject()->SetActive(show);
}

void ShowChild(Transform* panel, std::string_view name, bool show) {
    if (Transform* child = panel->Find(name)) child->gameObject()->SetActive(show);
}

// The Player's object comes first, as the record may sit on a different one; without a Player the
// record's own object stands for the character.
GameObject* CharacterOf(const PlayerSetuperHelper* helper) {
    if (helper == nullptr) return nullptr;
    if (const Player* player = helper->PlayerScript.get()) return player->gameObject();
    return helper->gameObject();
}

SuperKick* KickOf(const PlayerSetuperHelper* helper) {
    GameObject* character = CharacterOf(helper);
    return character != nullptr ? character->GetComponentInChildren<SuperKick>(true) : nullptr;
}

// Moves a placeholder under the same hand of the new model, keeping its local pose.
void MovePlaceholder(Transform* placeholder, Transform* newHand) {
    if (placeholder == nullptr || newHand == nullptr) return;
    // The local pose is read before reparenting and written back after it, so a weapon sits in the
    // new hand as it did in the old, wherever the two hands are in the world.
    const Vector3 position = placeholder->localPosition();
    const Quaternion rotation = placeholder->localRotation();
    placeholder->SetParent(newHand, false);
    placeholder->SetLocalPosition(position);
    placeholder->SetLocalRotation(rotation);
}

Transformer* TransformerOf(const PlayerSetuperHelper* helper) {
    GameObject* character = CharacterOf(helper);
    return character != nullptr ? character->GetComponentInChildren<Transformer>(true) : nullptr;
}

}  // namespace

// Without a character the earlier targets stay. The managers are served independently, so a scene
// lacking one still gets the others set.
void PlayerSetuper::SetUpManagers(PlayerSetuperHelper* playerSetupHelperInstance, GameObject* uigo) {
    (void)uigo;
    GameObject* character = CharacterOf(playerSetupHelperInstance);
    if (character == nullptr) return;
    Transform* target = &character->transform();
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraTarget(target);
    if (MiniMap* map = MiniMap::Instance()) map->Target = target;
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        interactions->Player = target;
}

void PlayerSetuper::SetUpUI(PlayerSetuperHelper* playerSetupHelperInstance,
                            PlayerSetuperHelper* defaultHelper, GameObject* uigo) {
    PlayerSetuperHelper* helper = playerSetupHelperInstance;
    if (helper == nullptr) return;
    uigo = InterfaceRoot(uigo);
    // Passing the default character's own record skips the copying. For another character the
    // default keeps its links too, and each group is copied when both sides have the component.
    if (defaultHelper != nullptr && defaultHelper != helper) {
        WeaponController* weapons = helper->WeaponController.get();
        const WeaponController* defaultWeapons = defaultHelper->WeaponController.get();
        if (weapons != nullptr && defaultWeapons != nullptr) {
            weapons->AmmoText = defaultWeapons->AmmoText;
            weapons->WeaponImage = defaultWeapons->WeaponImage;
        }
        SuperKick* kick = KickOf(helper);
        const SuperKick* defaultKick = KickOf(defaultHelper);
        if (kick != nullptr && defaultKick != nullptr) kick->SuperKickButton = defaultKick->SuperKickButton;
        Player* player = helper->PlayerScript.get();
        const Player* defaultPlayer = defaultHelper->PlayerScript.get();
        if (player != nullptr && defaultPlayer != nullptr) {
            player->Health.StatDisplay = defaultPlayer->Health.StatDisplay;
            player->stats.stamina.StatDisplay = defaultPlayer->stats.stamina.StatDisplay;
        }
    }

    const bool transforms = helper->Transforms();
    ControlsPanelManager* controls = ControlsPanelManager::Instance();
    // A character listing Car alone gets Transformation on the Car panel, not on the other four,
    // and loses GetOutButton on all five. An empty list hides Transformation and shows
    // GetOutButton on each panel found.
    for (const ControlsType kind : allControlsPanels) {
        Transform* panel = controls != nullptr ? controls->GetControlPanel(kind) : nullptr;
        if (panel == nullptr) continue;
        const auto& listed = helper->TransformationControlsPanels;
        const bool offered = transforms && std::find(listed.begin(), listed.end(), kind) != listed.end();
        ShowChild(panel, "Transformation", offered);
        ShowChild(panel, "GetOutButton", !transforms);
    }
    // On foot one listed panel of any kind is enough to offer Transformation in place of
    // GetInButton. This step runs even without a ControlsPanelManager.
    ShowAt(uigo, "OnGroundControls/Transformation", transforms);
    ShowAt(uigo, "OnGroundControls/GetInButton", !transforms);
}

GameObject* PlayerSetuper::SwitchModel(PlayerSetuperHelper* playerSetupHelperInstance,
                                       GameObject* newModelPrefab, GameObject* oldModelInstance) {
    if (newModelPrefab == nullptr || oldModelInstance == nullptr) {
        Log::Error("PlayerSetuper: a model swap needs the new model and the old one");
        return nullptr;
    }
    Transform& old = oldModelInstance->transform();
    Transform* oldRight = old.Find(kRightHand);
    Transform* oldLeft = old.Find(kLeftHand);
    Transform* weapons = oldRight != nullptr ? oldRight->Find("WeaponsPlaceholder") : nullptr;
    Transform* hook = oldRight != nullptr ? oldRight->Find("HookPlaceholder") : nullptr;
    Transform* leftWeapons = oldLeft != nullptr ? oldLeft->Find("LeftWeaponsPlaceholder") : nullptr;

    // The clone shares the old model's place and parent, so both stand there until the caller
    // deals with the old one. If cloning fails, no placeholder has moved yet and the old model is
    // still whole.
    GameObject* model = Instantiate(newModelPrefab, old.position(), old.rotation(), old.parent());
    if (model == nullptr) return nullptr;
    Transform* newRight = model->transform().Find(kRightHand);
    Transform* newLeft = model->transform().Find(kLeftHand);
    MovePlaceholder(weapons, newRight);
    MovePlaceholder(hook, newRight);
    MovePlaceholder(leftWeapons, newLeft);

    // A null record still yields a model with its placeholders moved; the animator and Transformer
    // steps are left out.
    if (playerSetupHelperInstance == nullptr) return model;
    if (AnimationController* controller = playerSetupHelperInstance->AnimationController.get()) {
        const Animator* modelAnimator = model->GetComponentInChildren<Animator>(true);
        // The animator updated is the one on the controller's object, not the clone's. It takes
        // the clone's avatar first and rebinds after, so that the binding is made for the new
        // avatar.
        if (auto* animator = controller->GetComponent<Animator>();
            animator != nullptr && modelAnimator != nullptr) {
            animator->SetAvatar(modelAnimator->avatar());
            animator->Rebind();
        }
    }
    if (playerSetupHelperInstance->Transforms()) {
        if (Transformer* transformer = TransformerOf(playerSetupHelperInstance))
            transformer->robotModel = model;
    }
    return model;
}

// Unlike SwitchModel, this destroys the old model itself and moves no placeholders. When an
// argument is missing or cloning fails, the old model survives.
void PlayerSetuper::SwitchTransformationModel(PlayerSetuperHelper* playerSetupHelperInstance,
                                              GameObject* newTransformationModelPrefab,
                                              GameObject* oldTransformationModel) {
    if (newTransformationModelPrefab == nullptr || oldTransformationModel == nullptr) {
        Log::Error("PlayerSetuper: a transformation model swap needs the new model and the old one");
        return;
    }
    const Transform& old = oldTransformationModel->transform();
    GameObject* model =
        Instantiate(newTransformationModelPrefab, old.position(), old.rotation(), old.parent());
    if (model == nullptr) return;
    model->SetActive(false);
    if (Transformer* transformer = TransformerOf(playerSetupHelperInstance))
        transformer->transformationModel = model;
    // Destroyed last, because its position, rotation and parent are read for the clone above.
    Object::Destroy(oldTransformationModel);
}

}  // namespace vc
