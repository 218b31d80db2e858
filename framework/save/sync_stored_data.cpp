#include "framework/save/sync_stored_data.h"

#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/base_profile.h"
#include "framework/save/progress_holder.h"
#include "framework/save/weapon_name_list.h"

namespace vc {

namespace {

// Truncated toward zero; saturates rather than overflowing on extreme rates.
int ExchangeValue(int value, float rate) {
    const float exchanged = static_cast<float>(value) * rate;
    if (exchanged != exchanged) return 0;
    if (exchanged >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (exchanged < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(exchanged);
}

void ShowText(const Ref<Text>& text, std::string_view value) {
    if (Text* shown = text.get()) shown->SetText(value);
}

// A live progress value; 0 without a progress holder.
int Live(PlayerInfoType type) {
    const ProgressHolder* progress = ProgressHolder::Current();
    return progress != nullptr ? progress->GetInfoValue(type) : 0;
}

std::string FormatResult(int oldMoney, int money, int oldExp, int exp) {
    return "old money " + std::to_string(oldMoney) + ", new money " + std::to_string(money) + " \n old exp " +
           std::to_string(oldExp) + ", new exp " + std::to_string(exp);
}

}  // namespace

void SyncStoredData::SetOldWeaponReader(OldWeaponReader reader) {
    oldWeaponReader_ = reader;
}

SyncStoredData::SyncStoredData() {
    RegisterInvocable("DisablePanel", &SyncStoredData::DisablePanel);
}

void SyncStoredData::Awake() {
    WeaponsNames.clear();
    for (const auto& member : kWeaponNameListMembers) WeaponsNames.emplace_back(member.name);
}

bool SyncStoredData::UserHaventActualVersionKey() {
    if (!PlayerPrefs::HasKey(VersionKeyHesh)) return true;
    if (PlayerPrefs::GetString(VersionKeyHesh) == VersionKey) {
        ShowText(debug, "User already have version actual key");
        return false;
    }
    return true;
}

bool SyncStoredData::HaveDataForSave() {
    currentMoney = Live(PlayerInfoType::Money);
    currentExp = Live(PlayerInfoType::Experience);
    currentSP = Live(PlayerInfoType::UpgradePoints);
    // Throws before anything is written: without the flags' owner nothing is converted.
    if (oldWeaponReader_ == nullptr)
        throw std::logic_error("SyncStoredData: no reader of the old weapon flags");
    for (const std::string& name : WeaponsNames) {
        if (oldWeaponReader_(name)) currentMoney += 3000;
    }
    return currentMoney != 0 || currentExp != 0;
}

void SyncStoredData::ClearAllPrefs() {
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
}

void SyncStoredData::DisablePanel() {
    if (GameObject* panel = Panel.get()) panel->SetActive(false);
}

void SyncStoredData::Start() {
    if (!work) return;
    Migrate();
    // A new player's first start has nothing to tell: no empty panel over the menu.
    const Text* shown = debug.get();
    if (shown != nullptr && shown->text().empty()) {
        DisablePanel();
        return;
    }
    Invoke("DisablePanel", PanelShowTime);
}

void SyncStoredData::Migrate() {
    if (!UserHaventActualVersionKey()) return;
    // A new player's store: the start values written this run (the first 1000 coins), or by a first
    // run that ended before the menu (it stored no version), are no old progress to exchange.
    const BaseProfile::StoredProgress progress = BaseProfile::ProgressAtOpen();
    if (progress == BaseProfile::StoredProgress::None ||
        (progress == BaseProfile::StoredProgress::NewPlayerStart && !PlayerPrefs::HasKey(VersionKeyHesh))) {
        WriteVersionKey();
        return;
    }
    ProgressHolder* holder = ProgressHolder::Current();
    if (holder == nullptr) {
        // Converting without the live values would wipe progress it cannot give back.
        Log::Error("SyncStoredData: no PlayerInfoManager, the old profile is left as it is");
        return;
    }
    if (HaveDataForSave()) {
        BaseProfile::ClearBaseProfileWithoutSystemSettings();
        newMoney = ExchangeValue(currentMoney, MoneyExchangeRate);
        newExp = ExchangeValue(currentExp, ExpExchangeRate);
        holder->SetInfoValue(PlayerInfoType::Money, newMoney);
        holder->SetInfoValue(PlayerInfoType::Experience, newExp);
        holder->SetInfoValue(PlayerInfoType::UpgradePoints, currentSP);
        WriteVersionKey();
        ShowText(debug, FormatResult(currentMoney, newMoney, currentExp, newExp));
    } else {
        // Progress gained from now on is never taken for old data.
        WriteVersionKey();
    }
}

void SyncStoredData::WriteVersionKey() {
    PlayerPrefs::SetString(VersionKeyHesh, VersionKey);
    // Committed at once: a crash before the next save would exchange the new money again.
    PlayerPrefs::Save();
}

}  // namespace vc
