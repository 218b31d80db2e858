#pragma once
// GameItemPlayerChanger: an item that turns the player into another character while it is active
// and back into the default one when it ends. One character change is active at a time.
#include "shop_ui/game_item.h"

namespace vc {

class GameItemPlayerChanger : public GameItem {
public:
    // The character the player becomes.
    Ref<GameObject> CharacterTemplate;

    // Ends every other active character change first.
    void Activate();
    void Deactivate();
    bool IsActive() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace vc
