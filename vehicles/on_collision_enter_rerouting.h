#pragma once
// OnCollisionEnterRerouting: on a child body of a vehicle, hands its contacts to the vehicle's
// contact handler as if the vehicle's own body had touched.
#include "engine/prelude.h"

namespace vc {

class DrivableVehicle;

class OnCollisionEnterRerouting : public GameBehaviour {
public:
    Ref<DrivableVehicle> Reciever;

protected:
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace vc
