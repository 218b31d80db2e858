#pragma once
// EnergyAmmoContainer: a store whose count, for the player, is the whole part of the stamina.
#include "weapons/joint_ammo_container.h"

namespace vc {

class CharacterStat;

class EnergyAmmoContainer : public JointAmmoContainer {
public:
    bool IsPlayer = false;

    int GetAmmoCount() const override;
    // The stamina it counts: the one set, else the current player's; null when not the player's.
    CharacterStat* Stamina() const;
    void SetStamina(CharacterStat* stamina) { stamina_ = stamina; }

private:
    CharacterStat* stamina_ = nullptr;
};

}  // namespace vc
