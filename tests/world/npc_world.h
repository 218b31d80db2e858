#pragma once
// NpcWorld: a headless scene with a pool and a sector grid around a main camera at the origin, and
// small NPC and controller templates laid out as content builds them (root, model with its capsule,
// voice; one controller per template).
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "support/headless_world.h"
#include "world/status/base_status_npc.h"
#include "world/npc/humanoid_npc.h"
#include "world/npc/specific_npc_links.h"
#include "world/npc/talking_object.h"

namespace vc {

class NpcWorld : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        sectors = GameObject::Create("Sectors")
                      ->AddComponent<SectorManager>();  // 10 x 10 of 100 m around the origin
        GameObject* camera = GameObject::Create("Main Camera");
        camera->set_tag(Camera::MainCameraTag);
        camera->AddComponent<Camera>();
        walkSet = std::make_shared<AnimatorController>("NPC walk");
        walkSet->AddParameter("Walk", AnimatorControllerParameterType::Bool);
        walkSet->AddParameter("BiCycle", AnimatorControllerParameterType::Bool);
        walkSet->AddState("Idle");
        Step();
    }

    // An NPC template of the faction; its controllers come from AddController.
    GameObject* NpcTemplate(Faction faction, ActionType temper = ActionType::Neutral,
                            std::string name = "NPC") {
        GameObject* root = GameObject::CreateTemplate(std::move(name));
        auto* status = root->AddComponent<BaseStatusNPC>();
        status->Faction = faction;
        auto* npc = root->AddComponent<HumanoidNPC>();
        npc->StatusNpc = status;
        status->BaseNPC = npc;
        auto* animator = root->AddComponent<Animator>();
        animator->SetController(walkSet);
        npc->NPCAnimator = animator;
        auto* links = root->AddComponent<SpecificNPCLinks>();
        links->SmartActionType = temper;
        npc->SpecificNpcLinks = links;
        GameObject* model = GameObject::Create("Model", root);
        auto* capsule = model->AddComponent<CapsuleCollider>();
        capsule->SetCenter(Vector3(0.0f, 0.85f, 0.0f));
        npc->RootModel = model;
        GameObject* voice = GameObject::Create("Voice", root);
        voice->AddComponent<AudioSource>();
        npc->NPCPhrases = voice->AddComponent<TalkingObject>();
        return root;
    }

    // A controller template of the kind, linked to the NPC template.
    template <class C>
    C* AddController(GameObject* npcTemplate, NPCControllerType kind) {
        GameObject* object = GameObject::CreateTemplate(npcTemplate->name() + " " +
                                                        std::string(kNPCControllerTypeMembers.Name(kind)));
        C* controller = object->AddComponent<C>();
        npcTemplate->GetComponent<BaseNPC>()->Controllers.push_back({kind, controller});
        return controller;
    }

    HumanoidNPC* Spawn(GameObject* npcTemplate, Vector3 at = Vector3::zero()) {
        auto* npc = pool->GetFromPool(npcTemplate, at)->GetComponent<HumanoidNPC>();
        // Alive with full health, whether or not the status does it on leaving the pool.
        if (BaseStatusNPC* status = npc->StatusNpc.get(); status->Health.Current <= 0.0f)
            status->Initialization(true);
        return npc;
    }

    static bool Walking(const BaseNPC* npc) { return npc->NPCAnimator->GetBool("Walk"); }

    PoolManager* pool = nullptr;
    SectorManager* sectors = nullptr;
    std::shared_ptr<AnimatorController> walkSet;
};

}  // namespace vc
