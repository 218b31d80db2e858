// One kill handed by the quest engine's sink to 5 active quests and 30 unfinished achievements (goal:
// at most 1 us median and no allocation per event once the delivery copies have grown).
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/save/base_profile.h"
#include "missions/achievement.h"
#include "missions/game_event_manager.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/tasks/base_task.h"
#include "world/factions/faction.h"

namespace {

// Counts the kill events delivered to it. The override only raises a counter, so the time measured
// is nearly all delivery.
class KillTask : public vc::BaseTask {
public:
    void NpcKilledEvent(engine::Vector3, vc::Faction, vc::HitEntity*, vc::HitEntity*) override { ++kills; }
    int kills = 0;
};

class KillAchievement : public vc::Achievement {
public:
    void NpcKilledEvent(engine::Vector3, vc::Faction, vc::HitEntity*, vc::HitEntity*) override { ++kills; }
    int kills = 0;
};

constexpr int kQuests = 5;
constexpr int kAchievements = 30;

void BM_QuestNpcKilledEvent(benchmark::State& state) {
    engine::RuntimeOptions options;
    options.headless = true;
    engine::Runtime runtime(options);
    engine::GameObject* root = engine::GameObject::Create("Quests");
    // The root stays inactive until the achievements hang under it and the manager has its quests.
    // The count of activeAchievements is checked only after the activation.
    root->SetActive(false);
    auto* manager = root->AddComponent<vc::GameEventManager>();
    for (int i = 0; i < kAchievements; ++i)
        engine::GameObject::Create("Achievement", root)->AddComponent<KillAchievement>();
    vc::QwestList list;
    std::vector<vc::Qwest*> active;
    for (int i = 0; i < kQuests; ++i) {
        vc::Qwest* quest = list.AddQwest();
        quest->currentTask = list.AddTask<KillTask>();
        quest->TasksList.push_back(quest->currentTask);
        list.quests.push_back(quest);
        active.push_back(quest);
    }
    // The list is moved, yet the raw quest pointers collected in active are used afterwards, so
    // the move must leave each Qwest at its address.
    manager->UseQwests(std::move(list));
    root->SetActive(true);
    manager->ActiveQwests = active;
    if (manager->activeAchievements.size() != static_cast<size_t>(kAchievements)) {
        state.SkipWithError("the achievements were not set up");
        return;
    }
    vc::IEvent& sink = *manager->Event;
    const engine::Vector3 where{3.0f, 0.0f, 8.0f};
    // Sent before the allocation scope opens, so the growth of the copies is not charged to the
    // measured events.
    sink.NpcKilledEvent(where, vc::Faction::NoneFaction, nullptr, nullptr);  // grows the copies
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) sink.NpcKilledEvent(where, vc::Faction::NoneFaction, nullptr, nullptr);
    }
    // Reading one counter keeps the increments observable. A task that receives each event ends
    // one above the iteration count because of the warming event: 1,000 iterations give 1,001. The
    // value itself is not checked.
    benchmark::DoNotOptimize(static_cast<KillTask*>(active[0]->currentTask)->kills);
}
BENCHMARK(BM_QuestNpcKilledEvent)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
