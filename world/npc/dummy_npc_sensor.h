#pragma once
// DummyNPCSensor: the trigger box ahead of a quiet NPC. Anything staying in it (but the NPC itself)
// holds it for a second, and the quiet controllers stand still meanwhile.
#include "engine/prelude.h"

namespace engine {
class Collider;
}

namespace vc {

class DummyNPCSensor : public GameBehaviour {
public:
    float counter = 0.0f;
    bool CanMove() const { return counter <= 0.0f; }

protected:
    void OnTriggerStay(Collider* other) override;
    void Update() override;
};

}  // namespace vc
