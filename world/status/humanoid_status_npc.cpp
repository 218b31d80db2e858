/*
 * Swaps a knocked-down or killed humanoid for a pooled ragdoll and keeps track of that body until
 * it gets up or is returned. Every ReplaceOnRagdoll form ends in Replace, which poses the ragdoll
 * like the model, sets it moving, hides the NPC and then either prepares a wake-up or schedules
 * the body's return. currentRagdoll marks a swap in progress: Replace refuses a second one, and
 * DeInit and OnDie use it to decide what happens to the body.
 */
#include "world/status/humanoid_status_npc.h"

#include <algorithm>
#include <exception>
#include <string>

#include "characters/death/player_die_manager.h"
#include "characters/ragdolls/ragdoll_drowning.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/registry/entity_manager.h"
#include "engine/core/log.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "framework/pool/pool_manager.h"
#include "world/npc/base_npc.h"
#include "world/factions/factions_manager.h"
#include "world/npc/humanoid_npc.h"

namespace vc {
namespace {

// Turns the exception of a scene without a pool into null, so callers can simply test for it.
PoolManager* ScenePool() {
    try {
        return PoolManager::Instance();
    } catch (const NotInitializedError&) {
        return nullptr;
    }
}

Transform* HipsOf(GameObject* ragdoll) {
    if (ragdoll == nullptr) return nullptr;
    if (Transform* hips = ragdoll->transform().Find("metarig/mixamorig:Hips")) return hips;
    return ragdoll->transform().Find("metarig/hips");
}

// The ragdoll takes the model's pose part by part; parts the model lacks keep theirs, with their
// subtrees.
void PoseLike(Transform& model, Transform& ragdoll, int layer) {
    // A negative layer means the layer was not resolved, and the ragdoll keeps its own.
    ragdoll.SetPosition(model.position());
    ragdoll.SetRotation(model.rotation());
    ragdoll.SetLocalScale(model.localScale());
    if (layer >= 0) ragdoll.gameObject()->set_layer(layer);
    // A ragdoll back from the pool may still be frozen from getting up.
    if (Rigidbody* body = ragdoll.GetComponent<Rigidbody>()) body->SetIsKinematic(false);
    for (int i = 0; i < ragdoll.childCount(); ++i) {
        Transform* child = ragdoll.GetChild(i);
        if (Transform* match = model.Find(child->name())) PoseLike(*match, *child, layer);
    }
}

// The same walk once the ragdoll is active (a body only moves in the world then).
void StartMoving(Transform& model, Transform& ragdoll, Vector3 velocity) {
    if (Rigidbody* body = ragdoll.GetComponent<Rigidbody>()) body->SetVelocity(velocity);
    for (int i = 0; i < ragdoll.childCount(); ++i) {
        Transform* child = ragdoll.GetChild(i);
        if (Transform* match = model.Find(child->name())) StartMoving(*match, *child, velocity);
    }
}

}  // namespace

void HumanoidStatusNPC::Awake() {
    BaseStatusNPC::Awake();
    // Looked up only while still -1, so an index already found is kept.
    if (SmallDynamicLayerNumber == -1) SmallDynamicLayerNumber = LayerMask::NameToLayer("SmallDynamic");
    if (WaterSensor.get() == nullptr) WaterSensor = GetComponentInChildren<vc::WaterSensor>(true);
}

void HumanoidStatusNPC::Init() {
    BaseStatusNPC::Init();
    if (vc::WaterSensor* sensor = WaterSensor.get()) sensor->Init();
}

// The references are taken into locals and the members reset first, so callbacks run by returning
// the ragdoll find nothing held here. For a dead NPC the body is left lying, because its return
// was arranged when it was made a corpse.
void HumanoidStatusNPC::DeInit() {
    BaseStatusNPC::DeInit();
    GameObject* ragdoll = currentRagdoll.get();
    vc::RagdollWakeUper* wakeUper = currentWakeUper.get();
    currentRagdoll.Reset();
    currentWakeUper.Reset();
    IsInWater = false;
    // Pooled while it lay knocked down: the body goes too, or its get-up would later stand up
    // whichever life of this NPC is out then.
    if (Dead || ragdoll == nullptr) return;
    if (wakeUper != nullptr) wakeUper->DeInitRagdoll(false, false, true);
    if (PoolManager* pool = ScenePool()) pool->ReturnToPool(ragdoll);
}

Transform* HumanoidStatusNPC::GetRagdollHips() const {
    return HipsOf(currentRagdoll.get());
}

// Crime and alarm go out before the damage, since a fatal hit sends the NPC to its pool within the
// last call. Hits without an owner, such as drowning, raise neither.
void HumanoidStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos,
                              Vector3 hitVector, float defenceReduction) {
    if (Dead) return;
    if (owner != nullptr && owner->Faction == Faction::Player) {
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) factions->PlayerAttackHuman(this);
    }
    if (owner != nullptr)
        EntityManager::Instance().OverallAlarm(owner, this, transform().position(), AlarmShoutRange);
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::KnockDown(const Collision* /*collision*/) {
    // After a collision that killed, the NPC is already in its pool with its ragdoll forgotten.
    if (!Ragdollable || Dead || !gameObject()->activeInHierarchy()) return;
    ReplaceOnRagdoll(!Dead, DamageType::Bullet);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, DamageType damageType) {
    GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, damageType);
}

