/*
 * Counts down in Update from LevelTimeRelax, then calls for the next quest and swaps the timer
 * text for the banner. RestandStartTimer arms the count through Start_Timer, without which Update
 * does nothing. An empty panel reference is skipped.
 */
#include "missions/ui_manager.h"

#include <charconv>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "missions/game_event_manager.h"

namespace vc {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

UiManager* UiManager::instance() {
    return instance_;
}

void UiManager::Awake() {
    instance_.Keep(this);
}

void UiManager::OnDestroy() {
    instance_.Forget(this);
}

void UiManager::Start() {
    SetShown(outOffAmmo, false);
    SetShown(TimerTextParent, false);
}

void UiManager::RestandStartTimer(bool start) {
    if (!start) {
        SetShown(TimerTextParent, false);
        return;
    }
    Start_Timer = true;
    timer = LevelTimeRelax;
    // Matches no second of a fresh count, so the first Update writes the text even if the number
    // equals the last one shown.
    shownSeconds_ = -1;
    SetShown(TimerTextParent, true);
}

void UiManager::GettingOutoFAmmo(bool on) {
    SetShown(outOffAmmo, on);
}

void UiManager::Update() {
    if (!Start_Timer) return;
    timer -= Time::deltaTime();
    // The text changes once a second: built only when the whole seconds do.
    const int seconds = static_cast<int>(timer);
    if (Text* text = TimerText.get(); text != nullptr && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        // The 18-character prefix and an int of at most 11 characters fit. to_chars writes no
        // terminator, so the text is passed by length.
        char buffer[64];
        kTimerPrefix.copy(buffer, kTimerPrefix.size());
        char* end = std::to_chars(buffer + kTimerPrefix.size(), buffer + sizeof buffer, seconds).ptr;
        text->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
    if (timer > 0.0f) return;
    // Cleared before the call, so a countdown armed again from inside TimerComplete keeps its
    // flag.
    Start_Timer = false;
    TimerComplete();
}

void UiManager::TimerComplete() {
    if (GameEventManager* manager = GameEventManager::Instance()) manager->CallNextQwest();
    SetShown(TimerTextParent, false);
    // The banner hides itself.
    SetShown(LevelStart, true);
}

}  // namespace vc
