/*
 * Keeps the shown value within its maximum and redraws through the subclass's UpdateDisplayValue.
 */
#include "characters/stats/character_stat_display.h"

#include <algorithm>

namespace vc {

void CharacterStatDisplay::Setup(float newMax, float newCurrent) {
    // The maximum goes first because the clamp uses it: 150 with a new maximum of 200 would be cut
    // to 100 under an old 100.
    if (newMax > 0.0f) max = newMax;
    current = ClampToMax(newCurrent);
    UpdateDisplayValue();
}

void CharacterStatDisplay::SetCurrent(float value) {
    current = ClampToMax(value);
    UpdateDisplayValue();
}

void CharacterStatDisplay::SetMax(float value) {
    if (value > 0.0f) max = value;
}

float CharacterStatDisplay::ClampToMax(float value) const {
    return max > 0.0f ? std::clamp(value, 0.0f, max) : value;
}

void CharacterStatDisplay::Awake() {
    // Registered first, because InvokeRepeating refers to the method by this name.
    RegisterInvocable("SlowUpdate", &CharacterStatDisplay::SlowUpdate);
    if (DoSlowUpdate && SlowUpdateRate > 0.0f) InvokeRepeating("SlowUpdate", SlowUpdateRate, SlowUpdateRate);
}

}  // namespace vc
