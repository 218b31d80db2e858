/*
 * Turns a reward's amounts into calls on the progress, level, shop, ammunition and faction
 * managers, writing lines to the in-game log on the way. GiveReward runs the steps in order;
 * money, experience and item record their result in one shared PaidReward, and the progress values
 * are saved last. A missing manager costs the steps that need it, while the others still run.
 */
#include "missions/universal_reward.h"

#include <charconv>
#include <string>

#include "characters/level_manager.h"
#include "characters/player/player.h"
#include "characters/player_info_manager.h"
#include "characters/player_manager.h"
#include "engine/core/log.h"
#include "framework/in_game_log_manager.h"
#include "shop_ui/game_item_weapon.h"
#include "shop_ui/items_manager.h"
#include "shop_ui/shop_manager.h"
#include "weapons/ammo_manager.h"
#include "world/factions/factions_manager.h"

namespace vc {

namespace {

// Without a log manager the line is dropped, so no payout depends on the log.
void LogLine(MessageType type, std::string_view text) {
    if (InGameLogManager* log = InGameLogManager::instance.get()) log->RegisterNewMessage(type, text);
}

// False too when there is no player manager or no player.
bool PlayerIsTransformer() {
    const PlayerManager* players = PlayerManager::Instance();
    const vc::Player* player = players != nullptr ? players->Player() : nullptr;
    return player != nullptr && player->IsTransformer;
}

// The amount, and while the player has a VIP level " + " and the VIP share of that kind, written as a
// plain decimal number (10, 12.5).
std::string AmountText(int amount, PlayerInfoType kind) {
    std::string text = std::to_string(amount);
    const PlayerInfoManager* info = PlayerInfoManager::Instance();
    if (info == nullptr || PlayerInfoManager::VipLevel() <= 0) return text;
    // The multiplier is a percentage: 25 on an amount of 50 gives 12.5, and the text reads "50 +
    // 12.5".
    const float share = info->GetVipMult(kind) * static_cast<float>(amount) / 100.0f;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, share, std::chars_format::fixed);
    text += " + ";
    text.append(buffer, result.ptr);
    return text;
}

void PayMoney(const UniversalReward& reward, PaidReward& paid) {
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    const std::string text = AmountText(reward.MoneyReward, PlayerInfoType::Money);
    // Picks the label of the log line only. A transformer sees money as experience, gems keep
    // their own label for every player, and the balance changed below depends on RewardInGems
    // alone.
    const MessageType kind = PlayerIsTransformer() && !reward.RewardInGems ? MessageType::Experience
                             : reward.RewardInGems                         ? MessageType::Gems
                                                                           : MessageType::Money;
    LogLine(kind, text);
    if (info == nullptr) {
        Log::Error("UniversalReward: no PlayerInfoManager, money not paid");
        return;
    }
    if (reward.RewardInGems) {
        const int before = PlayerInfoManager::Gems();
        PlayerInfoManager::SetGems(before + reward.MoneyReward);
        paid.gems = PlayerInfoManager::Gems() - before;
        return;
    }
    // Reading the balance before and after reports what was really added, whatever ChangeInfoValue
    // makes of the amount: 200 becoming 260 is reported as 60, even if 50 was asked for.
    const int before = PlayerInfoManager::Money();
    info->ChangeInfoValue(PlayerInfoType::Money, reward.MoneyReward, true);
    paid.money = PlayerInfoManager::Money() - before;
}

void PayExperience(const UniversalReward& reward, PaidReward& paid) {
    const std::string text = AmountText(reward.ExperienceReward, PlayerInfoType::Experience);
    if (PlayerIsTransformer() && !reward.RewardInGems) LogLine(MessageType::Experience, text);
    LevelManager* levels = LevelManager::Instance();
    const PlayerInfoManager* info = PlayerInfoManager::Instance();
    if (levels == nullptr || info == nullptr) {
        Log::Error("UniversalReward: no LevelManager, experience not paid");
    } else {
        // What the VIP bonus makes of it, the way the progress value adds it (level-ups spend it after).
        const float amount = static_cast<float>(reward.ExperienceReward);
        // Worked out here instead of read back as money is. With a multiplier of 25, a reward of
        // 50 gives 12.5 + 50 = 62.5, cut to 62.
        paid.exp = static_cast<int>(info->GetVipMult(PlayerInfoType::Experience) * amount / 100.0f + amount);
        levels->AddExperience(reward.ExperienceReward, true);
    }
    LogLine(MessageType::Experience, text);
}

// ID 0 means no item and never reaches the catalogue. GiveReward and IsHaveReward both look the
// item up here, so they agree on whether there is one.
GameItem* CatalogueItem(int id) {
    if (id == 0) return nullptr;
    const ItemsManager* items = ItemsManager::Instance();
    return items != nullptr ? items->GetItem(id) : nullptr;
}

void GiveItem(GameItem& item, PaidReward& paid) {
    LogLine(MessageType::Item, item.ShopVariables.Name);
    const auto* weaponItem = dynamic_cast<const GameItemWeapon*>(&item);
    // Ownership matters for weapons alone; any other item goes through ShopManager::Give even if
    // the player has it.
    if (weaponItem != nullptr && ShopManager::BoughtAlredy(&item)) {
        // An owned weapon: one stack of its ammunition instead.
        AmmoManager* ammo = AmmoManager::Instance();
        const vc::Weapon* weapon = weaponItem->Weapon.get();
        if (ammo == nullptr || weapon == nullptr) {
            Log::Error("UniversalReward: no ammunition store for the owned weapon " +
                       std::to_string(item.ID));
            // Leaves paid.item at 0, so the result claims no item.
            return;
        }
        ammo->AddAmmo(weapon->AmmoType);
    } else {
        ShopManager::Give(&item, false);
    }
    // Ammunition given in place of an owned weapon is also reported under the weapon's ID.
    paid.item = item.ID;
}

void ChangeRelations(const std::vector<FactionRelationReward>& relations) {
    // Tested before the manager is looked up, so a reward without relation changes logs no error
    // when there is none.
    if (relations.empty()) return;
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    if (factions == nullptr) {
        Log::Error("UniversalReward: no FactionsManager, relations unchanged");
        return;
    }
    for (const FactionRelationReward& change : relations) {
        factions->ChangePlayerRelations(change.Faction, change.ChangeRelationValue);
        factions->SavePlayerRelations();
    }
}

}  // namespace

PaidReward UniversalReward::GiveReward() const {
    PaidReward paid;
    // Amounts of zero or less skip their step, so a negative MoneyReward takes nothing from the
    // player.
    if (MoneyReward > 0) PayMoney(*this, paid);
    if (ExperienceReward > 0) PayExperience(*this, paid);
    if (GameItem* item = CatalogueItem(ItemRewardID)) GiveItem(*item, paid);
    ChangeRelations(RelationRewards);
    // All at once, so a run that ends now keeps what was just paid.
    if (PlayerInfoManager* info = PlayerInfoManager::Instance()) info->SaveAllInfoValues();
    return paid;
}

// Applies the same tests as GiveReward without paying. It tells what the reward holds, not whether
// paying will succeed: with MoneyReward 100 it is true even when no PlayerInfoManager exists. An
// entry in RelationRewards counts whatever its value, 0 included.
bool UniversalReward::IsHaveReward() const {
    if (MoneyReward > 0 || ExperienceReward > 0) return true;
    if (CatalogueItem(ItemRewardID) != nullptr) return true;
    return !RelationRewards.empty();
}

}  // namespace vc
