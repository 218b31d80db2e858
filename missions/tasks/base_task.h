#pragma once
// BaseTask: one step of a quest. It hears the game events while it is its quest's current task, plays
// its start and end dialogs, switches its level items on, and tells the interface its status text and
// its target. The kinds override what they need and decide when the quest moves on
// (CurrentQwest->MoveToTask(NextTask)) or falls back (CurrentQwest->MoveBack(PrevTask)). A plain
// BaseTask never moves on by itself.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "framework/controls/vehicle_type.h"
#include "framework/i_event.h"
#include "vehicles/vehicle_types.h"

namespace vc {

class DrivableVehicle;
class Qwest;

class BaseTask : public IEvent {
public:
    std::string TaskText;
    BaseTask* NextTask = nullptr;
    BaseTask* PrevTask = nullptr;
    // Seconds added to a running quest countdown when this task becomes current.
    float AdditionalTimer = 0.0f;
    std::string DialogData, EndDialogData;
    // What the arrow, the minimap mark and the route line point at; empty: no target.
    Ref<Transform> Target;
    Qwest* CurrentQwest = nullptr;
    // Level items switched on when the task starts; empty: none.
    std::vector<int> LevelItemsId;

    BaseTask() = default;
    // A task is one object of its quest set, linked to by others: never copied.
    BaseTask(const BaseTask&) = delete;
    BaseTask& operator=(const BaseTask&) = delete;
    ~BaseTask() override = default;

    // The task becomes current: its dialog (unless a massacre task runs) and its level items.
    virtual void TaskStart();
    virtual void Init(Qwest* quest);
    // The task stops being current: its end dialog; no target.
    virtual void Finished();

    virtual std::string TaskStatus() const;
    virtual Transform* TaskTarget() const;
    // The kind's own name, the last part of its type name in the quest document.
    virtual std::string_view KindName() const { return "BaseTask"; }

    // Plays a dialog text longer than Qwest::MinCharDialogLength; shorter ones never play.
    void StartDialog(std::string_view text) const;

protected:
    // The quest moves on to NextTask, or falls back to PrevTask; nothing without a quest.
    void MoveOn();
    void FallBack();

    // The vehicle is of the wanted model (None: any) and kind (Any: any).
    static bool ModelMatches(VehicleList wanted, const DrivableVehicle& vehicle);
    static bool KindMatches(vc::VehicleType wanted, const DrivableVehicle& vehicle);

    // A token that lives as long as this task, for callbacks (a pooled point's return) that may run
    // after the quest set is gone. Made on first use.
    std::weak_ptr<void> LifeToken();

private:
    std::shared_ptr<int> life_;
};

}  // namespace vc
