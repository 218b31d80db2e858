#pragma once
// CheatManager: the developer panel (shown only with the developer keys on): experience, health,
// stamina, money and gems at a press, the marked quest's next task and a teleport to a mark.
#include "engine/prelude.h"

namespace vc {

class CheatManager : public GameBehaviour {
public:
    Ref<GameObject> cheatPanel;
    int expForAdd = 1000000;
    int healthForAdd = 1000000;
    int moneyForAdd = 1000000;
    int GemsForAdd = 10000;
    // The player's transform; the player facade's when unset.
    Ref<Transform> player;
    // Where Teleport drops the player (the map's user mark).
    Ref<Transform> teleportMark;

    void AddExperience();
    void AddHealth();
    void ResetStamina();
    void AddMoney();
    void AddGems();
    void GetWeapon() { AddMoney(); }
    void CompleteTask();
    void Teleport();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace vc
