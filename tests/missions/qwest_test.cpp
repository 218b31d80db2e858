// A quest's way through its tasks: forward, back and jumps with their trace moves, completion paying
// and saving once, a fall-back with nowhere to go failing the quest (nothing paid or saved, the
// countdown ended), extra task time only on time quests, dialog length, and a failed quest started
// again from its first task with its level items on again.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "characters/level_manager.h"
#include "characters/player_info_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/in_game_log_manager.h"
#include "framework/pool/pool_manager.h"
#include "framework/save/base_profile.h"
#include "missions/game_event_manager.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/qwest_profile.h"
#include "missions/qwest_timer_manager.h"
#include "missions/tasks/base_task.h"
#include "support/headless_world.h"
#include "support/test_hud_log.h"

namespace vc {
namespace {

// Counts its starts and ends; told to, it falls back as soon as it starts (a drive task started on
// foot), and notes whether the countdown was running then.
class StepTask : public BaseTask {
public:
    int starts = 0, finishes = 0;
    bool fallBackOnStart = false;
    bool countdownAtFallBack = false;

    void TaskStart() override {
        BaseTask::TaskStart();
        // Counted before the fall-back, since MoveBack runs other tasks or ends the quest before
        // this call returns.
        ++starts;
        if (!fallBackOnStart) return;
        const QwestTimerManager* timer = QwestTimerManager::InstanceOrNull();
        // Has to be read before MoveBack: failing the quest ends the countdown, and the flag would
        // then be false either way.
        countdownAtFallBack = timer != nullptr && timer->countdown;
        // The first task of a quest has no PrevTask, so this passes null and the quest fails while
        // StartQwest is still running. It also relies on CurrentQwest being set before TaskStart
        // is called.
        CurrentQwest->MoveBack(PrevTask);
    }
    void Finished() override {
        BaseTask::Finished();
        ++finishes;
    }
};

// The quest trace channel into a temporary file while it lives.
class TraceCapture {
public:
    // A tmpfile is deleted by the C library when it is closed, so nothing is left behind for the
    // next test.
    TraceCapture() : file_(std::tmpfile()) {
        engine::Trace::SetOutput(file_);
        std::string error;
        engine::Trace::Enable("quest", error);
    }
    ~TraceCapture() {
        // Tracing is switched off and the output reset before the file is closed, so no later line
        // can be written to a closed file.
        engine::Trace::DisableAll();
        engine::Trace::SetOutput(nullptr);
        std::fclose(file_);
    }
    // A copy would close the same file a second time.
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // The lines so far, each without its "trace quest t=..." head.
    std::vector<std::string> Lines() const {
        // The file is written by the trace and read here through one stream, and C requires a
        // flush or a reposition when changing from writing to reading. The seek to the end below
        // changes it back, so later lines are added after the old ones.
        std::fflush(file_);
        std::rewind(file_);
        std::vector<std::string> out;
        char line[600];
        while (std::fgets(line, sizeof line, file_) != nullptr) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            // Cuts after the first space that follows "t=": "trace quest t=1.5 completed" becomes
            // "completed". A line without "t=" makes both searches return npos and is kept whole.
            const size_t body = text.find(' ', text.find("t="));
            out.push_back(body == std::string::npos ? text : text.substr(body + 1));
        }
        std::fseek(file_, 0, SEEK_END);
        return out;
    }
    bool Has(std::string_view text) const {
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::FILE* file_;
};

// A game scene past the tutorial with the HUD log, the player's progress, the countdown and a quest
// manager over a quest set built here.
class Quests : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Set before the objects are built, so they come up in a game whose tutorial is already
        // behind the player.
        BaseProfile::SetSkipTraining(true);
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        log = BuildTestHudLog();
        GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        GameObject::Create("Levels")->AddComponent<LevelManager>();
        timer = GameObject::Create("QwestTimerManager")->AddComponent<QwestTimerManager>();
        Step();
        PlayerInfoManager::SetVipLevel(0);
    }

    // A quest of `count` tasks linked both ways, 100 money and 50 experience as its reward.
    Qwest* AddQwest(const std::string& name, int count, float timer = 0.0f) {
        // A timer above zero makes it a time quest. Call this before StartManager, which moves the
        // list away. The quest pointers stay usable afterwards, and the tests go on using them.
        Qwest* quest = list.AddQwest();
        quest->Name = quest->QwestTitle = name;
        quest->TimerValue = timer;
        quest->Rewards.MoneyReward = 100;
        quest->Rewards.ExperienceReward = 50;
        for (int i = 0; i < count; ++i) {
            StepTask* task = list.AddTask<StepTask>();
            task->TaskText = name + " step " + std::to_string(i);
            if (!quest->TasksList.empty()) {
                task->PrevTask = quest->TasksList.back();
                task->PrevTask->NextTask = task;
            }
            quest->TasksList.push_back(task);
        }
        list.quests.push_back(quest);
        return quest;
    }
    // The unchecked cast holds because AddQwest fills its quests with StepTask and nothing else.
    // The index is not checked either.
    static StepTask* TaskOf(const Qwest* quest, int index) {
        return static_cast<StepTask*>(quest->TasksList[static_cast<size_t>(index)]);
    }

