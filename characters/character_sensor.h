#pragma once
// CharacterSensor: the player's proximity trigger, on a trigger child of his body. A calm NPC that comes
// near is greeted; each physics step the vehicles in it become get-in candidates (or, while he walks to
// a door, carve obstacles for the walk), and a metro in it offers the metro button. Quest start
// triggers and reach points answer only to it; it is off while the player sits in a vehicle.
#include "engine/prelude.h"

namespace vc {

class CharacterSensor : public GameBehaviour {
public:
    // On or off with the player's seat: off as he takes one, on as he leaves it.
    void SwitchForVehicle(bool inVehicle);
    // True in the first physics step after it came on as the player left a vehicle: what it finds
    // itself inside then, he got out in, he did not walk in.
    bool JustLeftVehicle() const;

protected:
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;

private:
    // The physics time it came on as he left a vehicle.
    float leftVehicleAt_ = -1.0e9f;
};

}  // namespace vc
