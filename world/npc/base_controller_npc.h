#pragma once
// BaseControllerNPC: the behaviour of an NPC lives on a pooled controller object, not on the NPC root.
// The root takes one from the pool by kind, parents it under itself and calls Init; it calls DeInit
// before giving it back. Each kind may bring its own animation set (AnimatorWithController).
#include <string_view>

#include "engine/prelude.h"
#include "world/npc/npc_types.h"

namespace engine {
class Animator;
}

namespace vc {

class BaseNPC;

class BaseControllerNPC : public GameBehaviour {
public:
    // May be empty; Init installs its controller on the NPC's NPCAnimator.
    Ref<Animator> AnimatorWithController;
    HumanoidBehaiviour behaiviour = HumanoidBehaiviour::Walk;
    // The ride prop shown while the controller runs.
    Ref<GameObject> behvObject;
    // Template of the loose prop dropped when a pedestrian stops riding.
    Ref<GameObject> dummyPropObject;
    Ref<BaseNPC> CurrentControlledNpc;

    bool IsInited() const { return isInited_; }
    // A null NPC changes nothing.
    virtual void Init(BaseNPC* controlledNPC);
    virtual void DeInit();
    void ChangeBehaviour() { behaiviour = HumanoidBehaiviour::Idel; }

protected:
    // The controlled NPC while inited and alive, else null.
    BaseNPC* Npc() const;
    // The quiet turn: toward the point at the root's own height, the step fraction min(rate * dt / b, 1)
    // with b = 0.5 - 0.5 * (d . forward), so the nearer it already faces the point the larger the step.
    // Standing on the point (no direction) it keeps its rotation.
    static void TurnToward(Transform& root, Vector3 point, float rotateSpeed, float deltaTime);
    // Sets an animator flag the NPC's walk set may lack (then nothing, and no warning).
    static void SetFlag(Animator* animator, std::string_view name, bool value);
    static void SetNumber(Animator* animator, std::string_view name, float value);

private:
    bool isInited_ = false;
};

}  // namespace vc
