/*
 * Runs one countdown at a time for one quest. StartCountdown sets the state, FixedUpdate wears it
 * down and reports the failure, and EndCountdown clears it; the countdown flag decides whether a
 * step does anything. Every change of the shown time passes through UpdateText, which remembers
 * the last minute and second to skip needless text updates.
 */
#include "missions/qwest_timer_manager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "framework/in_game_log_manager.h"
#include "missions/game_event_manager.h"
#include "services/helpfull_ads_manager.h"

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
    currentTimerValue = maxTimerValue = seconds;
    countdown = true;
    currentQwest = quest;
    // The text of an ended countdown is empty whatever the stored values say: always write it anew.
    displayedMin = displayedSec = -1.0f;
    UpdateText(currentTimerValue);
    SetTimerTextShown(true);
}

void QwestTimerManager::EndCountdown() {
    countdown = false;
    if (Text* text = TimerText.get()) text->SetText("");
    currentQwest = nullptr;
    currentTimerValue = displayedMin = displayedSec = 0.0f;
    SetTimerTextShown(false);
}

void QwestTimerManager::AddAdditionalTime(float seconds) {
    // Raises only the time left; maxTimerValue stays, so later shares are still taken from the
    // start value.
    currentTimerValue += seconds;
}

void QwestTimerManager::AddAdditionalTimeOfProcentMaxTime(float share) {
    // With a start value of 90 and a share of 0.25 this adds 22.5 seconds and logs "22".
    const float added = maxTimerValue * share;
    currentTimerValue += added;
    if (InGameLogManager* log = InGameLogManager::instance.get())
        log->RegisterNewMessage(MessageType::AddQuestTime, std::to_string(static_cast<int>(added)));
}

void QwestTimerManager::QwestCanceled(vc::Qwest* quest) {
    // Canceling some other quest must leave the running countdown alone.
    if (countdown && quest == currentQwest) EndCountdown();
}

void QwestTimerManager::FixedUpdate() {
    if (!countdown) return;
    // Tested before the subtraction, so a step from 0.01 to -0.01 still only shows 00:00. The
    // failure waits for the next step, and time added in between can avert it.
    if (currentTimerValue > 0.0f) {
        currentTimerValue -= Time::deltaTime();
        if (currentTimerValue < HelpOfferTime) {
            if (HelpfullAdsManager* helper = HelpfullAdsManager::Instance())
                helper->OfferAssistance(HelpfullAdsType::Time, nullptr);
        }
        UpdateText(currentTimerValue);
        return;
    }
    // The step began at or below 0: out of time.
    if (GameEventManager* manager = GameEventManager::Instance()) manager->QwestFailed(currentQwest);
    // Must follow the failure report, since it clears the currentQwest passed there.
    EndCountdown();
}

void QwestTimerManager::UpdateText(float value) {
    // The last step overshoots 0; it reads 00:00, never a negative minute.
    const float shown = value > 0.0f ? value : 0.0f;
    // 125.7 seconds gives 2 minutes and 5 seconds, shown as "02:05".
    const float minutes = std::floor(shown / 60.0f);
    const float seconds = std::floor(std::fmod(shown, 60.0f));
    if (minutes == displayedMin && seconds == displayedSec) return;
    displayedMin = minutes;
    displayedSec = seconds;
    Text* text = TimerText.get();
    if (text == nullptr) return;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
    text->SetText(buffer);
}

void QwestTimerManager::SetTimerTextShown(bool shown) const {
    if (const Text* text = TimerText.get()) text->gameObject()->SetActive(shown);
}

}  // namespace vc
