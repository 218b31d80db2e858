// The built-in quests: every value of the four quests and their fourteen tasks, the chain
// 13 -> 14 -> 15 -> 1, the dialogs (labels, line counts, actors), the committed quest data being
// exactly their document, and that document reading back as the same set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/quests/new_level.h"
#include "engine/storage/json_reader.h"
#include "engine/storage/text_file.h"
#include "missions/qwest.h"
#include "missions/qwest_json.h"
#include "missions/qwest_list.h"
#include "missions/tasks/drive_to_point_task.h"
#include "missions/tasks/leave_a_car_at_point_task.h"
#include "missions/tasks/reach_point_task.h"
#include "missions/tasks/steal_a_vehicle_task.h"

namespace vc {
namespace {

// A dialog as label, line count and actors in order of first appearance; an empty label: no dialog.
struct ExpectedDialog {
    std::string label;
    int lines = 0;
    std::vector<std::string> actors;
};

// Checks a dialog's JSON text against its expected label, line count and actors. The ASSERT checks
// return from this helper alone, so after a malformed dialog the calling test still goes on to its
// next check.
void ExpectDialog(const std::string& text, const ExpectedDialog& want) {
    // No dialog means an empty string, not an empty JSON object, so nothing is parsed here.
    if (want.label.empty()) {
        EXPECT_EQ(text, "");
        return;
    }
    engine::JsonValue dialog;
    std::string error;
    ASSERT_TRUE(engine::JsonReader::Parse(text, dialog, error)) << error;
    const auto& members = dialog.members();
    // The exact count guards the fixed indexes below, and it also fails on an additional key.
    ASSERT_EQ(members.size(), 4u) << text;
    // Members are compared by position, so the order of the keys is part of what is expected, not
    // just their presence.
    EXPECT_EQ(members[0].key, "DialogName");
    EXPECT_EQ(members[0].value.asString(), want.label);
    EXPECT_EQ(members[1].key, "SaveDialog");
    // isBool comes first, so a member of another type fails the check before it is read as a
    // boolean.
    EXPECT_TRUE(members[1].value.isBool() && !members[1].value.asBool());
    EXPECT_EQ(members[2].key, "Replics");
    EXPECT_EQ(members[3].key, "$type");
    EXPECT_EQ(members[3].value.asString(), "Game.DialogSystem.Dialog");
    const auto& lines = members[2].value.items();
    EXPECT_EQ(static_cast<int>(lines.size()), want.lines) << want.label;
    // Collects each actor once, at its first line. The four-line "Convey" dialog has to end as
    // {"Pedro", "You"}: a repeated speaker adds nothing, and a dialog opened by "You" would fail
    // on order.
    std::vector<std::string> actors;
    for (const engine::JsonValue& line : lines) {
        // Stops at a line of another shape, since both members are indexed next.
        ASSERT_EQ(line.members().size(), 2u);
        EXPECT_EQ(line.members()[0].key, "Actor");
        EXPECT_EQ(line.members()[1].key, "Replica");
        // A replica needs at least three characters; its wording is not compared.
        EXPECT_GT(line.members()[1].value.asString().size(), 2u);
        const std::string& actor = line.members()[0].value.asString();
        if (std::find(actors.begin(), actors.end(), actor) == actors.end()) actors.push_back(actor);
    }
    EXPECT_EQ(actors, want.actors) << want.label;
}

// One row per quest. Rows are matched to the built list by index, so they must stand in the list's
// order.
struct ExpectedQwest {
    const char* name;
    const char* title;
    Vector3 start;
    int markId;
    int experience, money, item;
    size_t tasks;
    // A row that gives {} here has an empty label, which makes ExpectDialog demand an empty
    // string.
    ExpectedDialog startDialog, endDialog;
};

const ExpectedQwest kQwests[] = {
    {"Tasko____",
     "Get to Work",
     {-376.91f, 1.917877f, 217.26f},
     2,
     1100,
     0,
     -192958,
     2,
     {"Start_11", 2, {"Winslow", "You"}},
     {}},
    {"Car business",
     "Moto business",
     {-393.39f, 2.31f, 303.6f},
     6,
     2377,
     0,
     -496484,
     4,
     {"Convey", 4, {"Pedro", "You"}},
     {"blya", 1, {"Pedro"}}},
    {"Steal a car 1",
     "Loot the Moto 2",
     {-393.39f, 2.31f, 303.6f},
     6,
     3637,
     12000,
     0,
     4,
     {"Convey", 3, {"Pedro", "You"}},
     {"iiirrerwe", 2, {"Pedro", "You"}}},
    {"Steal a car 2",
     "Loot Prado",
     {-393.39f, 2.31f, 303.6f},
     6,
     5601,
     0,
     -31098,
     4,
     {"Convey", 2, {"Pedro", "You"}},
     {"ggg", 1, {"You"}}},
};

TEST(NewLevel, QuestsHoldTheirValuesAndFormTheChain) {
    const QwestList list = NewLevel::GetNewLevels();
    // Has to stop the test on a mismatch: the loop indexes kQwests with the list's indexes, and
    // the chain checks below read quests 0 to 3 directly.
    ASSERT_EQ(list.size(), std::size(kQwests));
    for (size_t i = 0; i < list.size(); ++i) {
        const ExpectedQwest& want = kQwests[i];
        const Qwest& q = *list.quests[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(q.Name, want.name);
        EXPECT_EQ(q.QwestTitle, want.title);
        EXPECT_EQ(q.StartPosition, want.start);
        EXPECT_EQ(q.MMMarkId, want.markId);
        EXPECT_EQ(q.Rewards.ExperienceReward, want.experience);
        EXPECT_EQ(q.Rewards.MoneyReward, want.money);
        EXPECT_EQ(q.Rewards.ItemRewardID, want.item);
        // From here to the level items, the values are the same for all four quests and so have no
        // column in the table.
        EXPECT_FALSE(q.Rewards.RewardInGems);
        EXPECT_TRUE(q.Rewards.RelationRewards.empty());
        EXPECT_EQ(q.TasksList.size(), want.tasks);
        // A freshly built quest already points at its first task.
        EXPECT_EQ(q.currentTask, q.TasksList.front());
        EXPECT_TRUE(q.ShowQwestCompletePanel);
        EXPECT_FALSE(q.RepeatableQuest);
        EXPECT_EQ(q.TimerValue, 0.0f);
        EXPECT_EQ(q.AdditionalStartPointRadius, 0.0f);
        EXPECT_EQ(q.LevelIndex, -1);
        EXPECT_TRUE(q.LevelItemsId.empty());
        ExpectDialog(q.StartDialog, want.startDialog);
        ExpectDialog(q.EndDialog, want.endDialog);
    }
    // Plain pointers into the list, usable only while it is alive.
    Qwest* const getToWork = list.quests[0];
    Qwest* const carBusiness = list.quests[1];
    Qwest* const steal1 = list.quests[2];
    Qwest* const steal2 = list.quests[3];
    // Quest 1 has no parent and, until the purchase quest joins, no follow-up; the car trade has no
    // parent yet and its last quest leads back to quest 1.
    EXPECT_EQ(getToWork->ParentQwest, nullptr);
    EXPECT_TRUE(getToWork->QwestTree.empty());
    EXPECT_EQ(carBusiness->ParentQwest, nullptr);
    EXPECT_EQ(carBusiness->QwestTree, std::vector<Qwest*>{steal1});
    EXPECT_EQ(steal1->ParentQwest, carBusiness);
    EXPECT_EQ(steal1->QwestTree, std::vector<Qwest*>{steal2});
    EXPECT_EQ(steal2->ParentQwest, steal1);
    EXPECT_EQ(steal2->QwestTree, std::vector<Qwest*>{getToWork});
    // Every call builds its own objects.
    EXPECT_NE(NewLevel::GetNewLevels().quests[0], getToWork);
}

// Tells ExpectKind which concrete task class a row stands for, and with it which of the row's
// fields are compared.
enum class Kind { Reach, Steal, Drive, Leave };

// One row per task. Fields that a kind does not use are left at {}, 0 or None and are not
// compared, such as the point of a Steal row or the model of a Reach row.
struct TaskSpec {
    // Indexes into the quest list and into that quest's TasksList. The task index also decides
    // which neighbours the links must name.
    size_t quest, task;
    Kind kind;
    const char* text;
    Vector3 point;      // reach, drive, leave
    float radius;       // extra radius (reach), PointRadius (drive, leave)
    VehicleList model;  // steal, drive, leave
    ExpectedDialog dialog, endDialog;
};

// The same point as the start position of the last three quests in kQwests, so their drive and
// leave tasks end where the quest began.
constexpr Vector3 kLot{-393.39f, 2.31f, 303.6f};
constexpr Vector3 kCars{-292.76f, 2.21f, -26.15f};
// Must be defined above kTasks, whose rows copy it while the file's globals are initialised in
// order of definition.
const std::vector<std::string> kNarrator{"--"};

// Two rows for the first quest and four for each of the others: 2 + 4 + 4 + 4 = 14, the number of
// tasks the list must own.
const TaskSpec kTasks[] = {
    {0,
     0,
     Kind::Reach,
     "Go to bro",
     {-305.0f, 2.31f, 77.9f},
     0.0f,
     VehicleList::None,
     {"987435", 1, kNarrator},
     {"Start_11", 5, {"Winslow", "You"}}},
    {0,
     1,
     Kind::Reach,
     "Talk with Winslow",
     {-216.4f, 2.31f, -23.1f},
     0.0f,
     VehicleList::None,
     {},
     {"321454", 1, {"Winslow"}}},
    {1,
     0,
     Kind::Reach,
     "Go find the Car",
     {-292.76f, 2.21f, -1.62f},
     0.0f,
     VehicleList::None,
     {"12", 1, kNarrator},
     {}},
    {1, 1, Kind::Steal, "Get this Car", {}, 0.0f, VehicleList::None, {"12", 1, kNarrator}, {}},
    {1, 2, Kind::Drive, "Drive back to Pedro", kLot, 3.0f, VehicleList::None, {"12415", 1, kNarrator}, {}},
    {1, 3, Kind::Leave, "Leave the Car", kLot, 3.0f, VehicleList::None, {"32q54", 1, kNarrator}, {}},
    {2, 0, Kind::Reach, "Go find the car", kCars, 0.0f, VehicleList::None, {"12", 1, kNarrator}, {}},
    {2, 1, Kind::Steal, "Get this car", {}, 0.0f, VehicleList::Universal, {"12", 1, kNarrator}, {}},
    {2, 2, Kind::Drive, "Drive to point", kLot, 4.0f, VehicleList::Universal, {"12415", 1, kNarrator}, {}},
    {2, 3, Kind::Leave, "Leave car", kLot, 4.0f, VehicleList::Universal, {"32q54", 1, kNarrator}, {}},
    {3, 0, Kind::Reach, "Go find the Jeep", kCars, 5.0f, VehicleList::None, {"12", 1, kNarrator}, {}},
    {3, 1, Kind::Steal, "Choose one Jeep", {}, 0.0f, VehicleList::Jeep, {"12", 1, kNarrator}, {}},
    {3, 2, Kind::Drive, "Drive to point", kLot, 4.0f, VehicleList::Jeep, {"12415", 1, kNarrator}, {}},
    {3, 3, Kind::Leave, "Leave car", kLot, 4.0f, VehicleList::Jeep, {"32q54", 1, kNarrator}, {}},
};

// Casts to a reference, so a task of another class throws std::bad_cast and the test fails there
// instead of reading fields it does not have.
void ExpectKind(const BaseTask& task, const TaskSpec& want) {
    switch (want.kind) {
        case Kind::Reach: {
            const auto& t = dynamic_cast<const ReachPointTask&>(task);
            EXPECT_EQ(t.PointPosition, want.point);
            EXPECT_EQ(t.AdditionalPointRadius, want.radius);
            break;
        }
        case Kind::Steal: {
            const auto& t = dynamic_cast<const StealAVehicleTask&>(task);
            EXPECT_EQ(t.SpecificVehicleName, want.model);
            EXPECT_EQ(t.VehicleType, VehicleType::Car);
            // The mark count and type are the same for each steal task, whatever its model.
            EXPECT_EQ(t.countVisualMarks, 2);
            EXPECT_EQ(t.markVisualType, "Enter");
            break;
        }
        case Kind::Drive: {
            const auto& t = dynamic_cast<const DriveToPointTask&>(task);
            EXPECT_EQ(t.PointPosition, want.point);
            EXPECT_EQ(t.PointRadius, want.radius);
            EXPECT_EQ(t.SpecificVehicleName, want.model);
            EXPECT_EQ(t.VehicleType, VehicleType::Car);
            break;
        }
        case Kind::Leave: {
            const auto& t = dynamic_cast<const LeaveACarAtPointTask&>(task);
            EXPECT_EQ(t.PointPosition, want.point);
            EXPECT_EQ(t.PointRadius, want.radius);
            // Fixed at 10 for each leave task, while PointRadius is 3 or 4 depending on the row.
            EXPECT_EQ(t.Range, 10.0f);
            EXPECT_EQ(t.SpecificVehicleName, want.model);
            EXPECT_EQ(t.VehicleType, VehicleType::Car);
            EXPECT_EQ(t.AtPointDialog, "");
            break;
        }
    }
}

TEST(NewLevel, TasksHoldTheirValuesAndLinkInOrder) {
    const QwestList list = NewLevel::GetNewLevels();
    // Together with the loop this rules out a task that no row describes.
    EXPECT_EQ(list.OwnedTasks().size(), std::size(kTasks));
    for (const TaskSpec& want : kTasks) {
        SCOPED_TRACE(want.text);
        // at() throws on a row whose index is out of range, where plain indexing would read past
        // the end.
        const Qwest& quest = *list.quests.at(want.quest);
        const BaseTask& task = *quest.TasksList.at(want.task);
        EXPECT_EQ(task.TaskText, want.text);
        EXPECT_EQ(task.AdditionalTimer, 0.0f);
        EXPECT_TRUE(task.LevelItemsId.empty());
        // The built set is only data: no task is bound to a running quest yet.
        EXPECT_EQ(task.CurrentQwest, nullptr);
        ExpectKind(task, want);
        ExpectDialog(task.DialogData, want.dialog);
        ExpectDialog(task.EndDialogData, want.endDialog);
        // The links must follow TasksList and end in null on both sides. In a four-task quest,
        // task 0 has no PrevTask, task 2 sits between 1 and 3, and task 3 has no NextTask.
        const size_t last = quest.TasksList.size() - 1;
        EXPECT_EQ(task.PrevTask, want.task == 0 ? nullptr : quest.TasksList[want.task - 1]);
        EXPECT_EQ(task.NextTask, want.task == last ? nullptr : quest.TasksList[want.task + 1]);
    }
}

TEST(NewLevel, CommittedQuestDataIsTheSetsDocument) {
    std::string committed;
    ASSERT_TRUE(engine::TextFile::ReadAll(NewLevel::BundledDataPath(), committed));
    // Compares the whole text, so a difference in formatting or key order fails just as a changed
    // value does.
    EXPECT_EQ(committed, QwestJson::Write(NewLevel::GetNewLevels()))
        << "content/data/QwestData.json is out of date: run vantage_quests";
}

TEST(NewLevel, DocumentReadsBackAsTheSameSet) {
    // The list written here is gone after this statement, so what is read back can rest only on
    // the text.
    const std::string text = QwestJson::Write(NewLevel::GetNewLevels());
    QwestList read;
    std::string error;
    ASSERT_TRUE(QwestJson::Read(text, read, error)) << error;
    // Writing the result again compares all that the document holds at once; the checks below
    // cover the links as pointers.
    EXPECT_EQ(QwestJson::Write(read), text);
    ASSERT_EQ(read.size(), 4u);
    // The chain is a loop: the last quest's follow-up must be the list's own first quest, not a
    // second copy of it.
    EXPECT_EQ(read.quests[3]->QwestTree.at(0), read.quests[0]);
    EXPECT_EQ(read.quests[2]->ParentQwest, read.quests[1]);
    // Quests are reached through several links, yet each must be owned once.
    EXPECT_EQ(read.OwnedQwests().size(), 4u);
    EXPECT_EQ(read.OwnedTasks().size(), std::size(kTasks));
}

}  // namespace
}  // namespace vc
