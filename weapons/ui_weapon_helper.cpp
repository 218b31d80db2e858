#include "weapons/ui_weapon_helper.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "weapons/weapon_set.h"

namespace vc {

void UIWeaponHelper::Start() {
    if (Button == nullptr) Button = GetComponent<engine::Button>();
    if (ButtonIcon == nullptr) ButtonIcon = GetComponent<Image>();
}

void UIWeaponHelper::OnEnable() {
    Refresh();
}

void UIWeaponHelper::Refresh() {}

void UIWeaponHelper::OnClick() {}

WeaponSlot* UIWeaponHelper::RelatedSlot() const {
    return nullptr;
}

bool UIWeaponHelper::SlotLocked(const WeaponSlot& slot) const {
    return !slot.Available();
}

}  // namespace vc
