#pragma once
// JointAmmoContainer: the player's shared reserve of one ammunition kind, serving every gun of that
// kind. Its count is saved in the shop's bought-items store under the ammunition item's ID; the
// starting ammunition is granted once, the first time the store ever starts.
#include "engine/prelude.h"

namespace vc {

class GameItemAmmo;

class JointAmmoContainer : public GameBehaviour {
public:
    // Its ID keys the saved count, its AmmoType is the store's kind, its PerStackAmount one stack.
    Ref<vc::GameItemAmmo> GameItemAmmo;
    int ammoCount = 0;
    int Starting_DefaultAmmo = 0;

    virtual int GetAmmoCount() const { return ammoCount; }
    int AmmoCount() const { return GetAmmoCount(); }
    void SetAmmoCount(int count) { ammoCount = count; }
    // The item's ID as the key of the raw preference that marks the starting grant.
    int ItemId() const;
    // Stores GetAmmoCount() under the item's ID in the bought-items store.
    void SaveAmmo();
    // Reads the saved count and refreshes the player's ammunition text when its gun uses this store.
    void UpdateAmmo();

protected:
    void Start() override;
};

}  // namespace vc
