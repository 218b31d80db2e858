// The quest document: the exact text the writer makes (member order, "$id"/"$ref" numbering, tags,
// nulls), links read back as the list's own shared objects, each task kind's members, floats that read
// back bit for bit, a 10000-task chain, and bad input rejected whole with the quest and member named.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "missions/qwest.h"
#include "missions/qwest_json.h"
#include "missions/qwest_list.h"
#include "missions/tasks/base_task.h"
#include "missions/tasks/drive_to_point_task.h"
#include "missions/tasks/leave_a_car_at_point_task.h"
#include "missions/tasks/reach_point_task.h"
#include "missions/tasks/steal_a_vehicle_task.h"
#include "missions/tasks/teleport_player_to_position_task.h"

namespace vc {
namespace {

// Wraps the quest text, pasted in as it stands, as a whole list document. Several quests must come
// already joined by commas, and an empty string gives an empty "$content". The list tag comes from
// the same constant the library exposes, so it is the "list of another type" case further down
// that spells the tag out: its search text has to be found here.
std::string Doc(const std::string& quests) {
    return "{\"$content\":[" + quests + "],\"$type\":\"" + std::string(QwestJson::kListType) + "\"}";
}

// Builds the "$type" value of a task from the library's own prefix constant. SmallListExactText
// writes the full names as literals instead, so a changed prefix shows up there even though the
// texts built here would follow it.
std::string Tagged(std::string_view kind) {
    return std::string(QwestJson::kTypePrefix) + std::string(kind);
}

// Two quests, the second a follow-up of the first; the first quest's tasks link both ways.
QwestList SmallList() {
    // The list owns what AddQwest and AddTask hand out, and `quests` is filled separately with
    // plain pointers to those objects. A quest added but left out of `quests` would be owned
    // without being an entry of the list.
    QwestList list;
    Qwest* a = list.AddQwest();
    a->Name = "A";
    a->QwestTitle = "T";
    a->Rewards.ExperienceReward = 5;
    a->Rewards.MoneyReward = 7;
    a->Rewards.RewardInGems = true;
    a->Rewards.ItemRewardID = -3;
    a->Rewards.RelationRewards = {{Faction::Police, -0.5f}};
    a->ShowQwestCompletePanel = true;
    a->TimerValue = 30.0f;
    a->MMMarkId = -1;
    auto* reach = list.AddTask<ReachPointTask>();
    reach->TaskText = "go";
    reach->PointPosition = {1.0f, 2.5f, -3.0f};
    reach->AdditionalPointRadius = 0.25f;
    // A dialog is kept as a string that happens to hold JSON, so the writer has to escape its
    // quotes rather than nest it as an object.
    reach->DialogData = R"({"DialogName":"d"})";
    auto* jump = list.AddTask<TeleportPlayerToPositionTask>();
    jump->TaskText = "jump";
    jump->targetPosition = {0.0f, 1.0f, 0.0f};
    jump->targetRotarion = {0.0f, 0.7071068f, 0.0f, 0.7071068f};
    // These two links make a cycle, reach to jump and back to reach. Writing it in full would
    // never end, which is why the second mention of an object has to become a "$ref".
    reach->NextTask = jump;
    jump->PrevTask = reach;
    a->TasksList = {reach, jump};
    a->StartPosition = {1.0f, 2.0f, 3.0f};
    a->LevelItemsId = {4, 5};
    a->LevelIndex = 2;
    Qwest* b = list.AddQwest();
    b->Name = "B";
    auto* wait = list.AddTask<BaseTask>();
    wait->TaskText = "wait";
    wait->AdditionalTimer = 1.5f;
    b->TasksList = {wait};
    b->ParentQwest = a;
    // The follow-up is named three ways: by its parent's tree here, as an entry of `quests` below,
    // and as the holder of a link back to its parent. That gives the document quest references in
    // both directions, not just task ones.
    a->QwestTree = {b};
    list.quests = {a, b};
    return list;
}

// The expected text is put together from the inside out, because an object is written in full
// where it is first met. Numbers follow that same order: quest A is 1, reach is 2, jump (met
// inside reach's NextTask) is 3 and quest B (met inside A's QwestTree) is 4.
TEST(QwestJsonWrite, SmallListExactText) {
    const std::string common = R"("Target":null,"CurrentQwest":null,"LevelItemsId":null,)";
    // "$id" and "$type" close an object, after its members. So this task's "$ref" to "2" stands in
    // the text before the "$id":"2" it points at, and a reader has to cope with a reference whose
    // number it has not yet come to.
    const std::string jump =
        R"({"TaskText":"jump","NextTask":null,"PrevTask":{"$ref":"2"},"AdditionalTimer":0.0,"DialogData":"",)"
        R"("EndDialogData":"",)" +
        common +
        R"("targetPosition":{"x":0.0,"y":1.0,"z":0.0},"targetRotarion":{"x":0.0,"y":0.7071068,"z":0.0,)"
        R"("w":0.7071068},"$id":"3","$type":"Game.GlobalComponent.Qwest.TeleportPlayerToPositionTask"})";
    const std::string reach =
        R"({"TaskText":"go","NextTask":)" + jump +
        R"(,"PrevTask":null,"AdditionalTimer":0.0,"DialogData":"{\"DialogName\":\"d\"}","EndDialogData":"",)" +
        common +
        R"("PointPosition":{"x":1.0,"y":2.5,"z":-3.0},"AdditionalPointRadius":0.25,"$id":"2",)"
        R"("$type":"Game.GlobalComponent.Qwest.ReachPointTask"})";
    // Holds the default values as written. Floats keep a decimal point (0.0) where whole numbers
    // do not (0), an empty LevelItemsId or RelationRewards is null, yet an empty QwestTree is [].
    // The plain wait task carries neither "$id" nor "$type", unlike the tasks of a derived kind.
    const std::string b =
        R"({"Name":"B","QwestTitle":"","Rewards":{"ExperienceReward":0,"MoneyReward":0,"RewardInGems":false,)"
        R"("ItemRewardID":0,"RelationRewards":null},"ShowQwestCompletePanel":false,"TimerValue":0.0,)"
        R"("RepeatableQuest":false,"MMMarkId":0,"MarkForMiniMap":null,"TasksList":[{"TaskText":"wait",)"
        R"("NextTask":null,"PrevTask":null,"AdditionalTimer":1.5,"DialogData":"","EndDialogData":"",)"
        R"("Target":null,"CurrentQwest":null,"LevelItemsId":null}],"ParentQwest":{"$ref":"1"},"QwestTree":[],)"
        R"("StartPosition":{"x":0.0,"y":0.0,"z":0.0},"AdditionalStartPointRadius":0.0,"StartDialog":"",)"
        R"("EndDialog":"","LevelItemsId":null,"LevelIndex":-1,"$id":"4"})";
    // Jump was already written inside reach, so its own place in TasksList is just a "$ref" to
    // "3".
    const std::string a =
        R"({"Name":"A","QwestTitle":"T","Rewards":{"ExperienceReward":5,"MoneyReward":7,"RewardInGems":true,)"
        R"("ItemRewardID":-3,"RelationRewards":[{"Faction":"Police","ChangeRelationValue":-0.5}]},)"
        R"("ShowQwestCompletePanel":true,"TimerValue":30.0,"RepeatableQuest":false,"MMMarkId":-1,)"
        R"("MarkForMiniMap":null,"TasksList":[)" +
        reach + R"(,{"$ref":"3"}],"ParentQwest":null,"QwestTree":[)" + b +
        R"(],"StartPosition":{"x":1.0,"y":2.0,"z":3.0},"AdditionalStartPointRadius":0.0,"StartDialog":"",)"
        R"("EndDialog":"","LevelItemsId":[4,5],"LevelIndex":2,"$id":"1"})";
    // Quest B has been written under A's QwestTree by the time the list reaches its second entry,
    // so that entry is a reference too.
    EXPECT_EQ(QwestJson::Write(SmallList()), Doc(a + R"(,{"$ref":"4"})"));
}

TEST(QwestJsonRead, LinksAreTheListsOwnSharedObjects) {
    QwestList list;
    std::string error;
    ASSERT_TRUE(QwestJson::Read(QwestJson::Write(SmallList()), list, error)) << error;
    // Fatal, because the next two lines index the list and a short one would be read out of
    // bounds.
    ASSERT_EQ(list.size(), 2u);
    Qwest* a = list.quests[0];
    Qwest* b = list.quests[1];
    ASSERT_EQ(a->TasksList.size(), 2u);
    EXPECT_EQ(a->TasksList[0]->NextTask, a->TasksList[1]);
    EXPECT_EQ(a->TasksList[1]->PrevTask, a->TasksList[0]);
    // SmallList leaves currentTask unset and the text has no such member: the reader itself points
    // a quest at its first task.
    EXPECT_EQ(a->currentTask, a->TasksList[0]);
    ASSERT_EQ(a->QwestTree.size(), 1u);
    EXPECT_EQ(a->QwestTree[0], b);
    EXPECT_EQ(b->ParentQwest, a);
    // One object per quest and task, however often the text names it.
    EXPECT_EQ(list.OwnedQwests().size(), 2u);
    // The three are reach, jump and wait. Jump is named twice in the text, as reach's NextTask and
    // as an entry of TasksList, and a reader that made a new task per mention would own more.
    EXPECT_EQ(list.OwnedTasks().size(), 3u);
    EXPECT_EQ(a->Rewards.RelationRewards.size(), 1u);
    EXPECT_EQ(a->LevelItemsId, (std::vector<int>{4, 5}));
}

// Here "$type" opens the task and "Name" closes the quest, the reverse of the writer's order. The
// unknown members are an array holding an object and a null, so skipping one means stepping over a
// whole nested value.
TEST(QwestJsonRead, MembersInAnyOrderUnknownOnesIgnoredMissingOnesKeepDefaults) {
    const std::string text =
        Doc(R"({"Extra":[1,{"x":2}],"TasksList":[{"$type":"Game.GlobalComponent.Qwest.DriveToPointTask",)"
            R"("VehicleType":"Motorbike","Unknown":null},{"$type":"Game.GlobalComponent.Qwest.BaseTask"}],)"
            R"("LevelIndex":3,"Name":"Q"})");
    QwestList list;
    std::string error;
    ASSERT_TRUE(QwestJson::Read(text, list, error)) << error;
    const Qwest& quest = *list.quests.at(0);
    EXPECT_EQ(quest.Name, "Q");
    EXPECT_EQ(quest.LevelIndex, 3);
    // Compared with a freshly built quest rather than a number, so the check still holds when the
    // default is changed.
    EXPECT_EQ(quest.MMMarkId, Qwest().MMMarkId);
    const auto* drive = dynamic_cast<const DriveToPointTask*>(quest.TasksList.at(0));
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->VehicleType, VehicleType::Motorbike);
    EXPECT_EQ(drive->PointRadius, DriveToPointTask().PointRadius);
    // A plain task read with its type named anyway.
    EXPECT_EQ(quest.TasksList.at(1)->KindName(), "BaseTask");
}

// Each kind's own members, read from a one-task quest.
struct KindCase {
    const char* kind;
    // A run of members without braces or outer commas; the test puts it between the common members
    // and "$type".
    const char* members;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They cast by
    // reference: a task of the wrong kind throws std::bad_cast and fails the test instead of being
    // read as something it is not.
    void (*check)(const BaseTask& task);
};

// Whole numbers such as 1 or 6 stand where the members are floats, so the reader must take a
// number without a decimal point. The other values (9.5, 12) are exact in binary, which is why the
// checks can use plain equality. A new task kind needs a row of its own here to be covered.
const KindCase kKindCases[] = {
    {"ReachPointTask", R"("PointPosition":{"x":1,"y":2,"z":3},"AdditionalPointRadius":5)",
     [](const BaseTask& t) {
         const auto& k = dynamic_cast<const ReachPointTask&>(t);
         EXPECT_EQ(k.PointPosition, Vector3(1, 2, 3));
         EXPECT_EQ(k.AdditionalPointRadius, 5.0f);
     }},
    {"DriveToPointTask",
     R"("PointPosition":{"x":-1,"y":0,"z":9.5},"SpecificVehicleName":"Jeep","PointRadius":6,"VehicleType":"Car")",
     [](const BaseTask& t) {
         const auto& k = dynamic_cast<const DriveToPointTask&>(t);
         EXPECT_EQ(k.PointPosition, Vector3(-1, 0, 9.5f));
         EXPECT_EQ(k.SpecificVehicleName, VehicleList::Jeep);
         EXPECT_EQ(k.PointRadius, 6.0f);
         EXPECT_EQ(k.VehicleType, VehicleType::Car);
     }},
    {"LeaveACarAtPointTask",
     R"("PointPosition":{"x":4,"y":5,"z":6},"SpecificVehicleName":"Universal","VehicleType":"Motorbike",)"
     R"("Range":12,"PointRadius":3,"AtPointDialog":"at")",
     [](const BaseTask& t) {
         const auto& k = dynamic_cast<const LeaveACarAtPointTask&>(t);
         EXPECT_EQ(k.PointPosition, Vector3(4, 5, 6));
         EXPECT_EQ(k.SpecificVehicleName, VehicleList::Universal);
         EXPECT_EQ(k.VehicleType, VehicleType::Motorbike);
         EXPECT_EQ(k.Range, 12.0f);
         EXPECT_EQ(k.PointRadius, 3.0f);
         EXPECT_EQ(k.AtPointDialog, "at");
     }},
    {"StealAVehicleTask",
     R"("SpecificVehicleName":"Police","VehicleType":"Copter","countVisualMarks":2,"markVisualType":"Enter")",
     [](const BaseTask& t) {
         const auto& k = dynamic_cast<const StealAVehicleTask&>(t);
         EXPECT_EQ(k.SpecificVehicleName, VehicleList::Police);
         EXPECT_EQ(k.VehicleType, VehicleType::Copter);
         EXPECT_EQ(k.countVisualMarks, 2);
         EXPECT_EQ(k.markVisualType, "Enter");
     }},
    {"TeleportPlayerToPositionTask",
     R"("targetPosition":{"x":7,"y":8,"z":9},"targetRotarion":{"x":0,"y":1,"z":0,"w":0})",
     [](const BaseTask& t) {
         const auto& k = dynamic_cast<const TeleportPlayerToPositionTask&>(t);
         EXPECT_EQ(k.targetPosition, Vector3(7, 8, 9));
         EXPECT_EQ(k.targetRotarion, Quaternion(0, 1, 0, 0));
     }},
};

TEST(QwestJsonRead, EachKindReadsItsMembers) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.kind);
        const std::string task = R"({"TaskText":"t","AdditionalTimer":45,"LevelItemsId":[7],)" +
                                 std::string(c.members) + R"(,"$type":")" + Tagged(c.kind) + "\"}";
        QwestList list;
        std::string error;
        // A failure here leaves the whole test, not just this round of the loop, so kinds later in
        // the table are then not tried; the trace names the one that stopped it.
        ASSERT_TRUE(QwestJson::Read(Doc(R"({"Name":"Q","TasksList":[)" + task + "]}"), list, error)) << error;
        const BaseTask& read = *list.quests.at(0)->TasksList.at(0);
        EXPECT_EQ(read.KindName(), c.kind);
        EXPECT_EQ(read.TaskText, "t");
        EXPECT_EQ(read.AdditionalTimer, 45.0f);
        EXPECT_EQ(read.LevelItemsId, std::vector<int>{7});
        c.check(read);
        // And the kind writes back what it read.
        QwestList again;
        ASSERT_TRUE(QwestJson::Read(QwestJson::Write(list), again, error)) << error;
        EXPECT_EQ(QwestJson::Write(again), QwestJson::Write(list));
    }
}

