#pragma once
// CharacterSensor: the player's proximity trigger, on a trigger child of his body. A calm NPC that comes
// near is greeted; each physics step the vehicles in it become get-in candidates (or, while he walks to
// a door, carve obstacles for the walk), and a metro in it offers the metro button.
#include "engine/prelude.h"

namespace vc {

class CharacterSensor : public GameBehaviour {
protected:
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
};

}  // namespace vc
