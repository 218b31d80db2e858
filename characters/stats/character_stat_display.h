#pragma once
// CharacterStatDisplay: the base of the bars and numbers bound to a CharacterStat. The stat feeds it
// its maximum and value; a display with DoSlowUpdate also refreshes itself every SlowUpdateRate s.
#include "engine/prelude.h"

namespace vc {

class CharacterStatDisplay : public GameBehaviour {
public:
    float current = 0.0f;
    float max = 100.0f;
    bool DoSlowUpdate = false;
    float SlowUpdateRate = 0.5f;

    // Takes max when above 0, then current (clamped to [0, max] while max is above 0), and redraws.
    void Setup(float newMax, float newCurrent);
    void SetCurrent(float value);
    // Values above 0 only; no redraw.
    void SetMax(float value);
    void SlowUpdate() { UpdateDisplayValue(); }

    virtual void UpdateDisplayValue() = 0;
    virtual void OnChanged(float amount) = 0;
    // A flash in a colour; displays that cannot flash ignore it (the stamina bar flashes red when
    // stamina runs short).
    virtual void Blink(Color /*colour*/) {}
    void BlinkRed() { Blink(Color(1.0f, 0.0f, 0.0f, 1.0f)); }
    void BlinkGreen() { Blink(Color(0.0f, 1.0f, 0.0f, 1.0f)); }

protected:
    void Awake() override;

private:
    float ClampToMax(float value) const;
};

}  // namespace vc
