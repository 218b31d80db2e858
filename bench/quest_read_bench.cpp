// Reading the quest data when the game scene wakes: a quest list as large as the full story set (15
// quests, 121 tasks, every one with its dialogs), made from the shapes of the built-in quests.
// Goal (Release): at most 3 ms median.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/quests/new_level.h"
#include "missions/qwest.h"
#include "missions/qwest_json.h"
#include "missions/qwest_list.h"
#include "missions/tasks/drive_to_point_task.h"
#include "missions/tasks/leave_a_car_at_point_task.h"
#include "missions/tasks/reach_point_task.h"
#include "missions/tasks/steal_a_vehicle_task.h"

namespace {

using namespace vc;

// Makes a new T through the list and copies the fields that the four task types share. The links
// to the previous and next task are not copied, because they would point into the source list;
// StorySizedSet sets them.
template <class T>
T* CopyOf(QwestList& list, const T& from) {
    T* task = list.AddTask<T>();
    task->TaskText = from.TaskText;
    task->AdditionalTimer = from.AdditionalTimer;
    task->DialogData = from.DialogData;
    task->EndDialogData = from.EndDialogData;
    task->LevelItemsId = from.LevelItemsId;
    return task;
}

// Finds the concrete type by trying casts in order, then copies that type's own fields on top of
// the shared ones. The first match wins, so a type derived from one of these would be copied as
// its base and lose its extra fields.
BaseTask* CopyTask(QwestList& list, const BaseTask& from) {
    if (auto* reach = dynamic_cast<const ReachPointTask*>(&from)) {
        auto* task = CopyOf(list, *reach);
        task->PointPosition = reach->PointPosition;
        task->AdditionalPointRadius = reach->AdditionalPointRadius;
        return task;
    }
    if (auto* steal = dynamic_cast<const StealAVehicleTask*>(&from)) {
        auto* task = CopyOf(list, *steal);
        task->SpecificVehicleName = steal->SpecificVehicleName;
        task->VehicleType = steal->VehicleType;
        task->countVisualMarks = steal->countVisualMarks;
        task->markVisualType = steal->markVisualType;
        return task;
    }
    if (auto* drive = dynamic_cast<const DriveToPointTask*>(&from)) {
        auto* task = CopyOf(list, *drive);
        task->PointPosition = drive->PointPosition;
        task->PointRadius = drive->PointRadius;
        task->SpecificVehicleName = drive->SpecificVehicleName;
        task->VehicleType = drive->VehicleType;
        return task;
    }
    // The cast is to a reference, so a task of any other type throws std::bad_cast instead of
    // giving null. A new task type among the built-in quests needs its own branch above.
    const auto& leave = dynamic_cast<const LeaveACarAtPointTask&>(from);
    auto* task = CopyOf(list, leave);
    task->PointPosition = leave.PointPosition;
    task->PointRadius = leave.PointRadius;
    task->Range = leave.Range;
    task->SpecificVehicleName = leave.SpecificVehicleName;
    task->VehicleType = leave.VehicleType;
    return task;
}

// The fifteen quests chained one after another and back to the first, with the story set's task counts.
QwestList StorySizedSet() {
    // The counts add up to 121, the number the benchmark checks after each read; change both
    // together.
    constexpr int kTaskCounts[] = {2, 1, 11, 11, 5, 22, 14, 22, 6, 5, 5, 5, 4, 4, 4};
    const QwestList shapes = NewLevel::GetNewLevels();
    // A reference into shapes, which must therefore live as long as the copying. Neither the
    // quests nor the tasks may be empty, since both sizes are used as divisors below.
    const std::vector<BaseTask*>& pool = shapes.OwnedTasks();
    QwestList list;
    size_t next = 0;
    for (size_t i = 0; i < std::size(kTaskCounts); ++i) {
        const Qwest& shape = *shapes.quests[i % shapes.size()];
        Qwest* quest = list.AddQwest();
        // The number tells apart quests made from the same shape once the index wraps round.
        quest->Name = shape.Name + " " + std::to_string(i + 1);
        quest->QwestTitle = shape.QwestTitle;
        quest->Rewards = shape.Rewards;
        quest->ShowQwestCompletePanel = shape.ShowQwestCompletePanel;
        // Quests 0, 3, 6, 9 and 12 get a timer, five of the fifteen.
        quest->TimerValue = i % 3 == 0 ? 30.0f : 0.0f;
        quest->MMMarkId = shape.MMMarkId;
        quest->StartPosition = shape.StartPosition;
        quest->StartDialog = shape.StartDialog;
        quest->EndDialog = shape.EndDialog;
        for (int t = 0; t < kTaskCounts[i]; ++t) {
            // The index runs on from quest to quest: the first takes tasks 0 and 1, the second
            // task 2, wrapping at the end of the pool.
            BaseTask* task = CopyTask(list, *pool[next++ % pool.size()]);
            if (!quest->TasksList.empty()) {
                quest->TasksList.back()->NextTask = task;
                task->PrevTask = quest->TasksList.back();
            }
            quest->TasksList.push_back(task);
        }
        // Linked before the quest itself is appended, so back() is still the previous quest.
        if (!list.quests.empty()) {
            quest->ParentQwest = list.quests.back();
            list.quests.back()->QwestTree.push_back(quest);
        }
        list.quests.push_back(quest);
    }
    // Closes the ring, so following QwestTree from the first quest leads back to it. Its
    // ParentQwest is not set here.
    list.quests.back()->QwestTree.push_back(list.quests.front());
    return list;
}

// The text is written once, outside the timing. The list is declared inside the loop, so
// destroying the quests and tasks is timed along with reading them.
void BM_ReadStorySizedQuestList(benchmark::State& state) {
    const std::string text = QwestJson::Write(StorySizedSet());
    for (auto _ : state) {
        QwestList quests;
        std::string error;
        if (!QwestJson::Read(text, quests, error) || quests.OwnedTasks().size() != 121) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(quests.quests.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadStorySizedQuestList)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
