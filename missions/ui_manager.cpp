#include "missions/ui_manager.h"

namespace vc {

UiManager* UiManager::instance() {
    return instance_;
}

void UiManager::Awake() {
    instance_.Keep(this);
}

void UiManager::OnDestroy() {
    instance_.Forget(this);
}

void UiManager::Start() {}
void UiManager::Update() {}
void UiManager::RestandStartTimer(bool start) {
    (void)start;
}
void UiManager::GettingOutoFAmmo(bool on) {
    (void)on;
}
void UiManager::TimerComplete() {}

}  // namespace vc
