// GameEventManager: the quest arrow, the minimap marks and the achievements' saving.
#include <string>

#include "engine/core/log.h"
#include "missions/achievement.h"
#include "missions/game_event_manager.h"
#include "missions/qwest.h"
#include "missions/qwest_profile.h"
#include "missions/tasks/base_task.h"
#include "shop_ui/mark_for_mini_map.h"
#include "shop_ui/ui_mark_manager.h"

namespace vc {
namespace {

// Null when no quest is marked or the marked one has no current task; the task's own target may be
// null as well, so callers check the result.
Transform* MarkedTarget(const Qwest* marked) {
    return marked != nullptr && marked->currentTask != nullptr ? marked->currentTask->TaskTarget() : nullptr;
}

}  // namespace

void GameEventManager::RefreshQwestArrow() {
    UIMarkManager* marks = UIMarkManager::Instance();
    if (marks == nullptr) return;
    Transform* target = MarkedTarget(MarkedQwest);
    // Needs both a target and the arrow setting. When either is lacking the mark is only switched
    // off, and TargetStaticMark keeps its last value.
    if (target != nullptr && QwestProfile::QwestArrow()) {
        marks->TargetStaticMark = target;
        marks->SetStaticMarkActive(true);
    } else {
        marks->SetStaticMarkActive(false);
    }
}

MarkForMiniMap* GameEventManager::StartMark(Qwest& quest) {
    // The mark found first is kept in the quest, so the child lookup runs once. A failed lookup is
    // not remembered and warns again at the next call.
    if (MarkForMiniMap* kept = quest.MarkForMiniMap.get()) return kept;
    const Transform* list = MapMarksListTransform.get();
    const Transform* child = list != nullptr ? list->GetChild(quest.MMMarkId) : nullptr;
    MarkForMiniMap* mark = child != nullptr ? child->gameObject()->GetComponent<MarkForMiniMap>() : nullptr;
    if (mark == nullptr) {
        engine::Log::Warning("Qwest \"" + quest.Name + "\": no minimap mark " +
                             std::to_string(quest.MMMarkId));
        return nullptr;
    }
    quest.MarkForMiniMap = mark;
    return mark;
}

void GameEventManager::ToggleQwestMark(Qwest* quest, bool on) {
    // -1 stands for a quest without a mark and leaves before StartMark could warn about it.
    if (quest == nullptr || quest->MMMarkId == -1) return;
    MarkForMiniMap* mark = StartMark(*quest);
    if (mark == nullptr) return;
    if (on) {
        // Moved before it is activated, so it does not appear at its former place.
        mark->transform().SetPosition(quest->StartPosition);
        mark->gameObject()->SetActive(true);
        mark->ShowIcon();
    } else {
        mark->HideIcon();
        mark->gameObject()->SetActive(false);
    }
}

void GameEventManager::Update() {
    // Its end runs failures queued since the last outermost call, after the mark has been moved.
    const Entry entry(*this);
    FollowMarkedTarget();
}

void GameEventManager::FollowMarkedTarget() {
    MarkForMiniMap* mark = MMMark.get();
    if (mark == nullptr) return;
    // Object and component are kept on every frame; only the icon is shown or hidden.
    if (!mark->gameObject()->activeSelf()) mark->gameObject()->SetActive(true);
    if (!mark->enabled()) mark->SetEnabled(true);
    // The arrow setting is not asked here, so the minimap mark follows the target even with the
    // arrow turned off.
    if (const Transform* target = MarkedTarget(MarkedQwest)) {
        mark->transform().SetPosition(target->position());
        mark->ShowIcon();
    } else {
        mark->HideIcon();
    }
}

void GameEventManager::SaveAchievements() {
    // Goes through all achievements, finished ones included; after OnDestroy has cleared the list
    // this saves nothing.
    for (Achievement* achievement : allAchievements) achievement->SaveAchiev();
    // The collectible sets are saved here too once they exist.
}

void GameEventManager::LoadAchievements() {
    for (Achievement* achievement : allAchievements) achievement->LoadAchiev();
}

void GameEventManager::OnExitInMenu() {
    SaveAchievements();
}

void GameEventManager::OnPausePanelOpen() {
    SaveAchievements();
}

}  // namespace vc
