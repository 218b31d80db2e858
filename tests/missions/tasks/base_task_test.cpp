// The task base: its dialogs play only when longer than two characters and never while a massacre
// task runs; it switches its level items on when it starts; finishing it clears its target.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "missions/game_event_manager.h"
#include "missions/levels_item.h"
#include "missions/tasks/base_task.h"
#include "support/headless_world.h"

namespace vc {
namespace {

constexpr const char* kHello = R"({"DialogName":"Hello","SaveDialog":false,"Replics":[]})";

class BaseTasks : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        manager = GameObject::Create("GameEventManager")->AddComponent<GameEventManager>();
    }

    LevelsItem* AddLevelItem(int id) {
        GameObject* object = GameObject::Create("LevelItem" + std::to_string(id));
        auto* item = object->AddComponent<LevelsItem>();
        item->id = id;
        object->SetActive(false);
        manager->LevelsData.Items.emplace_back(item);
        return item;
    }

    GameEventManager* manager = nullptr;
};

TEST_F(BaseTasks, OnlyDialogsLongerThanTwoCharactersPlay) {
    struct Case {
        const char* text;
        bool plays;
    };
    // A played text that is no dialog still reaches the dialog manager, which says so.
    const Case cases[] = {{"", false}, {"{}", false}, {"{ }", true}, {kHello, true}};
    BaseTask task;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        task.StartDialog(c.text);
        EXPECT_EQ(log.Contains("dialog"), c.plays);
    }
}

TEST_F(BaseTasks, StartingPlaysTheDialogUnlessAMassacreRunsAndSwitchesTheLevelItemsOn) {
    LevelsItem* wanted = AddLevelItem(4);
    LevelsItem* other = AddLevelItem(5);
    BaseTask task;
    task.DialogData = kHello;
    task.LevelItemsId = {4, 7};
    for (const bool massacre : {false, true}) {
        SCOPED_TRACE(massacre ? "massacre" : "free");
        manager->MassacreTaskActive = massacre;
        engine::LogCapture log;
        task.TaskStart();
        EXPECT_EQ(log.Contains("dialog: Hello"), !massacre);
        EXPECT_TRUE(wanted->gameObject()->activeSelf());
        EXPECT_FALSE(other->gameObject()->activeSelf());
    }
}

TEST_F(BaseTasks, FinishingPlaysTheEndDialogAndClearsTheTarget) {
    BaseTask task;
    task.TaskText = "Go to bro";
    task.EndDialogData = kHello;
    task.Target = &GameObject::Create("Target")->transform();
    ASSERT_NE(task.TaskTarget(), nullptr);
    engine::LogCapture log;
    task.Finished();
    EXPECT_TRUE(log.Contains("dialog: Hello"));
    EXPECT_EQ(task.TaskTarget(), nullptr);
    EXPECT_EQ(task.TaskStatus(), "Go to bro");
}

}  // namespace
}  // namespace vc
