/*
 * Swaps the player's character through PlayerManager and back, with active_ marking the item that
 * holds the change.
 */
#include "shop_ui/game_item_player_changer.h"

#include "characters/player_manager.h"

namespace vc {

void GameItemPlayerChanger::Activate() {
    // Has to come before SwitchPlayer: Deactivate resets the player and would undo the new
    // character.
    for (GameItemPlayerChanger* other : FindObjectsOfType<GameItemPlayerChanger>(true)) {
        if (other != this && other->IsActive()) other->Deactivate();
    }
    PlayerManager* players = PlayerManager::Instance();
    if (players == nullptr) return;
    players->SwitchPlayer(CharacterTemplate.get());
    active_ = true;
}

void GameItemPlayerChanger::Deactivate() {
    active_ = false;
    if (PlayerManager* players = PlayerManager::Instance()) players->ResetPlayer();
}

}  // namespace vc
