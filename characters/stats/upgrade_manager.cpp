/*
 * Spends upgrade points to raise stats and keeps the raise buttons and tabs in step. A press goes
 * from the element to the manager, which checks points and levels, takes the point, saves the new
 * level and has the player's stats updated; the element then redraws its button. Elements also
 * redraw when told that the number of points has changed.
 */
#include "characters/stats/upgrade_manager.h"

#include "characters/player_info_manager.h"
#include "characters/player_manager.h"
#include "characters/stats/stats_manager.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "framework/flow/game_manager.h"

namespace vc {

// Every refusal returns before anything is written, so a failed raise costs no point.
void UpgradeManager::Upgrade(UpgradeElement& element) {
    if (PlayerInfoManager::UpgradePoints() <= 0 || !EnoughLevelForStatUping(element)) {
        if (GameManager::ShowDebugs)
            Log::Info("Not enught upgrade points or not Enough Level For Stat Uping");
        return;
    }
    const int level = StatsManager::GetStat(element.stat);
    if (level >= StatsManager::MaxStatLevel) {
        if (GameManager::ShowDebugs) Log::Info("max lvl for this stat");
        return;
    }
    PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::UpgradePoints() - 1);
    StatsManager::SaveStat(element.stat, level + 1);
    element.ShowLevel(level + 1);
    if (PlayerManager* players = PlayerManager::Instance()) players->UpdatePlayerStats(true);
}

bool UpgradeManager::EnoughLevelForStatUping(const UpgradeElement& element) const {
    if (LevelPerStatLevel.empty()) return true;
    const int playerLevel = PlayerInfoManager::Level();
    // Tested before the stat's own level, so it also passes stats beyond the table's end. With
    // entries 1, 3, 5, player level 4 may raise a stat at level 1 (needs 3) but not one at level 2
    // (needs 5).
    if (playerLevel >= LevelPerStatLevel.back()) return true;
    const int level = StatsManager::GetStat(element.stat);
    if (level < 0 || level >= static_cast<int>(LevelPerStatLevel.size())) return false;
    return playerLevel >= LevelPerStatLevel[static_cast<std::size_t>(level)];
}

// Sets both objects of each tab, so the tab selected before is switched off in the same pass.
void UpgradeManager::SwitchBackground(PanelsList panel) {
    for (UpgradePanel& tab : Panels) {
        const bool selected = tab.type == panel;
        if (GameObject* on = tab.OnState.get()) on->SetActive(selected);
        if (GameObject* off = tab.OffState.get()) off->SetActive(!selected);
    }
}

bool UpgradeElement::IsCanRaise() const {
    const UpgradeManager* manager = UpgradeManager::Instance();
    return PlayerInfoManager::UpgradePoints() > 0 &&
           (manager == nullptr || manager->EnoughLevelForStatUping(*this));
}

void UpgradeElement::Upgrade() {
    if (UpgradeManager* manager = UpgradeManager::Instance()) manager->Upgrade(*this);
    // The raise may have used the last point or moved the stat on to a higher table entry.
    UpdateButtonImage();
}

void UpgradeElement::SwitchButton() {
    if (UpgradeManager* manager = UpgradeManager::Instance()) manager->SwitchBackground(panel);
}

void UpgradeElement::UpdateButtonImage() {
    Image* image = ButtonImage.get();
    if (image == nullptr) return;
    image->SetColor(Color(1.0f, 1.0f, 1.0f, IsCanRaise() ? 1.0f : 0.3f));
}

void UpgradeElement::OnUpgradePointsChangeHandler(int /*upgradePoints*/) {
    UpdateButtonImage();
}

void UpgradeElement::ShowLevel(int level) {
    // Set without notifying, so showing a level does not fire the slider's change event.
    if (Slider* bar = progressBar.get()) bar->SetValueWithoutNotify(static_cast<float>(level));
}

void UpgradeElement::Start() {
    ShowLevel(StatsManager::GetStat(stat));
    if (PlayerInfoManager* info = PlayerInfoManager::Instance()) {
        // The handler can outlast the element, so it holds a Ref and checks it on each call rather
        // than keep a raw pointer.
        Ref<UpgradeElement> self(this);
        info->AddOnValueChangedEvent(PlayerInfoType::UpgradePoints, [self](int points) {
            if (UpgradeElement* element = self.get()) element->OnUpgradePointsChangeHandler(points);
        });
    }
    UpdateButtonImage();
}

void UpgradeElement::OnEnable() {
    UpdateButtonImage();
}

}  // namespace vc
