#pragma once
// ObjectGetFalseWithTime: each time it is enabled, deactivates its object after disabledTime seconds
// of real time (so it works while the game is paused); disabling it cancels that.
#include "engine/prelude.h"

namespace vc {

class ObjectGetFalseWithTime : public GameBehaviour {
public:
    ObjectGetFalseWithTime() = default;
    // A copy keeps the setting, not the running wait.
    ObjectGetFalseWithTime(const ObjectGetFalseWithTime& other)
        : GameBehaviour(other), disabledTime(other.disabledTime) {}
    ObjectGetFalseWithTime& operator=(const ObjectGetFalseWithTime&) = delete;

    float disabledTime = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine DisableLater();

    Coroutine routine;
};

}  // namespace vc
