#pragma once
// QuestFixture: the hero on flat ground with a car parked beside him, the pool, the quest engine with
// its three point templates (start, reach and vehicle points: triggers of 1 m radius) and the quest
// countdown. Tests build their quests in code in `quests` (AddQuest links the tasks in order) and
// start them as the start trigger would, with Begin. The hero gets in and out of the car through the
// facade's own calls (GetIn, GetOut).
//
//   auto* reach = AddTask<ReachPointTask>("Go to bro");
//   reach->PointPosition = {0, 0, 8};
//   Qwest* quest = AddQuest("Walk", {reach});
//   Begin(quest);
#include <initializer_list>
#include <string>
#include <utility>

#include "characters/player_interactions_world.h"
#include "engine/physics/sphere_collider.h"
#include "missions/game_event_manager.h"
#include "missions/points/qwest_point.h"
#include "missions/points/qwest_start.h"
#include "missions/points/qwest_vehicle_point.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/qwest_timer_manager.h"
#include "missions/tasks/base_task.h"

namespace vc {

// A quest engine that wakes with the given set (a host made inactive first, so the set is in place
// when its start-up reads it).
inline GameEventManager* MakeQuestEngine(QwestList list) {
    GameObject* host = GameObject::Create("GameEventManager");
    host->SetActive(false);
    auto* engine = host->AddComponent<GameEventManager>();
    engine->UseQwests(std::move(list));
    host->SetActive(true);
    return engine;
}

class QuestFixture : public PlayerInteractionsWorld {
protected:
    static constexpr Vector3 kCarPosition{2.5f, 0.0f, 0.0f};

    void SetUp() override {
        PlayerInteractionsWorld::SetUp();
        timer = GameObject::Create("QwestTimerManager")->AddComponent<QwestTimerManager>();
        manager = GameObject::Create("GameEventManager")->AddComponent<GameEventManager>();
        manager->QwestStartTemplate = PointTemplate<QwestStart>("QwestStart");
        manager->QwestPointTemplate = PointTemplate<QwestPoint>("QwestPoint");
        manager->QwestVehiclePointTemplate = PointTemplate<QwestVehiclePoint>("QwestVehiclePoint");
        car = MakeTestVehicle<DrivableCar>({.position = kCarPosition});
        Step(2);
    }

    // A trigger sphere of 1 m radius with the point's component, as a template.
    template <class P>
    static P* PointTemplate(const std::string& name) {
        GameObject* root = GameObject::CreateTemplate(name);
        auto* sphere = root->AddComponent<SphereCollider>();
        sphere->SetRadius(1.0f);
        sphere->SetIsTrigger(true);
        return root->AddComponent<P>();
    }

    template <class T>
    T* AddTask(std::string text = {}) {
        T* task = quests.AddTask<T>();
        task->TaskText = std::move(text);
        return task;
    }

    // A quest of the tasks in order: each task's NextTask is the one after it, its PrevTask the one
    // before (none for the first).
    Qwest* AddQuest(std::string name, std::initializer_list<BaseTask*> tasks) {
        Qwest* quest = quests.AddQwest();
        quest->Name = name;
        quest->QwestTitle = std::move(name);
        BaseTask* previous = nullptr;
        for (BaseTask* task : tasks) {
            task->PrevTask = previous;
            if (previous != nullptr) previous->NextTask = task;
            quest->TasksList.push_back(task);
            previous = task;
        }
        quests.quests.push_back(quest);
        return quest;
    }

    // Starts the quest as its start trigger would (it waits on the map first).
    void Begin(Qwest* quest) {
        manager->availableQwests.push_back(quest);
        manager->StartQwest(quest);
    }

    bool Active(const Qwest* quest) const {
        for (const Qwest* active : manager->ActiveQwests)
            if (active == quest) return true;
        return false;
    }

    // Out of the car through the get-out button; then long enough for the get-out to end.
    void GetOut() {
        interactions->GetOutFromVehicle(false);
        StepSeconds(3.0f);
    }

    QwestList quests;
    GameEventManager* manager = nullptr;
    QwestTimerManager* timer = nullptr;
    DrivableCar* car = nullptr;
};

}  // namespace vc
