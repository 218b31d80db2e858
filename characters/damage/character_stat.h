#pragma once
// CharacterStat: a bounded value with regeneration (the health of every hit entity, the player's
// stamina, a vehicle's health), optionally shown by a bar or number.
#include <memory>
#include <string>

#include "characters/stats/character_stat_display.h"
#include "engine/prelude.h"
#include "framework/slow_update_proc.h"

namespace vc {

class CharacterStat {
public:
    // Seconds between two display refreshes while regenerating.
    static constexpr float SlowUpdatePeriod = 1.0f;

    std::string Name;
    float Max = 100.0f;
    float Current = 0.0f;
    float RegenPerSecond = 0.0f;
    // The regeneration of one physics step, computed again when RegenPerSecond changes.
    float regenStore = 0.0f;
    Ref<CharacterStatDisplay> StatDisplay;

    CharacterStat() = default;
    explicit CharacterStat(std::string name, float max = 100.0f, float regenPerSecond = 0.0f)
        : Name(std::move(name)), Max(max), RegenPerSecond(regenPerSecond) {}
    // A copy has the values and the display, not the running ticker.
    CharacterStat(const CharacterStat& other);
    CharacterStat& operator=(const CharacterStat& other);

    // Full: Setup(Max, Max).
    void Setup();
    // Takes max when above 0, current up to Max (no lower clamp), and refreshes the display.
    void Setup(float current, float max);
    // Adds amount within [0, Max] and tells the display it changed (the bar blinks).
    void Change(float amount);
    // The same without the change signal (stamina spending and refills).
    void SetAmount(float amount);
    void Set(float value);
    float RegenModifier();
    // One regeneration step; the owner calls it each physics step.
    void DoFixedUpdate();
    // Shows Max and Current on the display, if there is one.
    void RefreshDisplay();

private:
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    float regenFor_ = 0.0f;
    float stepFor_ = -1.0f;
};

}  // namespace vc
