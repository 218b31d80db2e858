// The "quest" trace lines: their format, JSON-escaped texts, and the placed/saved/reward lines the
// quest engine prints as a quest goes by; nothing while the channel is off.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/trace.h"
#include "framework/save/base_profile.h"
#include "missions/game_event_manager.h"
#include "missions/quest_trace.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/tasks/base_task.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Captures what the quest channel prints and compares it with expected text. The fixture points
// the trace output at a temporary file before enabling the channel, and Printed reads that file
// back. Two tests call QuestTrace directly to pin down escaping and exact formats; the last drives
// a GameEventManager and checks which lines appear and in what order.
constexpr engine::TraceChannel kQuest = engine::TraceChannelNamed("quest");

// Collects the trace output of the test in a temporary file.
class QuestTraceLines : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        out_ = std::tmpfile();
        engine::Trace::SetOutput(out_);
        engine::Trace::Enable(kQuest);
    }
    void TearDown() override {
        // Tracing is switched off and detached before the file is closed, so nothing printed
        // during the world's own teardown can reach a closed stream.
        engine::Trace::DisableAll();
        engine::Trace::SetOutput(nullptr);
        std::fclose(out_);
        HeadlessWorld::TearDown();
    }
    std::string Printed() {
        // A stream that was just written must be flushed or repositioned before it is read; the
        // rewind also makes the result start from the first line printed.
        std::fflush(out_);
        std::rewind(out_);
        std::string text;
        // Holds up to 255 characters and a terminator per read; longer lines arrive in several
        // chunks and are joined.
        std::array<char, 256> chunk{};
        while (std::fgets(chunk.data(), chunk.size(), out_) != nullptr) text += chunk.data();
        return text;
    }

private:
    std::FILE* out_ = nullptr;
};

TEST_F(QuestTraceLines, TextsAreEscapedAndNeverCutInsideAnEscape) {
    struct Case {
        const char* text;
        // Bytes offered to Escape, terminator included; it must not exceed the 64 of the output
        // buffer below.
        std::size_t room;
        const char* escaped;
    };
    // In the fourth case ab, a two-byte escaped quote and the terminator need 5 bytes but have 4,
    // so the quote is dropped whole and the length is 2. With a room of 1 there is space for the
    // terminator alone.
    const Case cases[] = {
        {"Go to bro", 64, "Go to bro"},
        {"say \"hi\"\\now", 64, "say \\\"hi\\\"\\\\now"},
        {"a\nb\tc\x01", 64, "a\\nb\\tc\\u0001"},
        {"ab\"", 4, "ab"},  // the escape would not fit with the terminator
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        std::array<char, 64> out{};
        const std::size_t length = QuestTrace::Escape(std::span<char>(out.data(), c.room), c.text);
        EXPECT_STREQ(out.data(), c.escaped) << c.text;
        EXPECT_EQ(length, std::string(c.escaped).size());
    }
}

TEST_F(QuestTraceLines, EachLineHasItsFormat) {
    QwestList list;
    Qwest* quest = list.AddQwest();
    quest->Name = "Walk \"1\"";
    quest->StartPosition = Vector3(-376.91f, 1.92f, 217.26f);
    quest->TimerValue = 90.0f;
    auto* task = list.AddTask<BaseTask>();
    task->TaskText = "Go to bro";
    // The traced task comes second in the list, so its line must show index=1, which a constant
    // zero would not match.
    quest->TasksList = {list.AddTask<BaseTask>(), task};
    QuestTrace::Placed(*quest);
    QuestTrace::Started(*quest);
    QuestTrace::Task(*quest, *task, "next");
    QuestTrace::Completed(*quest);
    QuestTrace::Failed(*quest);
    QuestTrace::Saved(*quest, 2);
    QuestTrace::Reward(*quest, PaidReward{10, 0, 1100, 7});
    // The second Placed call runs with the channel off. Since the whole output is compared, an
    // extra line from it would fail the test.
    engine::Trace::Enable(kQuest, false);
    QuestTrace::Placed(*quest);
    EXPECT_EQ(
        Printed(),
        "trace quest t=0.00 placed name=\"Walk \\\"1\\\"\" at=(-376.91,1.92,217.26)\n"
        "trace quest t=0.00 started name=\"Walk \\\"1\\\"\" timer=90.0\n"
        "trace quest t=0.00 task name=\"Walk \\\"1\\\"\" index=1 kind=BaseTask move=next text=\"Go to bro\"\n"
        "trace quest t=0.00 completed name=\"Walk \\\"1\\\"\"\n"
        "trace quest t=0.00 failed name=\"Walk \\\"1\\\"\"\n"
        "trace quest t=0.00 saved name=\"Walk \\\"1\\\"\" done=2\n"
        "trace quest t=0.00 reward name=\"Walk \\\"1\\\"\" money=10 gems=0 exp=1100 item=7\n");
}

TEST_F(QuestTraceLines, TheEngineTracesPlacingStartingSavingAndPaying) {
    BaseProfile::SetSkipTraining(true);
    QwestList list;
    Qwest* quest = list.AddQwest();
    quest->Name = "Walk";
    quest->MMMarkId = -1;
    quest->Rewards.ExperienceReward = 0;
    quest->TasksList.push_back(list.AddTask<BaseTask>());
    list.quests.push_back(quest);
    GameObject* root = GameObject::Create("Quests");
    // The object stays inactive while the manager is added and given its quests, so activation
    // finds the list already in place.
    root->SetActive(false);
    auto* manager = root->AddComponent<GameEventManager>();
    // The quest pointer is used again after this move, so moving a list must leave its quests at
    // their addresses.
    manager->UseQwests(std::move(list));
    root->SetActive(true);
    manager->StartQwest(quest);
    manager->QwestResolved(quest, quest->Rewards);
    const std::string printed = Printed();
    for (const char* line :
         {"placed name=\"Walk\" at=(0.00,0.00,0.00)\n", "started name=\"Walk\" timer=0.0\n",
          "saved name=\"Walk\" done=1\n", "reward name=\"Walk\" money=0 gems=0 exp=0 item=0\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << " in\n" << printed;
    // Finding the lines does not prove their order, so their positions are compared: started, then
    // saved, then reward.
    EXPECT_LT(printed.find("started"), printed.find("saved"));
    EXPECT_LT(printed.find("saved"), printed.find("reward"));
}

}  // namespace
}  // namespace vc