// The impulse is added once Replace has left the ragdoll active. If no ragdoll was made, HipsOf
// gives null and nothing is pushed.
void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, Vector3 forceVector, DamageType damageType) {
    GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, damageType);
    // The game's rig names its hips "mixamorig:Hips"; a plain "hips" rig is pushed the same.
    Transform* hips = HipsOf(ragdoll);
    if (Rigidbody* body = hips != nullptr ? hips->GetComponent<Rigidbody>() : nullptr)
        body->AddForce(forceVector, ForceMode::Impulse);
}

// Health above zero lets the body get up again; this form also shouts the alarm.
void HumanoidStatusNPC::ReplaceOnRagdoll(float health, GameObject*& initedRagdoll) {
    Replace(health > 0.0f, initedRagdoll, LastDamageType, true);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, GameObject*& initedRagdoll, DamageType damageType) {
    Replace(canWakeUp, initedRagdoll, damageType, false);
}

void HumanoidStatusNPC::Replace(bool canWakeUp, GameObject*& initedRagdoll, DamageType /*damageType*/,
                                bool healthForm) {
    initedRagdoll = nullptr;
    GameObject* ragdollTemplate = Ragdoll.get();
    // One body at a time: a second knock-down while the first ragdoll is held changes nothing, and
    // the caller gets null.
    if (ragdollTemplate == nullptr || currentRagdoll.get() != nullptr) return;
    // Special ragdolls are for deaths only. A body that can wake up, or a transformer, uses its
    // own template.
    if (!canWakeUp && !IsTransformer) {
        if (const PlayerDieManager* dieManager = PlayerDieManager::Instance()) {
            if (GameObject* special = dieManager->GetSpecificRagdoll(LastDamageType))
                ragdollTemplate = special;
        }
    }
    PoolManager* pool = ScenePool();
    GameObject* ragdoll = nullptr;
    try {
        if (pool != nullptr) ragdoll = pool->GetFromPool(ragdollTemplate);
    } catch (const std::exception&) {
        ragdoll = nullptr;
    }
    if (ragdoll == nullptr) {
        // The NPC stays standing, or dies without a body.
        Log::Error("Current ragdoll for object " + gameObject()->name() + " not inited!");
        return;
    }
    currentRagdoll = ragdoll;
    // The ragdoll may go back long after this NPC has taken another, so the reference is cleared
    // only if it still names this body. The Ref also covers an NPC that is gone by then.
    pool->AddBeforeReturnEvent(
        ragdoll, [self = Ref<HumanoidStatusNPC>(this), taken = Ref<GameObject>(ragdoll)](GameObject*) {
            if (HumanoidStatusNPC* status = self.get(); status != nullptr && status->currentRagdoll == taken)
                status->currentRagdoll.Reset();
        });

    Transform& ragdollRoot = ragdoll->transform();
    ragdollRoot.SetPositionAndRotation(transform().position(), transform().rotation());
    if (!healthForm) initedRagdoll = ragdoll;
    // LastDamage is itself capped here, which bounds the launch speed. With a threshold of 50 and
    // a reduction of 10, damage of 80 is cut to 50 and the hit vector is scaled by 5.
    LastDamage = std::min(LastDamage, VelocityTreshold);
    ragdollStartVelocity = LastHitVector * (LastDamage / VelocityReduction);

    GameObject* model = Model();
    // Inactive while the parts are posed; velocities follow only after it is active again.
    ragdoll->SetActive(false);
    if (model != nullptr) PoseLike(model->transform(), ragdollRoot, SmallDynamicLayerNumber);
    ragdoll->SetActive(true);
    if (model != nullptr) StartMoving(model->transform(), ragdollRoot, ragdollStartVelocity);
    // Has to come before the NPC is deactivated further down, while it can still speak.
    if (healthForm) ShoutAlarm();

    ragdollRoot.SetParent(nullptr);
    initedRagdoll = ragdoll;
    gameObject()->SetActive(false);

    if (IsInWater) {
        // The component is added for this one use and destroyed before the ragdoll returns, so the
        // next NPC to take the body does not inherit a drowning.
        if (RagdollDrowning* drowning = ragdoll->AddComponent<RagdollDrowning>()) {
            drowning->Init(GetRagdollHips(), LastWaterHeight);
            pool->AddBeforeReturnEvent(ragdoll, [held = Ref<RagdollDrowning>(drowning)](GameObject*) {
                if (RagdollDrowning* d = held.get()) Object::Destroy(d);
            });
        }
    }

    Transform* hips = GetRagdollHips();
    if (!canWakeUp) {
        if (hips != nullptr) vc::RagdollWakeUper::SetupRagdollMark(hips->gameObject());
        // A destroy time of zero or less schedules no return, and the body stays.
        if (RagdollDestroyTime > 0.0f) pool->ReturnToPoolWithDelay(ragdoll, RagdollDestroyTime);
        return;
    }
    GameObject* wakeUpTemplate = RagdollWakeUper.get();
    if (wakeUpTemplate == nullptr) return;
    // Inactive children are searched too, so a wake-up object left on a reused ragdoll is found
    // and no second one is taken from the pool.
    vc::RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<vc::RagdollWakeUper>(true);
    if (wakeUper == nullptr && hips != nullptr) {
        try {
            GameObject* taken = pool->GetFromPool(wakeUpTemplate, hips->position());
            // Hung on the hips at zero offset, so it travels with the falling body rather than
            // staying where the NPC stood.
            taken->transform().SetParent(hips);
            taken->transform().SetLocalPosition(Vector3::zero());
            taken->transform().SetLocalRotation(Quaternion::identity());
            wakeUper = taken->GetComponent<vc::RagdollWakeUper>();
        } catch (const std::exception& error) {
            Log::Error(error.what());
        }
    }
    // Null when none could be had; the body then lies without getting up, and OnDie finds no
    // wake-up object to stop.
    currentWakeUper = wakeUper;
    // The NPC's present health, defence and faction go along, so the lying body is set up with the
    // values of the one it replaces.
    if (wakeUper != nullptr) wakeUper->Init(gameObject(), Health.Max, Health.Current, Defence, Faction);
}

