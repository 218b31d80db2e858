#include "weapons/choose_weapon_panel.h"

#include "weapons/weapon_manager.h"

namespace vc {

void ChooseWeaponPanel::OpenPanel() {
    WeaponManager* manager = WeaponManager::Instance.get();
    if (GameObject* panel = manager != nullptr ? manager->chooseWeaponPanel.get() : nullptr)
        panel->SetActive(true);
}

void ChooseWeaponPanel::ClosePanel() {
    if (WeaponManager* manager = WeaponManager::Instance.get()) manager->CloseWeaponPanel();
}

}  // namespace vc
