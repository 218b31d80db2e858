#include "world/npc/dummy_npc_sensor.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "world/npc/base_npc.h"

namespace vc {

void DummyNPCSensor::OnTriggerStay(Collider* other) {
    if (other == nullptr) return;
    // The sensor rides under its own NPC's controller: the NPC's own body never blocks it.
    const BaseNPC* own = GetComponentInParent<BaseNPC>();
    if (own != nullptr && other->GetComponentInParent<BaseNPC>() == own) return;
    counter = 1.0f;
}

void DummyNPCSensor::Update() {
    if (counter > 0.0f) counter -= Time::deltaTime();
}

}  // namespace vc
