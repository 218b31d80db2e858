#pragma once
// QwestVehiclePoint: the pooled trigger a task places for the player to reach in a vehicle. The seat
// marker of the car he drives (CharacterSource) coming in tells the event sink
// PointReachedByVehicleEvent with that car. It stays where it is: its task gives it back. While
// enabled it is the route line's destination.
#include "engine/prelude.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace vc {

class BaseTask;

class QwestVehiclePoint : public GameBehaviour {
public:
    // The task that placed it.
    BaseTask* Task = nullptr;
    // The template's sound source; nothing plays it.
    Ref<AudioSource> aud;

    // The radius of the object's sphere collider; nothing without one.
    void SetRadius(float radius);

protected:
    void OnEnable() override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace vc
