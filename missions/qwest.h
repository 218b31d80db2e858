#pragma once
// Qwest: one quest of the quest set, a plain object read from the quest data: its title, start point,
// linked tasks, optional time limit, dialogs, level items, reward and follow-ups. It starts itself
// (Init), moves its current task forward or back, and completes itself when a task moves on to
// nothing; GameEventManager owns the set and the quests' life cycle.
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "missions/universal_reward.h"
#include "shop_ui/mark_for_mini_map.h"

namespace vc {

class BaseTask;

class Qwest {
public:
    // A dialog text must be longer than this many characters to be played.
    static inline int MinCharDialogLength = 2;

    // The key in the saved status.
    std::string Name;
    // Shown in log lines, the quest panel and the status text.
    std::string QwestTitle;
    UniversalReward Rewards;
    bool ShowQwestCompletePanel = false;
    // Above 0: a time quest with that countdown, in seconds.
    float TimerValue = 0.0f;
    // Queued again when resolved; never saved as done.
    bool RepeatableQuest = false;
    // Child number of the start mark under the manager's mark list; -1: no mark.
    int MMMarkId = 0;
    // The start mark, found once.
    Ref<vc::MarkForMiniMap> MarkForMiniMap;
    std::vector<BaseTask*> TasksList;
    // Must be done before this one is placed.
    Qwest* ParentQwest = nullptr;
    // Follow-ups, queued in this order when this one is resolved.
    std::vector<Qwest*> QwestTree;
    Vector3 StartPosition;
    // The start trigger's scale is this + 1.
    float AdditionalStartPointRadius = 0.0f;
    std::string StartDialog, EndDialog;
    // The task that receives the events; stays on the last one after completion.
    BaseTask* currentTask = nullptr;
    // Level items switched on at the start; empty: none.
    std::vector<int> LevelItemsId;
    int LevelIndex = -1;

    // Starts (or restarts) the quest from its first task: start dialog, every task's Init, the
    // countdown of a time quest, the log line, the first task's TaskStart, the level items.
    void Init();
    // Finishes the current task and starts `task` ("next" when it is the current task's NextTask,
    // else "jump"); null completes the quest.
    void MoveToTask(BaseTask* task);
    // A task's fall-back: moves to `previous`; with none to fall back to the quest fails, once the
    // current call has returned (nothing paid or saved).
    void MoveBack(BaseTask* previous);
    BaseTask* GetCurrentTask() const { return currentTask; }
    // The current task's target, or null.
    Transform* GetQwestTarget() const;
    bool IsTimeQwest() const { return TimerValue > 0.0f; }
    // QwestTitle + ": " + the current task's status.
    std::string GetQwestStatus() const;
    // Plays a dialog longer than MinCharDialogLength characters; nothing otherwise.
    void StartSelectedDialog(std::string_view text) const;
    // The task's index in TasksList; -1 when absent.
    int TaskIndex(const BaseTask* task) const;

private:
    // Switches on the manager's level items named by LevelItemsId.
    void EnableLevelItems() const;
    // Finishes the current task and enters `task` (the trace names the move).
    void EnterTask(BaseTask* task, std::string_view move);
    void Complete();
};

}  // namespace vc
