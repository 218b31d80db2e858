#pragma once
// BaseNPC: the root of a pooled NPC. It holds the body (rigid body, animator, model, voice, links,
// status) and takes its behaviour from a pooled controller object by kind: a quiet kind for calm life,
// Smart when alarmed or hit. Once a second it gives itself back to the pool when it is outside the
// active sectors.
//
// The NPC object (content builds it):
//   root, layer "Character": HumanoidNPC, HumanoidStatusNPC, a kinematic Rigidbody without gravity (NPCs
//     walk flat sidewalks at their own height), Animator (avatar + the NPC walk set), SpecificNPCLinks
//   ├─ the model (RootModel): the bones and a CapsuleCollider, height 1.8, centre (0, 0.85, 0)
//   ├─ "Voice": TalkingObject + AudioSource
//   └─ the water sensor
// Controller templates: one object per kind with one controller component; the quiet ones have a child
// trigger box (DummyNPCSensor) ahead of the NPC, riders a prop child (behvObject).
#include <vector>

#include "engine/prelude.h"
#include "framework/pool/i_initable.h"
#include "framework/slow_update_proc.h"
#include "world/factions/faction.h"
#include "world/npc/npc_types.h"
#include "world/npc/talking_object.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace vc {

class BaseControllerNPC;
class BaseStatusNPC;
class HitEntity;
class SpecificNPCLinks;
class WaterSensor;

class BaseNPC : public GameBehaviour, public IInitable {
public:
    using NPCControllerType = vc::NPCControllerType;
    using ActionType = vc::ActionType;

    struct NPCControllerLink {
        NPCControllerType ControllerType = NPCControllerType::None;
        // A template's component.
        Ref<BaseControllerNPC> Controller;
    };

    static constexpr float ToCheckSectorTime = 1.0f;

    // The first link of a kind wins.
    std::vector<NPCControllerLink> Controllers;
    NPCControllerType QuietControllerType = NPCControllerType::Simple;
    Ref<Rigidbody> NPCRigidbody;
    Ref<Animator> NPCAnimator;
    // The model; carries the CapsuleCollider.
    Ref<GameObject> RootModel;
    Ref<SpecificNPCLinks> SpecificNpcLinks;
    Ref<BaseStatusNPC> StatusNpc;
    Ref<TalkingObject> NPCPhrases;
    // Looked up among the children on Awake when empty.
    Ref<vc::WaterSensor> WaterSensor;

    NPCControllerType CurrentControllerType() const { return currentControllerType; }
    BaseControllerNPC* CurrentController() const;

    // A disturber the NPC's faction does not count as a friend makes it Smart, with the disturber as
    // its personal target. A null disturber changes nothing.
    virtual void OnAlarm(HitEntity* disturber);
    // Leaving the pool: the quiet controller; the first sector check a second later.
    void Init() override;
    // Back to the pool: releases the controller.
    void DeInit() override;
    // Switching to the kind in use keeps the instance. A kind without a template logs an error and
    // leaves the NPC without a controller.
    virtual void ChangeController(NPCControllerType newControllerType);
    virtual void ChangeController(NPCControllerType newControllerType, BaseControllerNPC*& controller);
    void TryTalk(TalkingObject::PhraseType type);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void ReleaseController();
    void CheckSector();

    NPCControllerType currentControllerType = NPCControllerType::None;
    Ref<BaseControllerNPC> currentNpcController;
    SlowUpdateProc slowUpdateProc;
    float toCheckSectorTimer = 0.0f;
};

}  // namespace vc
