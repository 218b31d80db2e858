/*
 * Polls one developer key each frame and flips a character-change item on or off; the item itself
 * holds the state, so no flag is kept here.
 */
#include "content/dev_player_switch.h"

#include "characters/damage/hit_entity.h"
#include "characters/player_manager.h"
#include "engine/input/input_devices.h"
#include "engine/input/key_code.h"
#include "shop_ui/game_item_player_changer.h"

namespace vc {

void DevPlayerSwitch::Toggle() {
    GameItemPlayerChanger* changer = Changer.get();
    if (changer == nullptr) return;
    // A dead player waits for his revival as he is.
    const PlayerManager* players = PlayerManager::Instance();
    // With no manager or no player entity the death check is passed over and the switch goes
    // ahead.
    const HitEntity* player = players != nullptr ? players->PlayerEntity() : nullptr;
    if (player != nullptr && player->Dead) return;
    // Asked afresh on each press, so the switch stays right if something else ended the change.
    if (changer->IsActive())
        changer->Deactivate();
    else
        changer->Activate();
}

void DevPlayerSwitch::Update() {
    if (engine::InputDevices::GetDeveloperKeyDown(engine::KeyCode::P)) Toggle();
}

DevPlayerSwitch* BuildDevPlayerSwitch(GameObject* root, GameObject* characterTemplate) {
    GameObject* object = GameObject::Create("DevPlayerSwitch", root);
    auto* changer = object->AddComponent<GameItemPlayerChanger>();
    changer->CharacterTemplate = characterTemplate;
    auto* toggle = object->AddComponent<DevPlayerSwitch>();
    // Until this is set, Toggle returns without doing anything.
    toggle->Changer = changer;
    return toggle;
}

}  // namespace vc
