#include "missions/qwest_timer_manager.h"

namespace vc {

QwestTimerManager* QwestTimerManager::Instance() {
    QwestTimerManager* manager = instance_;
    if (manager == nullptr) throw QwestTimerManagerNotFound();
    return manager;
}

QwestTimerManager* QwestTimerManager::InstanceOrNull() {
    return instance_;
}

void QwestTimerManager::Awake() {
    instance_.Keep(this);
}

void QwestTimerManager::OnDestroy() {
    instance_.Forget(this);
}

void QwestTimerManager::StartCountdown(float seconds, vc::Qwest* quest) {
    (void)seconds;
    (void)quest;
}
void QwestTimerManager::EndCountdown() {}
void QwestTimerManager::AddAdditionalTime(float seconds) {
    currentTimerValue += seconds;
}
void QwestTimerManager::AddAdditionalTimeOfProcentMaxTime(float share) {
    (void)share;
}
void QwestTimerManager::QwestCanceled(vc::Qwest* quest) {
    (void)quest;
}
void QwestTimerManager::FixedUpdate() {}
void QwestTimerManager::UpdateText(float value) {
    (void)value;
}
void QwestTimerManager::SetTimerTextShown(bool shown) const {
    (void)shown;
}

}  // namespace vc
