// A quest whose first task cannot be done from where the player stands fails as it starts and waits at
// its start again; standing in its trigger does not start it over and over, walking out and in again
// does.
#include <gtest/gtest.h>

#include "characters/player_interactions_world.h"
#include "engine/core/log.h"
#include "engine/physics/sphere_collider.h"
#include "framework/pool/pool_manager.h"
#include "framework/save/base_profile.h"
#include "missions/game_event_manager.h"
#include "missions/points/qwest_start.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/tasks/base_task.h"

namespace vc {
namespace {

// Falls back to nothing as soon as it starts (a drive task begun on foot).
class HopelessTask : public BaseTask {
public:
    void TaskStart() override {
        BaseTask::TaskStart();
        FallBack();
    }
};

class FailedStart : public PlayerInteractionsWorld {
protected:
    void SetUp() override {
        PlayerInteractionsWorld::SetUp();
        BaseProfile::SetSkipTraining(true);
        GameObject* startTemplate = GameObject::CreateTemplate("QwestStart");
        auto* sphere = startTemplate->AddComponent<SphereCollider>();
        sphere->SetRadius(2.0f);
        sphere->SetIsTrigger(true);
        QwestList list;
        quest = list.AddQwest();
        quest->Name = quest->QwestTitle = "Drive off";
        quest->MMMarkId = -1;
        quest->StartPosition = player->transform().position();
        quest->TasksList.push_back(list.AddTask<HopelessTask>());
        list.quests.push_back(quest);
        GameObject* host = GameObject::Create("GameEventManager");
        host->SetActive(false);
        manager = host->AddComponent<GameEventManager>();
        manager->QwestStartTemplate = startTemplate->AddComponent<QwestStart>();
        manager->UseQwests(std::move(list));
        host->SetActive(true);
    }

    QwestStart* Trigger() const {
        for (QwestStart* start : Object::FindObjectsOfType<QwestStart>())
            if (start->Qwest == quest) return start;
        return nullptr;
    }

    Qwest* quest = nullptr;
    GameEventManager* manager = nullptr;
};

TEST_F(FailedStart, StandingInTheTriggerStartsTheQuestOnceAndWalkingInAgainRestartsIt) {
    engine::LogCapture log;
    Step(3);
    EXPECT_EQ(log.Count("startQwest"), 1) << "he stands in it at the start, which starts it";
    EXPECT_EQ(manager->availableQwests.size(), 1u) << "failed and waiting again";
    ASSERT_NE(Trigger(), nullptr);
    EXPECT_TRUE(Trigger()->IgnoreWhoIsInside);
    StepSeconds(2.0f);
    EXPECT_EQ(log.Count("startQwest"), 1) << "not again while he stays";

    const Vector3 start = player->transform().position();
    player->transform().SetPosition(start + Vector3{30.0f, 0.0f, 0.0f});
    Step(3);
    player->transform().SetPosition(start);
    Step(3);
    EXPECT_EQ(log.Count("startQwest"), 2);
}

}  // namespace
}  // namespace vc
