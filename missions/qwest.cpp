/*
 * Runs one quest through its tasks. Init prepares all tasks and starts the first; MoveToTask and
 * MoveBack then lead through EnterTask, which finishes the old task and starts the new one. A null
 * next task ends in Complete, which hands the quest to the GameEventManager, while a null previous
 * task queues a failure there. Time quests share the countdown, which is started in Init, extended
 * on entering tasks and ended in Complete.
 */
#include "missions/qwest.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "framework/in_game_log_manager.h"
#include "missions/dialog_manager.h"
#include "missions/game_event_manager.h"
#include "missions/quest_trace.h"
#include "missions/qwest_timer_manager.h"
#include "missions/tasks/base_task.h"

namespace vc {

namespace {

void LogLine(MessageType type, std::string_view text) {
    if (InGameLogManager* log = InGameLogManager::instance.get()) log->RegisterNewMessage(type, text);
}

// The countdown; without one a time quest runs untimed, which is told once a run.
QwestTimerManager* Countdown() {
    QwestTimerManager* timer = QwestTimerManager::InstanceOrNull();
    // Static, so the message appears once for all quests together, not once for each.
    static bool missingLogged = false;
    if (timer == nullptr && !missingLogged) {
        missingLogged = true;
        Log::Error(QwestTimerManagerNotFound::kMessage);
    }
    return timer;
}

}  // namespace

void Qwest::Init() {
    // Returns before any dialog, countdown or task has been touched.
    if (TasksList.empty() || TasksList.front() == nullptr) {
        // The quest reader refuses such a quest; one built by hand gets no current task.
        Log::Error("Qwest '" + Name + "' has no first task and cannot start");
        return;
    }
    StartSelectedDialog(StartDialog);
    // All tasks are initialised before the first one starts, because a start can move straight on
    // to a later task.
    for (BaseTask* task : TasksList)
        if (task != nullptr) task->Init(this);
    if (IsTimeQwest()) {
        if (QwestTimerManager* timer = Countdown()) timer->StartCountdown(TimerValue, this);
    }
    LogLine(MessageType::QuestStart, QwestTitle);
    // Set before TaskStart, since a task that finishes at once calls back into the quest, which
    // reads currentTask.
    currentTask = TasksList.front();
    QuestTrace::Task(*this, *currentTask, "first");
    currentTask->TaskStart();
    EnableLevelItems();
}

void Qwest::EnableLevelItems() const {
    // Without ids there is nothing to switch on, so the manager is not looked up.
    if (LevelItemsId.empty()) return;
    GameEventManager* manager = GameEventManager::Instance();
    if (manager == nullptr) return;
    const std::string count = std::to_string(LevelItemsId.size());
    for (const Ref<LevelsItem>& ref : manager->LevelsData.Items) {
        Log::Info(count);
        LevelsItem* item = ref.get();
        if (item != nullptr &&
            std::find(LevelItemsId.begin(), LevelItemsId.end(), item->id) != LevelItemsId.end())
            item->gameObject()->SetActive(true);
    }
}

void Qwest::MoveToTask(BaseTask* task) {
    if (task == nullptr) {
        // The last task is finished here because Complete does not do it.
        if (currentTask != nullptr) currentTask->Finished();
        Complete();
        return;
    }
    // Worked out before EnterTask replaces currentTask. It only chooses the word in the trace: a
    // task that is not the current one's NextTask is shown as a jump.
    const bool next = currentTask != nullptr && currentTask->NextTask == task;
    EnterTask(task, next ? "next" : "jump");
}

void Qwest::MoveBack(BaseTask* previous) {
    if (previous != nullptr) {
        EnterTask(previous, "back");
        return;
    }
    // Nothing to fall back to: the quest is lost, not won. The manager fails it once the call that
    // got here has returned.
    if (GameEventManager* manager = GameEventManager::Instance()) {
        manager->QueueQwestFailure(this);
    } else {
        Log::Error("Qwest '" + Name + "' cannot fall back and there is no quest manager to fail it");
    }
}

// Needs a non-null task; both callers check that first.
void Qwest::EnterTask(BaseTask* task, std::string_view move) {
    // The old task finishes before the new one becomes current, so their work does not overlap.
    if (currentTask != nullptr) currentTask->Finished();
    currentTask = task;
    if (IsTimeQwest() && task->AdditionalTimer > 0.0f) {
        if (QwestTimerManager* timer = Countdown()) {
            // Added before TaskStart, so the new task begins with its extra time already on the
            // countdown.
            timer->AddAdditionalTime(task->AdditionalTimer);
            // The cast drops the fraction: 12.7 seconds are added in full but shown as 12.
            LogLine(MessageType::AddQuestTime, std::to_string(static_cast<int>(task->AdditionalTimer)));
        }
    }
    QuestTrace::Task(*this, *task, move);
    task->TaskStart();
    // Refreshed last, because the arrow's target comes from the current task and TaskStart may
    // have set it or moved on.
    if (GameEventManager* manager = GameEventManager::Instance()) manager->RefreshQwestArrow();
}

void Qwest::Complete() {
    QuestTrace::Completed(*this);
    LogLine(MessageType::QuestFinished, QwestTitle);
    if (IsTimeQwest()) {
        // Stopped before the quest is resolved, so the countdown no longer runs for a quest that
        // is already won.
        if (QwestTimerManager* timer = Countdown()) timer->EndCountdown();
    }
    // ShowQwestCompletePanel: the completion panel is not in the game yet.
    if (GameEventManager* manager = GameEventManager::Instance()) {
        manager->QwestResolved(this, Rewards);
    } else {
        Log::Error("Qwest '" + Name + "' is done but there is no quest manager to resolve it");
    }
    // The closing dialog comes after the resolution, and also plays when no manager was found.
    StartSelectedDialog(EndDialog);
}

Transform* Qwest::GetQwestTarget() const {
    return currentTask != nullptr ? currentTask->TaskTarget() : nullptr;
}

std::string Qwest::GetQwestStatus() const {
    return QwestTitle + ": " + (currentTask != nullptr ? currentTask->TaskStatus() : std::string());
}

void Qwest::StartSelectedDialog(std::string_view text) const {
    // The length is counted in bytes and must exceed the limit: with MinCharDialogLength at 5, a
    // text of 5 bytes is skipped and one of 6 is shown.
    if (text.empty() || static_cast<int>(text.size()) <= MinCharDialogLength) return;
    DialogManager::StartDialog(text);
}

int Qwest::TaskIndex(const BaseTask* task) const {
    const auto it = std::find(TasksList.begin(), TasksList.end(), task);
    return it != TasksList.end() ? static_cast<int>(it - TasksList.begin()) : -1;
}

}  // namespace vc
