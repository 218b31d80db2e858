/*
 * Compares the player's seated state with isHiden each frame and switches the models only when the
 * two differ, so an unchanged state costs no SetActive calls.
 */
#include "vehicles/hide_me.h"

#include "characters/player_interactions_manager.h"

namespace vc {

void HideMe::Update() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    const bool seated = interactions != nullptr && interactions->sitInVehicle;
    if (seated == isHiden) return;
    for (const Ref<GameObject>& model : Models) {
        if (GameObject* object = model.get()) object->SetActive(!seated);
    }
    isHiden = seated;
}

}  // namespace vc