    // The manager wakes with the quest set; every quest without a parent waits on the map.
    GameEventManager* StartManager(std::vector<Ref<LevelsItem>> levelItems = {}) {
        GameObject* object = GameObject::Create("GameEventManager");
        // Kept inactive while it is set up, so the manager wakes with its quests and level items
        // already in place. Adding the component to an active object would wake it with neither.
        object->SetActive(false);
        manager = object->AddComponent<GameEventManager>();
        manager->LevelsData.Items = std::move(levelItems);
        manager->UseQwests(std::move(list));
        object->SetActive(true);
        return manager;
    }

    std::vector<std::string> LogLines() const {
        // Lines on screen come first, then those still waiting their turn, so a test need not wait
        // for the log to show them. References whose text is gone are skipped.
        std::vector<std::string> out;
        for (const Ref<Text>& line : log->shown())
            if (Text* t = line.get()) out.push_back(t->text());
        for (const Ref<Text>& line : log->queued())
            if (Text* t = line.get()) out.push_back(t->text());
        return out;
    }
    static bool Holds(const std::vector<Qwest*>& quests, const Qwest* quest) {
        return std::find(quests.begin(), quests.end(), quest) != quests.end();
    }

    QwestList list;
    InGameLogManager* log = nullptr;
    QwestTimerManager* timer = nullptr;
    GameEventManager* manager = nullptr;
};

// The path is a, b, back to a, then c. So a starts and ends twice, b once, and c is ended by the
// move to null, which is how a quest is completed.
TEST_F(Quests, TasksMoveOnFallBackJumpAndComplete) {
    Qwest* quest = AddQwest("Walk", 3);
    quest->EndDialog = R"({"DialogName":"Well done","SaveDialog":false,"Replics":[]})";
    StepTask* a = TaskOf(quest, 0);
    StepTask* b = TaskOf(quest, 1);
    StepTask* c = TaskOf(quest, 2);
    StartManager();
    const TraceCapture trace;
    const int money = PlayerInfoManager::Money();

    manager->StartQwest(quest);
    EXPECT_EQ(quest->GetCurrentTask(), a);
    EXPECT_EQ(quest->GetQwestStatus(), "Walk: Walk step 0");
    quest->MoveToTask(b);
    quest->MoveBack(a);
    // Not a's NextTask, so the trace calls this move a jump and not a next.
    quest->MoveToTask(c);
    EXPECT_EQ(a->starts, 2);
    EXPECT_EQ(a->finishes, 2);
    EXPECT_EQ(b->starts, 1);
    EXPECT_EQ(b->finishes, 1);
    EXPECT_EQ(c->CurrentQwest, quest);

    engine::LogCapture lines;
    quest->MoveToTask(nullptr);
    EXPECT_EQ(c->finishes, 1);
    EXPECT_EQ(quest->GetCurrentTask(), c) << "the last task stays current";
    EXPECT_FALSE(Holds(manager->ActiveQwests, quest));
    EXPECT_EQ(QwestProfile::QwestStatus(), (std::map<std::string, bool>{{"Walk", true}}));
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100);
    EXPECT_TRUE(lines.Contains("dialog: Well done"));
    const std::vector<std::string> logged = LogLines();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "'Walk' starting."), 1);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "'Walk' complete!"), 1);

    // StepTask does not name a kind of its own, so the trace shows BaseTask. The index is the
    // task's place in TasksList, not a count of moves.
    const std::vector<std::string> moves = {
        R"(task name="Walk" index=0 kind=BaseTask move=first text="Walk step 0")",
        R"(task name="Walk" index=1 kind=BaseTask move=next text="Walk step 1")",
        R"(task name="Walk" index=0 kind=BaseTask move=back text="Walk step 0")",
        R"(task name="Walk" index=2 kind=BaseTask move=jump text="Walk step 2")",
        R"(completed name="Walk")",
    };
    std::vector<std::string> seen;
    for (const std::string& line : trace.Lines())
        if (line.starts_with("task ") || line.starts_with("completed ")) seen.push_back(line);
    EXPECT_EQ(seen, moves);
}

