#pragma once
// BaseStatusNPC: the hit entity of a pooled NPC (its status component). The registry alarms NPCs
// through it; it hands the alarm to its NPC root.
#include "characters/damage/hit_entity.h"
#include "engine/prelude.h"

namespace vc {

class BaseNPC;

class BaseStatusNPC : public HitEntity {
public:
    BaseStatusNPC() { SetEntityKind(EntityKind::StatusNPC); }

    Ref<vc::BaseNPC> BaseNPC;

    virtual void OnStatusAlarm(HitEntity* disturber);
};

}  // namespace vc
