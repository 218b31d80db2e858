#pragma once
// EnergyAmmoContainer: a store whose count, for the player, is the whole part of the stamina.
#include "weapons/joint_ammo_container.h"

namespace vc {

class CharacterStat;

class EnergyAmmoContainer : public JointAmmoContainer {
public:
    bool IsPlayer = false;

    int GetAmmoCount() const override;
    // The stamina it counts (the player's, taken on waking), or null.
    CharacterStat* Stamina() const { return stamina_; }
    void SetStamina(CharacterStat* stamina) { stamina_ = stamina; }

protected:
    void Awake() override;

private:
    CharacterStat* stamina_ = nullptr;
};

}  // namespace vc
