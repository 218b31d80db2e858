// GameEventManager: a quest's way from the map to active, failed or resolved.
#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "framework/in_game_log_manager.h"
#include "framework/pool/pool_manager.h"
#include "framework/sound/background_music.h"
#include "framework/sound/point_sound_manager.h"
#include "missions/game_event_manager.h"
#include "missions/points/qwest_start.h"
#include "missions/quest_trace.h"
#include "missions/qwest.h"
#include "missions/qwest_profile.h"
#include "missions/qwest_timer_manager.h"
#include "missions/tasks/base_task.h"
#include "missions/ui_manager.h"
#include "services/analytics_events.h"

namespace vc {
namespace {

// The end of the looped chain: resolving it forgets which quests are done, so the chain starts over.
constexpr std::string_view kLoopEndQwest = "Steal a car 2";

// Compares pointers, not names: two Qwest objects with the same Name count as different quests.
bool Holds(const std::vector<Qwest*>& list, const Qwest* quest) {
    return std::find(list.begin(), list.end(), quest) != list.end();
}

}  // namespace

// Moves a quest from availableQwests to ActiveQwests and runs its first task. A null quest, one
// that is not on the map, or any start while a time quest holds CurrentTimeQwest is refused
// without a change.
void GameEventManager::StartQwest(Qwest* quest) {
    const Entry entry(*this);
    if (quest == nullptr || CurrentTimeQwest != nullptr || !Holds(availableQwests, quest)) return;
    engine::Log::Info("startQwest");
    // Listed as active before Init, because Init starts the first task and that can already
    // resolve the quest. QwestResolved then erases it from this list, which is how the check
    // further down recognises a quest that is over.
    ActiveQwests.push_back(quest);
    QuestTrace::Started(*quest);
    quest->Init();
    std::erase(availableQwests, quest);
    ToggleQwestMark(quest, false);
    // A quest whose tasks all finished while it started is already resolved.
    if (!Holds(ActiveQwests, quest)) return;
    MarkedQwest = quest;
    RefreshQwestArrow();
    // Only a positive TimerValue takes the CurrentTimeQwest slot; with 0 the quest runs beside
    // others. While the slot is taken, StartQwest refuses every quest and QwestResolved accepts
    // this one alone.
    if (quest->TimerValue > 0.0f) {
        CurrentTimeQwest = quest;
        MarkedQwest = quest;
        if (BackgroundMusic* music = BackgroundMusic::Instance()) music->PlayTimeQuestClip();
    }
}

// Takes an active quest out of play and puts it back on the map, so the player can try again. The
// list check also makes a second failure of the same quest skip the cleanup.
void GameEventManager::QwestFailed(Qwest* quest) {
    if (quest != nullptr && Holds(ActiveQwests, quest)) {
        if (quest->currentTask != nullptr) quest->currentTask->Finished();
        // Must come before PlaceQuestOnMap, which refuses a quest still listed as active, and
        // before ReplaceMarkedQwest, which could otherwise pick the failed quest again.
        std::erase(ActiveQwests, quest);
        QuestTrace::Failed(*quest);
        if (MarkedQwest == quest) ReplaceMarkedQwest();
        // The player may stand at its start (a quest failing as it starts): only walking in again
        // restarts it.
        placingFailed_ = true;
        // GenerateQwestStartPoint copies placingFailed_ into the new trigger's IgnoreWhoIsInside.
        // The flag is raised for this one call, so triggers placed at other times react to a
        // player at once.
        PlaceQuestOnMap(quest);
        placingFailed_ = false;
        if (InGameLogManager* log = InGameLogManager::instance.get())
            log->RegisterNewMessage(MessageType::QuestFailed, quest->QwestTitle);
        if (PointSoundManager* sounds = PointSoundManager::Instance())
            sounds->PlaySoundAtPoint(Vector3::zero(), std::string_view("QwestFailed"));
        if (CurrentTimeQwest == quest) {
            CurrentTimeQwest = nullptr;
            if (BackgroundMusic* music = BackgroundMusic::Instance()) music->StopTimeQuestClip();
        }
    }
    AnalyticsEvents::Send((levelMode ? "Failed LevelMode : " : "Failed OpenWorld : ") +
                          std::to_string(LevelIndex));
}

// Closes a won quest, queues what follows it and pays the reward. While a time quest runs, the
// resolution of any other quest returns here with nothing changed.
void GameEventManager::QwestResolved(Qwest* quest, const UniversalReward& reward) {
    if (quest == nullptr || (CurrentTimeQwest != nullptr && CurrentTimeQwest != quest)) return;
    if (CurrentTimeQwest == quest) {
        CurrentTimeQwest = nullptr;
        if (BackgroundMusic* music = BackgroundMusic::Instance()) music->StopTimeQuestClip();
    }
    // Follow-ups of an earlier resolution still waiting for the countdown are dropped.
    nextQuests.clear();
    engine::Log::Info(quest->RepeatableQuest ? "RepeatableQuest :: True" : "RepeatableQuest :: False");
    std::erase(ActiveQwests, quest);
    // A repeatable quest queues itself and is not recorded as done. Any other is recorded and
    // queues its QwestTree, so a quest with two children leaves two entries in nextQuests.
    if (quest->RepeatableQuest) {
        nextQuests.push_back(quest);
    } else {
        SaveQwestDone(*quest);
        nextQuests.insert(nextQuests.end(), quest->QwestTree.begin(), quest->QwestTree.end());
    }
    // Nothing is placed on the map here: the queued quests stay in nextQuests until CallNextQwest
    // runs.
    if (UiManager* ui = UiManager::instance())
        ui->RestandStartTimer(true);
    else
        LogMissingOnce(uiManagerMissingLogged_,
                       "GameEventManager: no UiManager, follow-up quests wait for the next load");
    if (MarkedQwest == quest) ReplaceMarkedQwest();
    // Paid last; the payout saves the player's values at once.
    const PaidReward paid = reward.GiveReward();
    QuestTrace::Reward(*quest, paid);
}

// Reads the stored status map, changes the copy and writes it back whole. With one other quest
// stored, a new name gives done=2 in the trace; the loop's last quest empties the map and gives
// done=0, its own name not being added.
void GameEventManager::SaveQwestDone(Qwest& quest) {
    std::map<std::string, bool> status = QwestProfile::QwestStatus();
    if (quest.Name == kLoopEndQwest) {
        status.clear();
    } else {
        // A name already stored returns before the write, so neither the profile nor the trace
        // gets a second entry.
        if (status.contains(quest.Name)) return;
        status.emplace(quest.Name, true);
    }
    QwestProfile::SetQwestStatus(status);
    QuestTrace::Saved(quest, static_cast<int>(status.size()));
}

// Quests are appended as they start, so the front is the one running longest: with A, B and C
// active, losing A marks B. With none left the mark becomes null and the arrow is still refreshed.
void GameEventManager::ReplaceMarkedQwest() {
    MarkedQwest = ActiveQwests.empty() ? nullptr : ActiveQwests.front();
    RefreshQwestArrow();
}

void GameEventManager::PlaceQuestOnMap(Qwest* quest) {
    if (quest == nullptr || Holds(availableQwests, quest) || Holds(ActiveQwests, quest)) return;
    // Listed before the trigger is made, because StartQwest refuses a quest that is not in this
    // list.
    availableQwests.push_back(quest);
    QuestTrace::Placed(*quest);
    GenerateQwestStartPoint(quest);
}

// Takes a start trigger from the pool and ties it to the quest. Without a template or pool the
// quest still gets its map mark and stays available.
void GameEventManager::GenerateQwestStartPoint(Qwest* quest) {
    if (quest == nullptr) return;
    QwestStart* start = nullptr;
    QwestStart* startTemplate = QwestStartTemplate.get();
    PoolManager* pool = nullptr;
    // PoolManager::Instance reports a missing pool by throwing; the handler turns that into a null
    // pool, so both missing cases take the same logged path.
    try {
        if (startTemplate != nullptr) pool = PoolManager::Instance();
    } catch (const NotInitializedError&) {
        pool = nullptr;
    }
    if (pool == nullptr) {
        LogMissingOnce(poolMissingLogged_,
                       "GameEventManager: no start trigger template or pool, quests start without one");
    } else {
        start = pool->GetFromPool(startTemplate, quest->StartPosition);
    }
    if (start != nullptr) {
        // Clears the quest pointer before the trigger goes back, so a reused trigger does not
        // carry the quest of its previous placement.
        pool->AddBeforeReturnEvent(start, [](GameObject* object) {
            if (auto* trigger = object->GetComponent<QwestStart>()) trigger->Qwest = nullptr;
        });
        start->Qwest = quest;
        start->IgnoreWhoIsInside = placingFailed_;
        start->transform().SetLocalPosition(quest->StartPosition);
        // The additional radius is added to a base scale of 1: 0 leaves the trigger at scale 1,
        // 2.5 gives 3.5 on all three axes.
        const float scale = quest->AdditionalStartPointRadius + 1.0f;
        start->transform().SetLocalScale(Vector3(scale, scale, scale));
    }
    ToggleQwestMark(quest, true);
}

// Leaves nextQuests filled; QwestResolved empties it. A repeated call does not double a quest,
// since PlaceQuestOnMap skips those still available or active.
void GameEventManager::CallNextQwest() {
    // Indexing: placing may run scene code that queues more.
    for (size_t i = 0; i < nextQuests.size(); ++i) {
        PlaceQuestOnMap(nextQuests[i]);
        engine::Log::Info("Calling from here-----");
    }
}

// Only notes the quest, so a task can ask for failure from inside its own call without being
// finished under its feet. Asking twice before the queue runs counts once.
void GameEventManager::QueueQwestFailure(Qwest* quest) {
    if (quest == nullptr || Holds(queuedFailures_, quest)) return;
    queuedFailures_.push_back(quest);
}

void GameEventManager::RunQueuedFailures() {
    const Entry entry(*this);  // failures queued while these run wait for this loop
    try {
        while (!queuedFailures_.empty()) {
            // failing_ is empty here, so the swap hands over the batch and leaves an empty queue.
            // Failures queued meanwhile land in queuedFailures_ without disturbing the loop over
            // failing_, and the outer loop picks them up.
            failing_.swap(queuedFailures_);
            for (Qwest* quest : failing_) {
                // The quest may have been resolved or failed since it was queued.
                if (!Holds(ActiveQwests, quest)) continue;
                QwestTimerManager* timer = QwestTimerManager::InstanceOrNull();
                // The countdown is stopped only if it belongs to this quest; another quest's
                // countdown keeps running.
                if (timer != nullptr && timer->currentQwest == quest) timer->EndCountdown();
                QwestFailed(quest);
            }
            failing_.clear();
        }
    } catch (const std::exception& error) {
        // One exception drops the rest of the batch and everything still queued; those quests stay
        // active unless their failure is queued again.
        failing_.clear();
        queuedFailures_.clear();
        engine::Log::Error({"GameEventManager: failing a quest: ", error.what()});
    }
}

}  // namespace vc