// Comparing the bits catches what == on floats lets through: -0.0f equals 0.0f, but their bits are
// 0x80000000 and 0. The copy through memcpy avoids reading a float through an integer pointer,
// which the language does not allow.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(QwestJsonWrite, FloatsReadBackBitForBit) {
    // The hard spots for printing and parsing: fractions with no exact binary form, the neighbour
    // of 1 (which needs eight digits, 1.0000001), both ends of the range, where rounding the text
    // up could overflow, the smallest normal number, and two subnormals. The literal 16777217 is
    // 2^24 + 1, which a float cannot hold, so the value tested is 16777216.
    const float values[] = {0.1f,
                            1.917877f,
                            -292.76f,
                            16777217.0f,
                            123456.789f,
                            std::nextafter(1.0f, 2.0f),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f,
                            3.0e-39f};
    for (float value : values) {
        SCOPED_TRACE(value);
        QwestList list = SmallList();
        list.quests[0]->TimerValue = value;
        QwestList read;
        std::string error;
        ASSERT_TRUE(QwestJson::Read(QwestJson::Write(list), read, error)) << error;
        EXPECT_EQ(Bits(read.quests[0]->TimerValue), Bits(value));
    }
}

// The first task's NextTask is written in full inside it, that one's inside it again, and so on,
// which nests the text about 10000 objects deep. Code that spends much stack per level, in writing
// or in reading, would fail here while passing on short quests.
TEST(QwestJsonRead, TenThousandTaskChainReadsAndWritesBack) {
    constexpr size_t kCount = 10000;
    QwestList list;
    Qwest* quest = list.AddQwest();
    quest->Name = "Long";
    for (size_t i = 0; i < kCount; ++i) {
        BaseTask* task = list.AddTask<ReachPointTask>();
        // The links are made before the push, while back() is still the previous task. After it,
        // back() would be the new task and the chain would link to itself.
        if (!quest->TasksList.empty()) {
            quest->TasksList.back()->NextTask = task;
            task->PrevTask = quest->TasksList.back();
        }
        quest->TasksList.push_back(task);
    }
    list.quests = {quest};
    const std::string text = QwestJson::Write(list);
    QwestList read;
    std::string error;
    ASSERT_TRUE(QwestJson::Read(text, read, error)) << error;
    size_t length = 0;
    for (const BaseTask* task = read.quests.at(0)->TasksList.at(0); task != nullptr; task = task->NextTask)
        ++length;
    EXPECT_EQ(length, kCount);
    // Most tasks are named by a neighbour's NextTask, another's PrevTask and the TasksList, yet
    // each must end up as one object.
    EXPECT_EQ(read.OwnedTasks().size(), kCount);
    EXPECT_EQ(QwestJson::Write(read), text);
}

