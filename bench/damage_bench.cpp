// Cost of one hit on a human with its overall alarm among 500 registered entities: the damage rule,
// the search of the NPCs within 20 m, the sight-line rays to them and the alarms they hear (goal: at
// most 20 us median, 0 allocations).
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "characters/damage/hit_entity.h"
#include "characters/player_manager.h"
#include "characters/registry/entity_manager.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/prelude.h"
#include "framework/pool/pool_manager.h"
#include "world/npc/base_npc.h"
#include "world/status/base_status_npc.h"
#include "world/npc/smart_humanoid_controller.h"
#include "world/npc/specific_npc_links.h"

namespace {

// Stands in for a human: the base rule, then the alarm around it.
class HitHuman : public vc::HitEntity {
public:
    void OnHit(vc::DamageType damageType, vc::HitEntity* owner, float damage, engine::Vector3 hitPos,
               engine::Vector3 hitVector, float defenceReduction) override {
        HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        if (owner != nullptr)
            vc::EntityManager::Instance().OverallAlarm(owner, this, transform().position(), 20.0f);
    }
};

constexpr int kEntities = 500;

void BM_HitWithOverallAlarm(benchmark::State& state) {
    engine::Runtime runtime;
    using engine::GameObject;
    using engine::Vector3;
    GameObject::Create("PoolManager")->AddComponent<vc::PoolManager>();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(600, 1, 600));
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition(Vector3(-8, 2, 0));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 4, 30));

    vc::HitEntity* player = GameObject::Create("Player")->AddComponent<vc::HitEntity>();
    player->Faction = vc::Faction::Player;
    player->transform().SetPosition(Vector3(0, 0, -5));
    player->NpcShootVectorOffset = Vector3(0, 1.5f, 0);
    player->Initialization(true);
    vc::PlayerManager* players = GameObject::Create("PlayerManager")->AddComponent<vc::PlayerManager>();
    players->SetPlayer(player);
    players->PlayerSignlineMask = ~0;

    // The fighting controller the alarmed NPCs take from the pool.
    auto* smart = GameObject::CreateTemplate("Smart")->AddComponent<vc::SmartHumanoidController>();

    // 400 NPCs and 100 other entities on a 25 x 20 grid, 4 m apart: a few dozen within 20 m.
    for (int i = 0; i < kEntities; ++i) {
        GameObject* object = GameObject::Create("Entity");
        object->transform().SetPosition(Vector3(static_cast<float>(i % 25) * 4.0f - 48.0f, 0.0f,
                                                static_cast<float>(i / 25) * 4.0f - 38.0f));
        vc::HitEntity* entity = nullptr;
        if (i % 5 == 4) {
            entity = object->AddComponent<vc::HitEntity>();
            entity->Faction = vc::Faction::Civilian;
        } else {
            auto* npc = object->AddComponent<vc::BaseStatusNPC>();
            vc::BaseNPC* root = object->AddComponent<vc::BaseNPC>();
            auto* links = object->AddComponent<vc::SpecificNPCLinks>();
            links->SmartActionType = i % 7 == 0 ? vc::ActionType::Coward : vc::ActionType::Neutral;
            root->SpecificNpcLinks = links;
            root->Controllers = {{vc::NPCControllerType::Smart, smart}};
            npc->BaseNPC = root;
            static constexpr vc::Faction kFactions[] = {vc::Faction::Civilian, vc::Faction::Gang,
                                                        vc::Faction::Police, vc::Faction::Mafia};
            npc->Faction = kFactions[i % 4];
            entity = npc;
        }
        entity->Initialization(true);
    }

    GameObject* victimObject = GameObject::Create("Human");
    auto* victim = victimObject->AddComponent<HitHuman>();
    victim->Faction = vc::Faction::Civilian;
    victim->Health.Max = 1e9f;
    victim->Initialization(true);
    vc::HitEntity* thug = GameObject::Create("Thug")->AddComponent<vc::HitEntity>();
    thug->Faction = vc::Faction::Gang;
    thug->Initialization(true);
    runtime.StepFrames(2);

    // Warm: the alarm lists and the targets the alarmed NPCs take.
    victim->OnHit(vc::DamageType::MeleeHit, thug, 1.0f, Vector3::zero(), Vector3::forward(), 0.0f);
    std::vector<vc::BaseStatusNPC*> heard;
    vc::EntityManager::Instance().FindAllClosestNPCs(victim->transform().position(), 20.0f, true, heard);
    if (heard.empty()) {
        state.SkipWithError("no NPC hears the alarm");
        return;
    }

    {
        bench::AllocationsPerIteration allocs(state);
        for (auto _ : state) {
            // Every hit alarms again, as after the 2 s reload.
            vc::EntityManager::Instance().ForgetOverallCaller(thug);
            victim->OnHit(vc::DamageType::MeleeHit, thug, 1.0f, Vector3::zero(), Vector3::forward(), 0.0f);
        }
    }
    state.counters["heard"] = static_cast<double>(heard.size());
}
BENCHMARK(BM_HitWithOverallAlarm);

}  // namespace
