#pragma once
// RagdollWorld: a headless world with a pool and the game's humanoid and its pooled ragdoll, and a
// knock-down of that ragdoll standing in for the player (a Human) or an NPC.
#include <gtest/gtest.h>

#include <string>

#include "characters/humans/human.h"
#include "characters/ragdolls/ragdoll_damage_reciever.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/physics_layers.h"
#include "content/ragdoll/humanoid_ragdoll.h"
#include "engine/physics/box_collider.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "world/status/humanoid_status_npc.h"

namespace vc {

enum class RagdollOf { Player, Npc };

class RagdollWorld : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        model = humanoid::BuildHumanoid(*GameObject::Create("human"));
        ShapeModel(*model);
        ragdollTemplate = BuildHumanoidRagdoll(*model, &GameObject::CreateTemplate("Ragdolls")->transform());
        ASSERT_NE(ragdollTemplate, nullptr);
    }

    // The model lying with its hips 'height' up, face up or down, its head toward 'yaw'; the root
    // stays upright, as a character's does.
    void LieDown(float height, bool faceUp, float yaw) {
        Transform* hips = RagdollHips(*model);
        model->transform().SetPositionAndRotation({0, height - hips->localPosition().y, 0},
                                                  Quaternion::Euler(0, yaw, 0));
        hips->SetLocalRotation(Quaternion::Euler(faceUp ? -90.0f : 90.0f, 0, 0));
    }

    // Changes the model before its ragdoll is built.
    virtual void ShapeModel(GameObject& /*model*/) {}

    // A static box whose top is at 'top'.
    GameObject* Ground(float top = 0.0f, int layer = Layers::Terrain, Vector3 size = {100, 1, 100}) {
        GameObject* g = GameObject::Create("ground");
        g->set_layer(layer);
        g->transform().SetPosition({0, top - size.y * 0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }

    // The pooled ragdoll in the model's pose moving at 'velocity', standing in for a hidden character.
    RagdollWakeUper* KnockDown(RagdollOf of, Vector3 velocity = Vector3::zero(), float health = 80.0f) {
        ragdoll = pool->GetFromPool(ragdollTemplate);
        PoseRagdollLike(*ragdoll, *model, velocity);
        GameObject* object = GameObject::Create("character");
        object->transform().SetPositionAndRotation(model->transform().position(),
                                                   model->transform().rotation());
        if (of == RagdollOf::Player) {
            object->set_tag("Player");
            character = object->AddComponent<Human>();
        } else {
            character = object->AddComponent<HumanoidStatusNPC>();
        }
        character->Health.Max = 100.0f;
        character->Health.Current = health;
        object->SetActive(false);
        RagdollWakeUper* w = ragdoll->GetComponentInChildren<RagdollWakeUper>();
        w->Init(object, 100.0f, health, {}, of == RagdollOf::Player ? Faction::Player : Faction::Civilian);
        return w;
    }

    // Steps until the state is reached, at most 'seconds'.
    bool StepUntil(const RagdollWakeUper* w, RagdollState state, float seconds) {
        for (float t = 0.0f; t < seconds && w->CurrentState != state; t += 1.0f / 60.0f) Step();
        return w->CurrentState == state;
    }
    bool StepUntilEnded(const RagdollWakeUper* w, float seconds) {
        for (float t = 0.0f; t < seconds && w->MainObject() != nullptr; t += 1.0f / 60.0f) Step();
        return w->MainObject() == nullptr;
    }

    RagdollDamageReciever* Reciever(const std::string& bone) const {
        for (RagdollDamageReciever* r : ragdoll->GetComponentsInChildren<RagdollDamageReciever>()) {
            if (r->name() == bone) return r;
        }
        return nullptr;
    }
    int RagdollsInUse() const {
        const PoolManager::PoolConfig* ragdolls = pool->FindPool(ragdollTemplate->name());
        return ragdolls != nullptr ? ragdolls->ItemsInUse() : 0;
    }

    PoolManager* pool = nullptr;
    GameObject* model = nullptr;
    GameObject* ragdollTemplate = nullptr;
    GameObject* ragdoll = nullptr;
    HitEntity* character = nullptr;
};

}  // namespace vc
