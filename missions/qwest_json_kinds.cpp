/*
 * Lists the document members of quests, tasks, rewards and relation rewards by hand and passes
 * each to a QwestMemberVisitor, so different walks share one set of names and one order. For a
 * task, VisitTask walks the common members and then calls the function in the kind's table row.
 * That row is looked up by a "$type" suffix when only a text is at hand, or by KindName() when the
 * task exists. A row must pair a maker with the member function for the same class, because that
 * function casts down unchecked.
 */
#include "missions/qwest_json_kinds.h"

#include <array>

#include "framework/controls/vehicle_type.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/tasks/base_task.h"
#include "missions/tasks/drive_to_point_task.h"
#include "missions/tasks/leave_a_car_at_point_task.h"
#include "missions/tasks/reach_point_task.h"
#include "missions/tasks/steal_a_vehicle_task.h"
#include "missions/tasks/teleport_player_to_position_task.h"
#include "missions/universal_reward.h"
#include "vehicles/vehicle_types.h"
#include "world/factions/faction.h"

namespace vc {
namespace {

// The slot keeps the address of `value`, so it is good only while the object holding that member
// stays in place. The quoted string is the enumeration's name for error texts, not the document
// key, which goes to Enum separately.
QwestEnumSlot ModelSlot(VehicleList& value) {
    return MakeEnumSlot<kVehicleListMembers>("VehicleList", value);
}
QwestEnumSlot KindSlot(vc::VehicleType& value) {
    return MakeEnumSlot<kVehicleTypeMembers>("VehicleType", value);
}

template <class T>
BaseTask* Make(QwestList& list) {
    return list.AddTask<T>();
}

void NoMembers(QwestMemberVisitor&, BaseTask&) {}

void ReachPointMembers(QwestMemberVisitor& v, BaseTask& base) {
    // The static_cast checks nothing: it holds only because this function sits in the same row as
    // Make<ReachPointTask>. The other member functions below depend on their rows in the same way.
    auto& t = static_cast<ReachPointTask&>(base);
    v.Point("PointPosition", t.PointPosition);
    v.Number("AdditionalPointRadius", t.AdditionalPointRadius);
}

void DriveToPointMembers(QwestMemberVisitor& v, BaseTask& base) {
    auto& t = static_cast<DriveToPointTask&>(base);
    v.Point("PointPosition", t.PointPosition);
    v.Enum("SpecificVehicleName", ModelSlot(t.SpecificVehicleName));
    v.Number("PointRadius", t.PointRadius);
    v.Enum("VehicleType", KindSlot(t.VehicleType));
}

void LeaveACarAtPointMembers(QwestMemberVisitor& v, BaseTask& base) {
    auto& t = static_cast<LeaveACarAtPointTask&>(base);
    v.Point("PointPosition", t.PointPosition);
    v.Enum("SpecificVehicleName", ModelSlot(t.SpecificVehicleName));
    v.Enum("VehicleType", KindSlot(t.VehicleType));
    v.Number("Range", t.Range);
    v.Number("PointRadius", t.PointRadius);
    v.Text("AtPointDialog", t.AtPointDialog);
}

void StealAVehicleMembers(QwestMemberVisitor& v, BaseTask& base) {
    auto& t = static_cast<StealAVehicleTask&>(base);
    v.Enum("SpecificVehicleName", ModelSlot(t.SpecificVehicleName));
    v.Enum("VehicleType", KindSlot(t.VehicleType));
    v.Number("countVisualMarks", t.countVisualMarks);
    v.Text("markVisualType", t.markVisualType);
}

void TeleportMembers(QwestMemberVisitor& v, BaseTask& base) {
    auto& t = static_cast<TeleportPlayerToPositionTask&>(base);
    v.Point("targetPosition", t.targetPosition);
    // The string is the document key and is matched letter for letter. If it changed here, the
    // reader would not find the member in existing texts and would leave its default without an
    // error.
    v.Rotation("targetRotarion", t.targetRotarion);
}

// The fixed set of kinds the document can hold; the first row is the plain task, written untagged.
constexpr std::array kKinds = {
    QwestTaskKind{"BaseTask", &Make<BaseTask>, &NoMembers},
    QwestTaskKind{"ReachPointTask", &Make<ReachPointTask>, &ReachPointMembers},
    QwestTaskKind{"DriveToPointTask", &Make<DriveToPointTask>, &DriveToPointMembers},
    QwestTaskKind{"LeaveACarAtPointTask", &Make<LeaveACarAtPointTask>, &LeaveACarAtPointMembers},
    QwestTaskKind{"StealAVehicleTask", &Make<StealAVehicleTask>, &StealAVehicleMembers},
    QwestTaskKind{"TeleportPlayerToPositionTask", &Make<TeleportPlayerToPositionTask>, &TeleportMembers},
};

}  // namespace

namespace QwestJsonKinds {

const QwestTaskKind* Find(std::string_view name) {
    for (const QwestTaskKind& kind : kKinds)
        if (kind.name == name) return &kind;
    // An unknown name is left to the caller to judge; the document reader turns it into an error.
    return nullptr;
}

const QwestTaskKind& Of(const BaseTask& task) {
    const std::string_view name = task.KindName();
    for (const QwestTaskKind& kind : kKinds)
        if (kind.name == name) return kind;
    // A task whose kind has no row is treated as plain: its own members are skipped, and NoMembers
    // makes no cast.
    return kKinds[0];
}

const QwestTaskKind& Plain() {
    // Of falls back to this row too, so the plain task has to stay first in the table.
    return kKinds[0];
}

void VisitQwest(QwestMemberVisitor& v, Qwest& q) {
    v.Text("Name", q.Name);
    v.Text("QwestTitle", q.QwestTitle);
    v.Reward("Rewards", q.Rewards);
    v.Flag("ShowQwestCompletePanel", q.ShowQwestCompletePanel);
    v.Number("TimerValue", q.TimerValue);
    v.Flag("RepeatableQuest", q.RepeatableQuest);
    v.Number("MMMarkId", q.MMMarkId);
    // Only the name is passed, so a visitor cannot reach the mark itself. currentTask is not
    // visited at all; the document reader sets it to the first task of TasksList.
    v.Null("MarkForMiniMap");
    v.TaskArray("TasksList", q.TasksList);
    v.QwestLink("ParentQwest", q.ParentQwest);
    v.QwestArray("QwestTree", q.QwestTree);
    v.Point("StartPosition", q.StartPosition);
    v.Number("AdditionalStartPointRadius", q.AdditionalStartPointRadius);
    v.Text("StartDialog", q.StartDialog);
    v.Text("EndDialog", q.EndDialog);
    v.IdList("LevelItemsId", q.LevelItemsId);
    v.Number("LevelIndex", q.LevelIndex);
}

void VisitTask(QwestMemberVisitor& v, BaseTask& t, const QwestTaskKind& kind) {
    v.Text("TaskText", t.TaskText);
    v.TaskLink("NextTask", t.NextTask);
    v.TaskLink("PrevTask", t.PrevTask);
    v.Number("AdditionalTimer", t.AdditionalTimer);
    v.Text("DialogData", t.DialogData);
    v.Text("EndDialogData", t.EndDialogData);
    v.Null("Target");
    v.Null("CurrentQwest");
    v.IdList("LevelItemsId", t.LevelItemsId);
    // `kind` must be the row for the real class of `t`, or the plain row, since the called
    // function may cast down.
    kind.members(v, t);
}

void VisitReward(QwestMemberVisitor& v, UniversalReward& r) {
    v.Number("ExperienceReward", r.ExperienceReward);
    v.Number("MoneyReward", r.MoneyReward);
    v.Flag("RewardInGems", r.RewardInGems);
    v.Number("ItemRewardID", r.ItemRewardID);
    v.RelationArray("RelationRewards", r.RelationRewards);
}

void VisitRelation(QwestMemberVisitor& v, FactionRelationReward& relation) {
    // "Faction" appears twice with two roles: first the document key, then the type name shown in
    // error texts.
    v.Enum("Faction", MakeEnumSlot<kFactionMembers>("Faction", relation.Faction));
    v.Number("ChangeRelationValue", relation.ChangeRelationValue);
}

}  // namespace QwestJsonKinds
}  // namespace vc
