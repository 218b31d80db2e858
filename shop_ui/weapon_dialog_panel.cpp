/*
 * Buying a locked slot runs as one question. BuyWeaponSlot finds the panel, Open stores the item
 * and the caller's action and pauses a running game, and Yes or No ends it through Close. Close
 * resumes the game only if Open paused it. The caller's action runs only after a purchase; No
 * drops it.
 */
#include "shop_ui/weapon_dialog_panel.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/gameplay_utils.h"
#include "shop_ui/game_item.h"
#include "shop_ui/shop_manager.h"
#include "weapons/weapon_set.h"

namespace vc {

WeaponDialogPanel* WeaponDialogPanel::Instance() {
    // Inactive panels must be found too: without Content, Close deactivates the panel's own
    // object.
    return instance_.GetOrFind(true);
}

void WeaponDialogPanel::Awake() {
    instance_.KeepFirst(this);
}

void WeaponDialogPanel::OnDestroy() {
    instance_.Forget(this);
}

void WeaponDialogPanel::BuyWeaponSlot(WeaponSlot& slot, std::function<void()> additionalAction) {
    GameItem* item = slot.BuyToUnlock.get();
    if (item == nullptr) {
        engine::Log::Warning("This weapon slot has nothing to buy");
        return;
    }
    WeaponDialogPanel* panel = Instance();
    if (panel == nullptr) {
        engine::Log::Error("No weapon dialog panel in the scene; the weapon slot is not bought");
        return;
    }
    panel->Open(item, std::move(additionalAction));
}

bool WeaponDialogPanel::IsOpen() const {
    const GameObject* content = Content.get() != nullptr ? Content.get() : gameObject();
    // Both are needed: an object that is active in the scene before any question still counts as
    // closed.
    return item_.get() != nullptr && content->activeSelf();
}

void WeaponDialogPanel::Open(GameItem* item, std::function<void()> additionalAction) {
    // Open runs once per question, but the handlers must be added once, or one press would call
    // Yes twice.
    if (!wired_) {
        // The panel's own handle: a button outliving the panel then calls nothing.
        Ref<WeaponDialogPanel> self(this);
        if (Button* yes = YesButton.get())
            yes->onClick.Add([self] {
                if (self) self->Yes();
            });
        if (Button* no = NoButton.get())
            no->onClick.Add([self] {
                if (self) self->No();
            });
        wired_ = true;
    }
    item_ = Ref<GameItem>(item);
    action_ = std::move(additionalAction);
    if (Text* question = QuestionText.get()) question->SetText(BuySlotQuestion);
    if (Button* yes = YesButton.get())
        yes->interactable = ShopManager::ItemAvailableForBuy(item) && ShopManager::EnoughMoneyToBuyItem(item);
    // A question asked during play holds the game until it is answered.
    timeWasFrozen_ = !GameplayUtils::OnPause();
    if (timeWasFrozen_) GameplayUtils::PauseGame();
    (Content.get() != nullptr ? Content.get() : gameObject())->SetActive(true);
}

void WeaponDialogPanel::Yes() {
    GameItem* item = item_.get();
    // Taken out before Close, which clears action_.
    std::function<void()> action = std::move(action_);
    // The same check as the button's, for a Yes that does not come through it.
    const bool buy =
        item != nullptr && ShopManager::ItemAvailableForBuy(item) && ShopManager::EnoughMoneyToBuyItem(item);
    // Closing comes before the purchase, so an action that opens this panel again is not shut by
    // the question it followed.
    Close();
    if (!buy) return;
    ShopManager::Buy(item);
    if (action) action();
}

void WeaponDialogPanel::No() {
    Close();
}

void WeaponDialogPanel::Close() {
    item_.Reset();
    action_ = nullptr;
    if (timeWasFrozen_) GameplayUtils::ResumeGame(false);
    timeWasFrozen_ = false;
    (Content.get() != nullptr ? Content.get() : gameObject())->SetActive(false);
}

}  // namespace vc
