/*
 * Shows the WeaponManager's panel and then pauses the game through UIGame; closing is left wholly
 * to the manager's CloseWeaponPanel.
 */
#include "weapons/choose_weapon_panel.h"

#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "shop_ui/ui_game.h"
#include "weapons/weapon_manager.h"

namespace vc {

void ChooseWeaponPanel::OpenPanel() {
    // Without an interactions manager both refusals are skipped and the panel can still open.
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        if (interactions->sitInVehicle) return;
        if (const Player* player = interactions->GetPlayer();
            player != nullptr && player->CurrentRagdoll() != nullptr)
            return;
    }
    WeaponManager* manager = WeaponManager::Instance.get();
    GameObject* panel = manager != nullptr ? manager->chooseWeaponPanel.get() : nullptr;
    // Leaving before Pause keeps the game running when there is no panel to show.
    if (panel == nullptr) return;
    panel->SetActive(true);
    if (UIGame* ui = UIGame::Instance()) ui->Pause();
}

void ChooseWeaponPanel::ClosePanel() {
    if (WeaponManager* manager = WeaponManager::Instance.get()) manager->CloseWeaponPanel();
}

}  // namespace vc
