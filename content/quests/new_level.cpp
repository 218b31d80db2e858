/*
 * Makes a set of four quests in code and wires them into a chain. GetNewLevels passes one
 * QwestList through a function per quest; each fills its quest through MakeQwest, makes the steps
 * with Reach, Steal, Drive and Leave, and orders them with SetTasks. Quests and tasks are asked of
 * that list and refer to each other by raw pointer, so they belong with the list they came from.
 * The links between quests are set last, once both ends of each link exist. Dialogs pass through
 * Say and are stored as JSON strings.
 */
#include "content/quests/new_level.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "content/quests/quest_dialogs.h"
#include "framework/controls/vehicle_type.h"
#include "missions/qwest.h"
#include "missions/tasks/drive_to_point_task.h"
#include "missions/tasks/leave_a_car_at_point_task.h"
#include "missions/tasks/reach_point_task.h"
#include "missions/tasks/steal_a_vehicle_task.h"
#include "vehicles/vehicle_types.h"

namespace vc {
namespace {

// Speaker names, written as the "Actor" of each dialog line; kNarrator marks lines that no
// character speaks.
constexpr std::string_view kWinslow = "Winslow";
constexpr std::string_view kYou = "You";
constexpr std::string_view kNarrator = "--";
constexpr std::string_view kPedro = "Pedro";

// Where the car trade is run from, and where its cars are handed over.
constexpr Vector3 kPedrosLot{-393.39f, 2.31f, 303.6f};
// Used by the two later thefts. CarBusiness spells out its own search point, 24.53 away from this
// one along z.
constexpr Vector3 kBackStreetCars{-292.76f, 2.21f, -26.15f};

// The braced lines live only until the end of the calling expression, which is enough because the
// result is a string of its own.
std::string Say(std::string_view label, std::initializer_list<DialogLine> lines) {
    return QuestDialogs::Text(label, lines);
}

// Amounts left out stay 0, so {.experience = 1100, .item = -192958} gives no money. Designated
// names must keep the order of declaration: experience, money, item.
struct Reward {
    int experience = 0;
    int money = 0;
    int item = 0;
};

// Takes what differs from quest to quest as parameters and gives the rest one shared setting, such
// as a completion panel and no repeats. The dialogs, the tasks and the links to other quests are
// left to the callers.
Qwest* MakeQwest(QwestList& list, std::string_view name, std::string_view title, Vector3 start, int markId,
                 Reward reward) {
    Qwest* quest = list.AddQwest();
    quest->Name = name;
    quest->QwestTitle = title;
    quest->StartPosition = start;
    quest->MMMarkId = markId;
    quest->Rewards.ExperienceReward = reward.experience;
    quest->Rewards.MoneyReward = reward.money;
    quest->Rewards.RewardInGems = false;
    quest->Rewards.ItemRewardID = reward.item;
    quest->ShowQwestCompletePanel = true;
    quest->RepeatableQuest = false;
    quest->TimerValue = 0.0f;
    quest->AdditionalStartPointRadius = 0.0f;
    quest->LevelIndex = -1;
    return quest;
}

// Sets only the fields the task kinds here share; the helper that calls it adds its points and
// vehicles, and SetTasks the links. The dialogs are taken by value and moved on, so the text made
// by Say is not copied again.
template <class T>
T* MakeTask(QwestList& list, std::string_view text, std::string dialog, std::string endDialog) {
    T* task = list.AddTask<T>();
    task->TaskText = text;
    task->AdditionalTimer = 0.0f;
    task->DialogData = std::move(dialog);
    task->EndDialogData = std::move(endDialog);
    return task;
}

// The radius given here is an addition, while Drive and Leave set PointRadius itself. This is also
// the one helper that can give a task an end dialog; the others pass an empty string.
BaseTask* Reach(QwestList& list, std::string_view text, Vector3 point, float extraRadius, std::string dialog,
                std::string endDialog = {}) {
    auto* task = MakeTask<ReachPointTask>(list, text, std::move(dialog), std::move(endDialog));
    task->PointPosition = point;
    task->AdditionalPointRadius = extraRadius;
    return task;
}

// VehicleList::None is passed when the job names no model; the vehicle type is still set to Car.
BaseTask* Steal(QwestList& list, std::string_view text, VehicleList model, std::string dialog) {
    auto* task = MakeTask<StealAVehicleTask>(list, text, std::move(dialog), {});
    task->SpecificVehicleName = model;
    task->VehicleType = VehicleType::Car;
    task->countVisualMarks = 2;
    task->markVisualType = "Enter";
    return task;
}

// Each quest here gives its Drive and Leave tasks the same point, radius and model, so the car is
// parked where it was driven to. Change the two calls together.
BaseTask* Drive(QwestList& list, std::string_view text, Vector3 point, float radius, VehicleList model,
                std::string dialog) {
    auto* task = MakeTask<DriveToPointTask>(list, text, std::move(dialog), {});
    task->PointPosition = point;
    task->PointRadius = radius;
    task->SpecificVehicleName = model;
    task->VehicleType = VehicleType::Car;
    return task;
}

BaseTask* Leave(QwestList& list, std::string_view text, Vector3 point, float radius, VehicleList model,
                std::string dialog) {
    auto* task = MakeTask<LeaveACarAtPointTask>(list, text, std::move(dialog), {});
    task->PointPosition = point;
    task->PointRadius = radius;
    // Fixed whatever the radius is, and wider than the radii of 3 and 4 passed here.
    task->Range = 10.0f;
    task->SpecificVehicleName = model;
    task->VehicleType = VehicleType::Car;
    return task;
}

// The tasks in order, each leading to the next and falling back to the one before.
void SetTasks(Qwest* quest, std::initializer_list<BaseTask*> tasks) {
    quest->TasksList.assign(tasks.begin(), tasks.end());
    for (size_t i = 0; i < quest->TasksList.size(); ++i) {
        BaseTask* task = quest->TasksList[i];
        // The ends of the chain get null: with four tasks, i = 0 has no PrevTask, and at i = 3 the
        // test 3 + 1 < 4 fails, so NextTask is null.
        task->PrevTask = i > 0 ? quest->TasksList[i - 1] : nullptr;
        task->NextTask = i + 1 < quest->TasksList.size() ? quest->TasksList[i + 1] : nullptr;
    }
    // Needs at least one task, since front() on an empty list is undefined; the quests here pass
    // two or four.
    quest->currentTask = quest->TasksList.front();
}

// Links downwards only. ParentQwest is set separately by the caller, which lets a quest be a
// follow-up without having a parent.
void FollowUp(Qwest* parent, Qwest* next) {
    parent->QwestTree.push_back(next);
}

// Two walks and no vehicle. The quest gets no EndDialog; its closing words are the end dialog of
// the last task.
Qwest* GetToWork(QwestList& list) {
    Qwest* quest = MakeQwest(list, "Tasko____", "Get to Work", {-376.91f, 1.917877f, 217.26f}, 2,
                             {.experience = 1100, .item = -192958});
    quest->StartDialog = Say("Start_11", {{kWinslow, "- Back in the city at last? I could use a hand."},
                                          {kYou, "- Sure. Where do I start?"}});
    // A braced list is evaluated from left to right, so the tasks are also made in the order they
    // are played.
    SetTasks(quest, {Reach(list, "Go to bro", {-305.0f, 2.31f, 77.9f}, 0.0f,
                           Say("987435", {{kNarrator, "- Your brother waits down the road."}}),
                           Say("Start_11", {{kWinslow, "- There you are. Work piled up while you were away."},
                                            {kYou, "- I'm here now. What needs doing?"},
                                            {kWinslow, "- Meet me at the yard and I'll tell you there."},
                                            {kYou, "- On my way."},
                                            {kWinslow, "- Take the short road."}})),
                     Reach(list, "Talk with Winslow", {-216.4f, 2.31f, -23.1f}, 0.0f, {},
                           Say("321454", {{kWinslow, "- Good. You're one of the crew again."}}))});
    return quest;
}

// Sets the pattern the other car jobs repeat: find the car, take it, drive it back, leave it. The
// job starts and ends at kPedrosLot, so the player finishes where the quest was given.
Qwest* CarBusiness(QwestList& list) {
    Qwest* quest = MakeQwest(list, "Car business", "Moto business", kPedrosLot, 6,
                             {.experience = 2377, .item = -496484});
    quest->StartDialog = Say("Convey", {{kPedro, "- I run a small car trade, and a buyer is waiting."},
                                        {kYou, "- What do you need?"},
                                        {kPedro, "- There's a car parked across town. Bring it to me."},
                                        {kYou, "- Consider it done."}});
    quest->EndDialog = Say("blya", {{kPedro, "- Nice work. The buyer will be happy."}});
    SetTasks(quest, {Reach(list, "Go find the Car", {-292.76f, 2.21f, -1.62f}, 0.0f,
                           Say("12", {{kNarrator, "- The car is parked by the old garages."}})),
                     Steal(list, "Get this Car", VehicleList::None,
                           Say("12", {{kNarrator, "- Get in and take it."}})),
                     Drive(list, "Drive back to Pedro", kPedrosLot, 3.0f, VehicleList::None,
                           Say("12415", {{kNarrator, "- Drive it back to Pedro in one piece."}})),
                     Leave(list, "Leave the Car", kPedrosLot, 3.0f, VehicleList::None,
                           Say("32q54", {{kNarrator, "- Park the car and step out."}}))});
    return quest;
}

// The same four steps, with Universal named in all three vehicle tasks and a handover radius of 4
// instead of 3. It is the one quest here that pays money, and it gives no item.
Qwest* StealACar1(QwestList& list) {
    Qwest* quest = MakeQwest(list, "Steal a car 1", "Loot the Moto 2", kPedrosLot, 6,
                             {.experience = 3637, .money = 12000});
    quest->StartDialog = Say("Convey", {{kPedro, "- Another buyer called. He wants a Universal."},
                                        {kYou, "- Where do I find one?"},
                                        {kPedro, "- Same back street as last time. Go."}});
    quest->EndDialog = Say(
        "iiirrerwe", {{kPedro, "- That's the one. Here is your share."}, {kYou, "- Good doing business."}});
    SetTasks(quest, {Reach(list, "Go find the car", kBackStreetCars, 0.0f,
                           Say("12", {{kNarrator, "- Look for the Universal by the garages."}})),
                     Steal(list, "Get this car", VehicleList::Universal,
                           Say("12", {{kNarrator, "- Only the Universal will do."}})),
                     Drive(list, "Drive to point", kPedrosLot, 4.0f, VehicleList::Universal,
                           Say("12415", {{kNarrator, "- Bring it to Pedro."}})),
                     Leave(list, "Leave car", kPedrosLot, 4.0f, VehicleList::Universal,
                           Say("32q54", {{kNarrator, "- Leave it on the lot."}}))});
    return quest;
}

// The search point gets 5 of extra radius, where the other quests give 0; its text speaks of a few
// Jeeps, not of one car. Jeep must stay the model in all three vehicle tasks.
Qwest* StealACar2(QwestList& list) {
    Qwest* quest =
        MakeQwest(list, "Steal a car 2", "Loot Prado", kPedrosLot, 6, {.experience = 5601, .item = -31098});
    quest->StartDialog =
        Say("Convey", {{kPedro, "- One more job: I need a Jeep, and fast."}, {kYou, "- I'll find one."}});
    quest->EndDialog = Say("ggg", {{kYou, "- Done. Time to see how Winslow is doing."}});
    SetTasks(quest, {Reach(list, "Go find the Jeep", kBackStreetCars, 5.0f,
                           Say("12", {{kNarrator, "- A few Jeeps stand by the garages."}})),
                     Steal(list, "Choose one Jeep", VehicleList::Jeep,
                           Say("12", {{kNarrator, "- Pick one of the Jeeps and get in."}})),
                     Drive(list, "Drive to point", kPedrosLot, 4.0f, VehicleList::Jeep,
                           Say("12415", {{kNarrator, "- Drive the Jeep to Pedro."}})),
                     Leave(list, "Leave car", kPedrosLot, 4.0f, VehicleList::Jeep,
                           Say("32q54", {{kNarrator, "- Park the Jeep and get out."}}))});
    return quest;
}

}  // namespace

// The directory is a macro, so the path is fixed when the code is compiled. Nothing here checks
// that the file exists.
std::string NewLevel::BundledDataPath() {
    return std::string(VANTAGE_CONTENT_DIR) + "/data/" + std::string(kDataFileName);
}

// The quests hold raw pointers to one another, so returning the list by value relies on their
// addresses staying the same.
QwestList NewLevel::GetNewLevels() {
    QwestList list;
    Qwest* getToWork = GetToWork(list);
    Qwest* carBusiness = CarBusiness(list);
    Qwest* stealACar1 = StealACar1(list);
    Qwest* stealACar2 = StealACar2(list);
    // The purchase quest that follows "Tasko____" and the ones after it join later; until then the
    // car trade has no parent, and its last quest leads back to the first one.
    FollowUp(carBusiness, stealACar1);
    stealACar1->ParentQwest = carBusiness;
    FollowUp(stealACar1, stealACar2);
    stealACar2->ParentQwest = stealACar1;
    // No ParentQwest is set for this link. Following QwestTree from carBusiness gives stealACar1,
    // stealACar2, then getToWork, where it stops because that quest has no follow-up.
    FollowUp(stealACar2, getToWork);
    // Assigned outright, so this line decides which quests are in the set and in what order. A new
    // quest has to be added here as well as linked.
    list.quests = {getToWork, carBusiness, stealACar1, stealACar2};
    return list;
}

}  // namespace vc