// A valid document that each bad case breaks in one place.
const std::string& GoodDoc() {
    static const std::string text = Doc(
        R"({"Name":"Q","TimerValue":0,"MMMarkId":2,"Rewards":{"RelationRewards":[{"Faction":"Police",)"
        R"("ChangeRelationValue":1}]},"TasksList":[{"TaskText":"a","NextTask":{"TaskText":"b","PrevTask":)"
        R"({"$ref":"2"},"VehicleType":"Car","PointPosition":{"x":1,"y":2,"z":3},"AdditionalTimer":1,"$id":"3",)"
        R"("$type":"Game.GlobalComponent.Qwest.DriveToPointTask"},"$id":"2",)"
        R"("$type":"Game.GlobalComponent.Qwest.ReachPointTask"},{"$ref":"3"}],"QwestTree":[],"$id":"1"})");
    return text;
}

struct BadCase {
    const char* name;
    const char* from;  // replaced in GoodDoc() ("" = the whole text)
    const char* to;
    std::vector<std::string> expected;  // fragments of the error
};

TEST(QwestJsonRead, BadInputIsRejectedWholeNamingQuestAndMember) {
    // Some changes keep the JSON well formed on purpose. The taskless cases rename the old array
    // to "Old", an unknown member, so the tasks vanish without breaking a bracket. "Point without
    // z" turns z into w and leaves x and y. 4294967296 is 2^32, which would wrap to 0 in 32 bits,
    // and 1e39 fits a double but lies above the float limit of about 3.4e38. The tagged quest is
    // reported under its own name "R", not its parent's.
    const BadCase cases[] = {
        {"not JSON", "", "{\"$content\":[", {"not JSON"}},
        {"not a list", "", R"({"quests":[]})", {"not a quest list"}},
        {"list of another type",
         "System.Collections.Generic.List`1[[Game.GlobalComponent.Qwest.Qwest]]",
         "System.String",
         {"not a quest list"}},
        {"entry not an object", "", "[5]", {"the quest list", "$content[0]", "expected a quest object"}},
        {"unknown $type",
         "Qwest.DriveToPointTask",
         "Qwest.FlyToMoonTask",
         {"quest \"Q\"", "\"TasksList[0].NextTask.$type\"", "unknown \"$type\"", "FlyToMoonTask"}},
        {"dangling $ref",
         R"({"$ref":"3"}])",
         R"({"$ref":"9"}])",
         {"quest \"Q\"", "\"TasksList[1]\"", "\"9\""}},
        {"string for a number",
         R"("TimerValue":0)",
         R"("TimerValue":"ten")",
         {"quest \"Q\"", "\"TimerValue\"", "expected a number"}},
        {"string for a task's number",
         R"("AdditionalTimer":1)",
         R"("AdditionalTimer":"1")",
         {"quest \"Q\"", "\"TasksList[0].NextTask.AdditionalTimer\"", "expected a number"}},
        {"fraction for a whole number",
         R"("MMMarkId":2)",
         R"("MMMarkId":2.5)",
         {"\"MMMarkId\"", "whole number"}},
        {"whole number out of range", R"("MMMarkId":2)", R"("MMMarkId":4294967296)", {"\"MMMarkId\""}},
        {"float out of range", R"("TimerValue":0)", R"("TimerValue":1e39)", {"\"TimerValue\"", "float"}},
        {"point without z", R"("z":3)", R"("w":3)", {"\"TasksList[0].NextTask.PointPosition\"", "point"}},
        {"task where a quest goes",
         R"("QwestTree":[])",
         R"("QwestTree":[{"$ref":"2"}])",
         {"quest \"Q\"", "\"QwestTree[0]\"", "a task where a quest goes"}},
        {"quest where a task goes",
         R"("PrevTask":{"$ref":"2"})",
         R"("PrevTask":{"$ref":"1"})",
         {"\"TasksList[0].NextTask.PrevTask\"", "a quest where a task goes"}},
        {"tagged quest",
         R"("QwestTree":[])",
         R"("QwestTree":[{"Name":"R","$type":"Game.Other"}])",
         {"quest \"R\"", "\"$type\"", "unknown \"$type\""}},
        {"number for a task", R"({"$ref":"3"}])", R"(7])", {"\"TasksList[1]\"", "expected a task"}},
        {"unknown enum name",
         R"("VehicleType":"Car")",
         R"("VehicleType":"Boatish")",
         {"\"TasksList[0].NextTask.VehicleType\"", "unknown VehicleType name \"Boatish\""}},
        {"unknown faction",
         R"("Faction":"Police")",
         R"("Faction":"Pirates")",
         {"quest \"Q\"", "\"Rewards.RelationRewards[0].Faction\"", "Faction"}},
        {"taskless quest",
         R"("TasksList":[)",
         R"("TasksList":[],"Old":[)",
         {"quest \"Q\"", "\"TasksList\"", "task"}},
        {"tasks null", R"("TasksList":[)", R"("TasksList":null,"Old":[)", {"quest \"Q\"", "\"TasksList\""}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = GoodDoc();
        // The empty case needs its own branch: find("") returns 0, and the replacement would then
        // be put in front of the good text instead of taking its place.
        if (std::string_view(c.from).empty()) {
            text = c.to;
        } else {
            const size_t at = text.find(c.from);
            // Stops the test when GoodDoc has been edited and the text to replace is no longer in
            // it. Only the first match is replaced, so `from` must be long enough for its first
            // match to be the intended place.
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::strlen(c.from), c.to);
        }
        // The target starts filled, so the checks below can tell a rejected read that leaves the
        // list alone from one that empties it or swaps in part of the new quests.
        QwestList out = SmallList();
        Qwest* const before = out.quests[0];
        std::string error;
        EXPECT_FALSE(QwestJson::Read(text, out, error));
        for (const std::string& fragment : c.expected)
            EXPECT_NE(error.find(fragment), std::string::npos) << error;
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out.quests[0], before);
        EXPECT_EQ(out.quests[0]->Name, "A");
    }
    // The unbroken document reads.
    QwestList list;
    std::string error;
    // Without this the rejections above could come from a fault in the base text rather than from
    // the one change made to it.
    EXPECT_TRUE(QwestJson::Read(GoodDoc(), list, error)) << error;
}

}  // namespace
}  // namespace vc
