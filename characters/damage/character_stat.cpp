/*
 * Keeps one bounded value with its regeneration and pushes it to an optional display. The setters
 * refresh the display at once, while DoFixedUpdate adds one step's regeneration and leaves the
 * refresh to a ticker that it creates on first need. That ticker captures this object, so a copy
 * must never take it over.
 */
#include "characters/damage/character_stat.h"

#include <algorithm>

#include "engine/core/time.h"

namespace vc {

CharacterStat::CharacterStat(const CharacterStat& other)
    : Name(other.Name),
      Max(other.Max),
      Current(other.Current),
      RegenPerSecond(other.RegenPerSecond),
      regenStore(other.regenStore),
      StatDisplay(other.StatDisplay) {}

CharacterStat& CharacterStat::operator=(const CharacterStat& other) {
    if (this == &other) return *this;
    Name = other.Name;
    Max = other.Max;
    Current = other.Current;
    RegenPerSecond = other.RegenPerSecond;
    regenStore = other.regenStore;
    StatDisplay = other.StatDisplay;
    // No physics step equals -1, so the next RegenModifier call works out regenStore afresh
    // instead of trusting the copied one.
    stepFor_ = -1.0f;
    return *this;
}

void CharacterStat::Setup() {
    Setup(Max, Max);
}

void CharacterStat::Setup(float current, float max) {
    if (max > 0.0f && max != Max) Max = max;
    // The second test matters when only Max drops: with Current 100, Setup(100, 50) finds current
    // unchanged, yet still cuts it to 50.
    if (current != Current || current > Max) Current = std::min(current, Max);
    RefreshDisplay();
}

void CharacterStat::Change(float amount) {
    // The upper bound is raised to at least 0 because std::clamp needs its low bound not to exceed
    // its high one.
    Current = std::clamp(Current + amount, 0.0f, std::max(Max, 0.0f));
    RefreshDisplay();
    if (CharacterStatDisplay* display = StatDisplay.get()) display->OnChanged(amount);
}

void CharacterStat::SetAmount(float amount) {
    Current = std::clamp(Current + amount, 0.0f, std::max(Max, 0.0f));
    RefreshDisplay();
}

void CharacterStat::Set(float value) {
    Current = std::clamp(value, 0.0f, std::max(Max, 0.0f));
    RefreshDisplay();
}

float CharacterStat::RegenModifier() {
    const float step = Time::fixedDeltaTime();
    // Recomputes when either the rate or the physics step changed: 5 per second at a step of 0.02
    // gives 0.1.
    if (RegenPerSecond != regenFor_ || step != stepFor_) {
        regenFor_ = RegenPerSecond;
        stepFor_ = step;
        regenStore = RegenPerSecond * step;
    }
    return regenStore;
}

void CharacterStat::DoFixedUpdate() {
    const float step = RegenModifier();
    if (step == 0.0f) return;
    if (!slowUpdateProc)
        slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { RefreshDisplay(); }, SlowUpdatePeriod);
    if (Current >= Max) {
        Current = Max;
        return;
    }
    // Not clamped here: the next step caps it.
    Current += step;
    slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterStat::RefreshDisplay() {
    CharacterStatDisplay* display = StatDisplay.get();
    if (display == nullptr) return;
    display->Setup(Max, Current);
}

}  // namespace vc
