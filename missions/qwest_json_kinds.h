#pragma once
// Internal to the quest document (qwest_json_*.cpp): the members of quests and tasks, each listed once
// in declaration order and walked by a visitor that reads, writes or gathers links, and the fixed table
// of task kinds that "$type" picks from. A new kind joins by adding its row to the table.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "framework/enum_member.h"

namespace vc {

class BaseTask;
class Qwest;
class QwestList;
class UniversalReward;
struct FactionRelationReward;

// One enumeration member of an object, seen through its names only (the document stores names).
struct QwestEnumSlot {
    std::string_view typeName;
    void* value = nullptr;
    std::string_view (*nameOf)(const void* value) = nullptr;       // "" for a value without a name
    bool (*assign)(void* value, std::string_view name) = nullptr;  // false for an unknown name
};

template <const auto& Table, class E>
QwestEnumSlot MakeEnumSlot(std::string_view typeName, E& value) {
    return {typeName, &value, [](const void* v) { return Table.Name(*static_cast<const E*>(v)); },
            [](void* v, std::string_view name) { return Table.Find(name, *static_cast<E*>(v)); }};
}

class QwestMemberVisitor {
public:
    virtual ~QwestMemberVisitor() = default;
    virtual void Number(std::string_view name, int& value) = 0;
    virtual void Number(std::string_view name, float& value) = 0;
    virtual void Flag(std::string_view name, bool& value) = 0;
    virtual void Text(std::string_view name, std::string& value) = 0;
    virtual void Point(std::string_view name, Vector3& value) = 0;
    virtual void Rotation(std::string_view name, Quaternion& value) = 0;
    virtual void Enum(std::string_view name, const QwestEnumSlot& slot) = 0;
    // Written null when empty.
    virtual void IdList(std::string_view name, std::vector<int>& value) = 0;
    // Nested objects without links: their members are walked by VisitReward and VisitRelation.
    virtual void Reward(std::string_view name, UniversalReward& value) = 0;
    // Written null when empty.
    virtual void RelationArray(std::string_view name, std::vector<FactionRelationReward>& value) = 0;
    // Run-time state: always written null, never read.
    virtual void Null(std::string_view name) = 0;
    virtual void TaskLink(std::string_view name, BaseTask*& link) = 0;
    virtual void TaskArray(std::string_view name, std::vector<BaseTask*>& tasks) = 0;
    virtual void QwestLink(std::string_view name, Qwest*& link) = 0;
    virtual void QwestArray(std::string_view name, std::vector<Qwest*>& quests) = 0;
};

struct QwestTaskKind {
    std::string_view name;  // the kind's KindName(), also the "$type" suffix
    BaseTask* (*make)(QwestList& list) = nullptr;
    // The kind's own members (the common ones are walked before them by VisitTask).
    void (*members)(QwestMemberVisitor& visitor, BaseTask& task) = nullptr;
};

namespace QwestJsonKinds {

// The kind named by a "$type" suffix (the plain task too, should a text tag it); nullptr when none.
const QwestTaskKind* Find(std::string_view name);
// The kind of a task by its KindName(); the plain BaseTask row when the table lacks it.
const QwestTaskKind& Of(const BaseTask& task);
const QwestTaskKind& Plain();

void VisitQwest(QwestMemberVisitor& visitor, Qwest& quest);
void VisitTask(QwestMemberVisitor& visitor, BaseTask& task, const QwestTaskKind& kind);
void VisitReward(QwestMemberVisitor& visitor, UniversalReward& reward);
void VisitRelation(QwestMemberVisitor& visitor, FactionRelationReward& relation);

}  // namespace QwestJsonKinds
}  // namespace vc
