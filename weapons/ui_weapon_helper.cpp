/*
 * Ties a button to one slot of the player's default weapon controller. Start wires the click and
 * draws the slot's state, OnEnable draws it again, and OnClick opens the purchase or chooses the
 * slot. The slot is looked up afresh on each call, so the helper stores no pointer to it.
 */
#include "weapons/ui_weapon_helper.h"

#include "characters/player_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shop_ui/game_item.h"
#include "shop_ui/weapon_dialog_panel.h"
#include "weapons/weapon.h"
#include "weapons/weapon_controller.h"
#include "weapons/weapon_manager.h"

namespace vc {

void UIWeaponHelper::Start() {
    if (Button == nullptr) Button = GetComponent<engine::Button>();
    if (ButtonIcon == nullptr) ButtonIcon = GetComponent<Image>();
    if (engine::Button* button = Button.get();
        button != nullptr && (wiredButton_ != button || wiredBy_ != this)) {
        // The handler holds a Ref, so a click after the helper is gone does nothing.
        Ref<UIWeaponHelper> self(this);
        clickHandler_ = button->onClick.Add([self] {
            if (UIWeaponHelper* helper = self.get()) helper->OnClick();
        });
        wiredButton_ = button;
        wiredBy_ = this;
    }
    Refresh();
}

void UIWeaponHelper::OnEnable() {
    Refresh();
}

void UIWeaponHelper::OnDestroy() {
    // A copy destroyed before its Start still carries the original's button and handler number;
    // without the owner check it would unwire the original.
    if (engine::Button* button = wiredButton_.get(); button != nullptr && wiredBy_ == this)
        button->onClick.Remove(clickHandler_);
}

WeaponSlot* UIWeaponHelper::RelatedSlot() const {
    PlayerManager* players = PlayerManager::Instance();
    WeaponController* weapons = players != nullptr ? players->DefaultWeaponController() : nullptr;
    if (weapons == nullptr || !weapons->WeaponSet.Contains(RelatedSlotIndex)) return nullptr;
    return &weapons->WeaponSet.Slots[static_cast<std::size_t>(RelatedSlotIndex)];
}

void UIWeaponHelper::Refresh() {
    const WeaponSlot* slot = RelatedSlot();
    if (slot == nullptr) return;
    Image* icon = WeaponIcon.get();
    GameObject* mark = WaterMark.get();
    bool clickable = true;
    if (const Weapon* weapon = slot->WeaponPrefab.get()) {
        if (icon != nullptr) icon->SetSprite(weapon->image);
        if (mark != nullptr) mark->SetActive(false);
    } else {
        const bool locked = !slot->Available();
        if (icon != nullptr) icon->SetSprite(locked ? LockedSlotIcon : std::string_view(EmptySlotIcon));
        if (mark != nullptr) mark->SetActive(true);
        // An empty slot that is already available is the one state with a dead button: there is
        // nothing to choose or to buy.
        clickable = locked;
    }
    if (engine::Button* button = Button.get()) button->interactable = clickable;
}

void UIWeaponHelper::OnClick() {
    WeaponSlot* slot = RelatedSlot();
    if (slot == nullptr) return;
    if (!slot->Available()) {
        Ref<UIWeaponHelper> self(this);
        WeaponDialogPanel::BuyWeaponSlot(*slot, [self] {
            if (UIWeaponHelper* helper = self.get()) helper->Refresh();
        });
        return;
    }
    // RelatedSlot returned a slot, so the PlayerManager exists here.
    if (WeaponController* weapons = PlayerManager::Instance()->DefaultWeaponController())
        weapons->ChooseSlot(RelatedSlotIndex);
    if (WeaponManager* manager = WeaponManager::Instance.get()) manager->CloseWeaponPanel();
}

}  // namespace vc
