#pragma once
// The developer's character switch: with the developer keys on, P turns the player into the given
// character through a character-change item, and P again brings the hero back.
#include "engine/prelude.h"

namespace vc {

class GameItemPlayerChanger;

class DevPlayerSwitch : public GameBehaviour {
public:
    Ref<GameItemPlayerChanger> Changer;

    // Activates the change, or deactivates it when it is active.
    void Toggle();

protected:
    void Update() override;
};

// A "DevPlayerSwitch" object under root holding the item (for characterTemplate) and the switch.
DevPlayerSwitch* BuildDevPlayerSwitch(GameObject* root, GameObject* characterTemplate);

}  // namespace vc