GameObject* HumanoidStatusNPC::Model() const {
    const vc::BaseNPC* npc = BaseNPC.get();
    return npc != nullptr ? npc->RootModel.get() : nullptr;
}

void HumanoidStatusNPC::ShoutAlarm() {
    HumanoidNPC* npc = GetComponent<HumanoidNPC>();
    if (npc == nullptr) return;
    try {
        npc->TryTalk(TalkingObject::PhraseType::Alarm);
    } catch (const std::exception&) {
        // A voice that fails leaves the body falling as it is.
    }
}

void HumanoidStatusNPC::OnDie(DamageType damageType) {
    if (Dead) return;
    // The kill is a crime of its own, besides the hit's.
    if (const HitEntity* killer = LastHitOwner.get();
        killer != nullptr && killer->Faction == Faction::Player) {
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) factions->CommitedACrime();
    }
    // The body is settled before the base call, which pools the NPC. A standing NPC is swapped for
    // a corpse that cannot wake; one already lying keeps its ragdoll, and only its wake-up is
    // ended.
    if (currentRagdoll.get() == nullptr) {
        ReplaceOnRagdoll(false, damageType);
    } else if (vc::RagdollWakeUper* wakeUper = currentWakeUper.get()) {
        wakeUper->DeInitRagdoll(true, false, false);
    }
    BaseStatusNPC::OnDie(damageType);
}

void HumanoidStatusNPC::Drowning(float waterHight, float drowningDamageCounter) {
    // Set before the hit: a fatal one builds the ragdoll inside OnHit, and Replace reads the flag
    // there to add the drowning. A counter of 2 with 5 points deducted would make a hit of 10.
    IsInWater = true;
    OnHit(DamageType::Water, nullptr, drowningDamageCounter * DeductedHpForDrowning, Vector3::zero(),
          Vector3::zero(), 0.0f);
    LastWaterHeight = waterHight;
}

// Only forgets the body and returns nothing to the pool. With no ragdoll held, the NPC can be
// knocked down again.
void HumanoidStatusNPC::RagdollEnded() {
    currentRagdoll.Reset();
    currentWakeUper.Reset();
}

}  // namespace vc
