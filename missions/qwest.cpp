#include "missions/qwest.h"

namespace vc {

// Bodies come with the task base; these keep the quest set linkable meanwhile.
void Qwest::Init() {}
void Qwest::MoveToTask(BaseTask* task) { (void)task; }
void Qwest::MoveBack(BaseTask* previous) { (void)previous; }
Transform* Qwest::GetQwestTarget() const { return nullptr; }
std::string Qwest::GetQwestStatus() const { return QwestTitle + ": "; }
void Qwest::StartSelectedDialog(std::string_view text) const { (void)text; }
int Qwest::TaskIndex(const BaseTask* task) const {
    for (size_t i = 0; i < TasksList.size(); ++i)
        if (TasksList[i] == task) return static_cast<int>(i);
    return -1;
}
void Qwest::EnableLevelItems() const {}
void Qwest::EnterTask(BaseTask* task, std::string_view move) { (void)task; (void)move; }
void Qwest::Complete() {}

}  // namespace vc
