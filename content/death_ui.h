#pragma once
// The death screen of the game's HUD and the wiring of the player's death handling: the dead panel
// with its black screen and message, the respawn sites of the city, and the death ragdolls.
#include <span>
#include <string_view>

#include "characters/death/player_die_manager.h"
#include "engine/prelude.h"

namespace vc {

class MenuPanelManager;

namespace death_ui {
// Opacity the screen fades to while the player is moved.
inline constexpr float kBlackScreenLevel = 1.0f;
// Per frame: about a second at 60 frames a second, so the dead camera shows the fall first.
inline constexpr float kFadeSpeed = 1.0f / 60.0f;
inline constexpr std::string_view kDeadMessage = "YOU ARE DOWN";
// The city's respawn sites, under its "Sites".
inline constexpr std::string_view kSites = "Sites";
inline constexpr std::string_view kHospitalSite = "HospitalSpawnPoint";
inline constexpr std::string_view kPoliceSite = "PoliceSpawnPoint";
inline constexpr std::string_view kPortSites[] = {"Port", "PortDock_1", "PortDock_2", "PortDock_3"};
}  // namespace death_ui

// Under 'canvas', drawn over what is there: the dead panel "DeadPanel" (an animated panel, shut until
// a death), holding the full-screen "BlackScreen" (clear black), a "You are down" heading look and the
// message text "DeadMessage" (empty) above the black. The panels switch through 'menu', or through a
// new panel manager on the canvas when it is null.
UILinks BuildDeathUi(GameObject& canvas, MenuPanelManager* menu = nullptr);

// Gives the manager its links, the black level and fade, the message, the respawn sites found under
// cityRoot's "Sites" (a missing one is logged and left unset) and the death ragdolls.
void WirePlayerDieManager(PlayerDieManager& manager, GameObject& cityRoot, const UILinks& links,
                          std::span<const RagdolChanger> ragdolls = {});

}  // namespace vc
