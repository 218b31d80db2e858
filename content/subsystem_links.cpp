/*
 * Joins the save, stash, input and NPC code to the trainings, shop, factions and player code by
 * passing functions and types across. RegisterScenes calls it before any scene is registered, so
 * nothing here may rely on a scene's objects.
 */
#include "content/subsystem_links.h"

#include <string>

#include "characters/player_info_manager.h"
#include "content/scripted_npc_aim.h"
#include "framework/save/base_profile.h"
#include "framework/save/sync_stored_data.h"
#include "framework/streaming/stash_manager.h"
#include "missions/player_path.h"
#include "missions/training_manager.h"
#include "shop_ui/player_store_profile.h"
#include "shop_ui/shop_manager.h"
#include "weapons/effect_area.h"
#include "world/factions/factions_manager.h"
#include "world/object_respawner.h"
#include "world/npc/placed_in_scene.h"
#include "world/pseudo_dynamic_object.h"
#include "world/traffic/traffic_light.h"

namespace vc {

void RegisterSubsystemLinks() {
    // Designated initialisers must keep the order in which the struct declares its fields. ClearBI
    // takes an argument, so a lambda fixes it to false; the other steps are passed directly.
    BaseProfile::SetWipeSteps({
        .clearCompletedTrainings = &TrainingManager::ClearCompletedTrainingsInfo,
        .clearBoughtItems = [] { ShopManager::ClearBI(false); },
        .clearLoadout = &PlayerStoreProfile::ClearLoadout,
        .clearPlayerRelations = &FactionsManager::ClearPlayerRelations,
        .clearPlayerInfo = &PlayerInfoManager::ClearPlayerInfo,
    });

    StashManager::SetCityPropKind<PseudoDynamicObject>();
    StashManager::AddSceneKind<ObjectRespawner>();
    StashManager::AddSceneKind<TrafficLight>();
    StashManager::AddSceneKind<EffectArea>();

    ScriptedNpcAim::Register();
    // A plain assignment: a second run stores the same function again.
    PlacedInScene::SetRouteDestination = &PlayerPath::SetDestination;

    // Throws "PlayerStoreProfile is not initialized" when no store profile has woken.
    SyncStoredData::SetOldWeaponReader([](const std::string& weaponName) {
        // The instance is looked up on each read, not captured at registration, so this can be set
        // before a store profile exists.
        return PlayerStoreProfile::Instance()->GetOldWeapon(weaponName);
    });
}

}  // namespace vc