TEST_F(Quests, FallingBackWithNowhereToGoFailsTheQuest) {
    Qwest* quest = AddQwest("Drive", 2, 60.0f);
    TaskOf(quest, 0)->fallBackOnStart = true;
    StartManager();
    const TraceCapture trace;
    const int money = PlayerInfoManager::Money();
    const int exp = PlayerInfoManager::Experience();

    manager->StartQwest(quest);

    // Shows the order inside StartQwest: the countdown starts before the first task does.
    // Otherwise the check that the failure ended it would pass without proving anything.
    EXPECT_TRUE(TaskOf(quest, 0)->countdownAtFallBack) << "the countdown was running when the task fell back";
    EXPECT_FALSE(timer->countdown) << "the failure ends the countdown";
    EXPECT_EQ(manager->CurrentTimeQwest, nullptr);
    EXPECT_FALSE(Holds(manager->ActiveQwests, quest));
    EXPECT_TRUE(Holds(manager->availableQwests, quest)) << "back on the map";
    EXPECT_TRUE(QwestProfile::QwestStatus().empty()) << "nothing saved";
    EXPECT_EQ(PlayerInfoManager::Money(), money) << "nothing paid";
    EXPECT_EQ(PlayerInfoManager::Experience(), exp);
    EXPECT_TRUE(trace.Has(R"(failed name="Drive")"));
    EXPECT_FALSE(trace.Has("completed "));
    EXPECT_FALSE(trace.Has("reward "));
}

// No manager is started: Init and MoveToTask are called straight on the quest. The untimed quest
// goes first, and the log keeps its lines between rounds, so a line wrongly added by it would make
// the count 2 in the second round.
TEST_F(Quests, ExtraTaskTimeCountsOnlyOnTimeQuests) {
    for (const float timerValue : {0.0f, 60.0f}) {
        SCOPED_TRACE(timerValue);
        Qwest* quest = AddQwest(timerValue > 0.0f ? "Timed" : "Untimed", 2, timerValue);
        TaskOf(quest, 1)->AdditionalTimer = 15.7f;
        quest->Init();
        // Taken after Init, so the quest's own 60 seconds are not counted as added time.
        const float before = timer->currentTimerValue;
        quest->MoveToTask(TaskOf(quest, 1));
        const std::vector<std::string> logged = LogLines();
        const bool added = std::count(logged.begin(), logged.end(), "+15 seconds") == 1;
        EXPECT_EQ(added, timerValue > 0.0f);
        // The message drops the fraction (+15) but the countdown gets the full 15.7.
        EXPECT_FLOAT_EQ(timer->currentTimerValue - before, timerValue > 0.0f ? 15.7f : 0.0f);
        // Ends the countdown so that it does not run on into the next round.
        timer->EndCountdown();
    }
}

// Length alone decides: "{}" has two characters and is skipped, while "{} " has three and reaches
// the dialog code although it holds no more than the other.
TEST_F(Quests, OnlyDialogsLongerThanTwoCharactersPlay) {
    const Qwest quest;
    for (const auto& [text, plays] : {std::pair{"", false}, {"{}", false}, {"{} ", true}}) {
        engine::LogCapture lines;
        quest.StartSelectedDialog(text);
        EXPECT_EQ(lines.Contains("DialogManager"), plays) << '"' << text << '"';
    }
}

TEST_F(Quests, AFailedQuestStartsAgainFromItsFirstTask) {
    Qwest* quest = AddQwest("Again", 2);
    quest->LevelItemsId = {7};
    std::vector<Ref<LevelsItem>> items;
    for (int id : {7, 8}) {
        auto* item = GameObject::Create("Item" + std::to_string(id))->AddComponent<LevelsItem>();
        item->id = id;
        items.emplace_back(item);
    }
    // The items are passed as a copy, so the test keeps its own references to look at afterwards.
    StartManager(items);
    ASSERT_FALSE(items[0]->gameObject()->activeSelf()) << "level items wait switched off";

    manager->StartQwest(quest);
    EXPECT_TRUE(items[0]->gameObject()->activeSelf());
    quest->MoveToTask(TaskOf(quest, 1));
    manager->QwestFailed(quest);
    // Switched off by hand, so that finding it on later can only be the work of the second start.
    items[0]->gameObject()->SetActive(false);

    // Opened after the first start, so the lines counted below belong to the restart alone.
    engine::LogCapture lines;
    manager->StartQwest(quest);
    EXPECT_EQ(quest->GetCurrentTask(), TaskOf(quest, 0));
    EXPECT_EQ(TaskOf(quest, 0)->starts, 2);
    EXPECT_TRUE(items[0]->gameObject()->activeSelf());
    EXPECT_FALSE(items[1]->gameObject()->activeSelf());
    int counted = 0;
    for (const engine::LogLine& line : lines.Lines()) counted += line.text == "1" ? 1 : 0;
    // The quest has one id, so the logged number is "1", and it appears once for item 7 and once
    // for item 8, matching or not.
    EXPECT_EQ(counted, 2) << "the number of ids once per level item looked at";
}

}  // namespace
}  // namespace vc
