#include "missions/tasks/base_task.h"

namespace vc {

void BaseTask::TaskStart() {}

void BaseTask::Init(Qwest* quest) { CurrentQwest = quest; }

void BaseTask::Finished() { Target.Reset(); }

std::string BaseTask::TaskStatus() const { return TaskText; }

Transform* BaseTask::TaskTarget() const { return Target.get(); }

void BaseTask::StartDialog(std::string_view text) const { (void)text; }

void BaseTask::MoveOn() {}

void BaseTask::FallBack() {}

std::weak_ptr<void> BaseTask::LifeToken() {
    if (!life_) life_ = std::make_shared<int>(0);
    return life_;
}

}  // namespace vc
