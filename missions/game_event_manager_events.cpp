// GameEventManager::GameEvent: each event to the receivers its kind names. Events 1 to 7 reach the
// active quests' current tasks first (a quest task only ever hears the death as DethType::None), then
// the unfinished achievements; 8 to 11 reach only the achievements, 12 only the quests.
#include "framework/deth_type.h"
#include "missions/achievement.h"
#include "missions/game_event_manager.h"
#include "missions/qwest.h"
#include "missions/tasks/base_task.h"

namespace vc {
namespace {

// Restores a nesting depth however the delivery ends.
class DepthScope {
public:
    // level_ takes the depth before the increment: the outermost delivery gets 0, one started
    // inside it gets 1. A copied scope would lower the depth twice, hence the deleted copies
    // below.
    explicit DepthScope(int& depth) : depth_(depth), level_(depth++) {}
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
    int level() const { return level_; }

private:
    int& depth_;
    int level_;
};

// The copy for this depth, made the first time the depth is reached. Indexed on every use: a nested
// delivery may grow `copies`.
template <class T>
void CopyForDepth(std::vector<std::vector<T*>>& copies, int level, const std::vector<T*>& from) {
    // Level 1 with one list present grows the outer vector to two, which may move the lists;
    // references into it must not be held across a handler call.
    if (static_cast<int>(copies.size()) <= level) copies.resize(level + 1);
    // assign reuses the list's capacity from earlier deliveries at this depth.
    copies[level].assign(from.begin(), from.end());
}

}  // namespace

template <class QwestAction>
void GameEventManager::GameEvent::ByPass(QwestAction&& action) {
    // Dereferenced unchecked: the event methods return on a null owner before they get here.
    GameEventManager& manager = *owner_;
    if (manager.ActiveQwests.empty()) return;
    const DepthScope depth(qwestDepth_);
    CopyForDepth(qwestCopies_, depth.level(), manager.ActiveQwests);
    // Walks the copy, so handlers may change ActiveQwests freely. A quest started during the
    // delivery does not hear this event, while one that was removed is still visited. The list is
    // looked up again on each pass because a nested delivery may have moved it.
    for (size_t i = 0; i < qwestCopies_[depth.level()].size(); ++i) {
        Qwest* quest = qwestCopies_[depth.level()][i];
        // Read for each quest: a handler may start or end the time quest.
        if (manager.CurrentTimeQwest != nullptr && manager.CurrentTimeQwest != quest) continue;
        action(*quest);
    }
}

template <class AchievementAction>
void GameEventManager::GameEvent::ByByPass(AchievementAction&& action) {
    GameEventManager& manager = *owner_;
    if (manager.activeAchievements.empty()) return;
    // Counts separately from the quest depth, so a delivery nested in an achievement's handler
    // starts again at level 0 for the quests.
    const DepthScope depth(achievementDepth_);
    CopyForDepth(achievementCopies_, depth.level(), manager.activeAchievements);
    for (size_t i = 0; i < achievementCopies_[depth.level()].size(); ++i)
        action(*achievementCopies_[depth.level()][i]);
}

namespace {

// The quest's current task, when it has one, hears the event.
template <class Call>
auto ToTask(Call call) {
    // The call is held by value, but what it captured by reference belongs to the event method;
    // that works because the delivery ends before the method returns.
    return [call](Qwest& quest) {
        // Read when the quest's turn comes, so if an earlier handler moved this quest on to its
        // next task, the new task hears the event.
        if (BaseTask* task = quest.currentTask) call(*task);
    };
}

}  // namespace

void GameEventManager::GameEvent::PlayerDeadEvent(DethType cause) {
    if (owner_ == nullptr) return;
    // Created after the null check, since it needs the manager, and kept until both passes are
    // over: a failure queued by a task runs only after the achievements have heard the event,
    // unless an outer call is still in progress.
    const Entry entry(*owner_);
    ByPass(ToTask([](BaseTask& task) { task.PlayerDeadEvent(DethType::None); }));
    // Unlike the tasks, the achievements get the real cause.
    ByByPass([cause](Achievement& achievement) { achievement.PlayerDeadEvent(cause); });
}

void GameEventManager::GameEvent::NpcKilledEvent(engine::Vector3 position, Faction npcFaction,
                                                 HitEntity* victim, HitEntity* killer) {
    if (owner_ == nullptr) return;
    const Entry entry(*owner_);
    ByPass(ToTask([&](BaseTask& task) { task.NpcKilledEvent(position, npcFaction, victim, killer); }));
    ByByPass(
        [&](Achievement& achievement) { achievement.NpcKilledEvent(position, npcFaction, victim, killer); });
}

void GameEventManager::GameEvent::PickedQwestItemEvent(engine::Vector3 position, QwestPickupType pickupType,
                                                       BaseTask* relatedTask) {
    if (owner_ == nullptr) return;
    const Entry entry(*owner_);
    // relatedTask is passed on as it came. It is not matched against the listening task here, so
    // each task that hears the event has to tell for itself whether the item is its own.
    ByPass(ToTask([&](BaseTask& task) { task.PickedQwestItemEvent(position, pickupType, relatedTask); }));
    ByByPass([&](Achievement& achievement) {
        achievement.PickedQwestItemEvent(position, pickupType, relatedTask);
    });
}

void GameEventManager::GameEvent::PointReachedEvent(engine::Vector3 position, BaseTask* task) {
    if (owner_ == nullptr) return;
    const Entry entry(*owner_);
    // current is the task that hears the event, task the one given with the point; they can differ
    // when several quests are active.
    ByPass(ToTask([&](BaseTask& current) { current.PointReachedEvent(position, task); }));
    ByByPass([&](Achievement& achievement) { achievement.PointReachedEvent(position, task); });
}

void GameEventManager::GameEvent::PointReachedByVehicleEvent(engine::Vector3 position, BaseTask* task,
                                                             DrivableVehicle* vehicle) {
    if (owner_ == nullptr) return;
    const Entry entry(*owner_);
    ByPass(ToTask([&](BaseTask& current) { current.PointReachedByVehicleEvent(position, task, vehicle); }));
    ByByPass(
        [&](Achievement& achievement) { achievement.PointReachedByVehicleEvent(position, task, vehicle); });
}

void GameEventManager::GameEvent::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    if (owner_ == nullptr) return;
    const Entry entry(*owner_);
    ByPass(ToTask([vehicle](BaseTask& task) { task.GetIntoVehicleEvent(vehicle); }));
    ByByPass([vehicle](Achievement& achievement) { achievement.GetIntoVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    if (owner_ == nullptr) return;
    const Entry entry(*owner_);
    ByPass(ToTask([vehicle](BaseTask& task) { task.GetOutVehicleEvent(vehicle); }));
    ByByPass([vehicle](Achievement& achievement) { achievement.GetOutVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::PickUpCollectionEvent(std::string_view collectionName) {
    if (owner_ == nullptr) return;
    // No quest hears this event, yet the entry is still needed: an achievement's handler may queue
    // a quest failure, which then runs as this call ends.
    const Entry entry(*owner_);
    // The name is only a view of the caller's text, so an achievement that wants to keep it has to
    // copy it.
    ByByPass(
        [collectionName](Achievement& achievement) { achievement.PickUpCollectionEvent(collectionName); });
}

void GameEventManager::GameEvent::GetLevelEvent(int level) {
    if (owner_ == nullptr) return;
    const Entry entry(*owner_);
    ByByPass([level](Achievement& achievement) { achievement.GetLevelEvent(level); });
}

void GameEventManager::GameEvent::GetShopEvent() {
    if (owner_ == nullptr) return;
    const Entry entry(*owner_);
    ByByPass([](Achievement& achievement) { achievement.GetShopEvent(); });
}

void GameEventManager::GameEvent::VehicleDrawingEvent(DrivableVehicle* vehicle) {
    if (owner_ == nullptr) return;
    const Entry entry(*owner_);
    ByByPass([vehicle](Achievement& achievement) { achievement.VehicleDrawingEvent(vehicle); });
}

void GameEventManager::GameEvent::BuyItemEvent(GameItem* item) {
    if (owner_ == nullptr) return;
    const Entry entry(*owner_);
    // While a time quest runs, only its task hears of the purchase; the other active quests miss
    // it.
    ByPass(ToTask([item](BaseTask& task) { task.BuyItemEvent(item); }));
}

}  // namespace vc
