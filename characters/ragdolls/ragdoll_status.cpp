/*
 * Turns the bones of a lying ragdoll into one damageable and decides when it may get up. Init
 * gathers the bodies, equips the named bones with receivers and registers the ragdoll; a timer
 * polled in Update then asks the wake-uper to act, while FixedUpdate watches for water. Hits and
 * drowning meet in OnDie, which kills the character first and then ends the ragdoll of a
 * non-player. DeInit undoes Init, and the receiver components stay on the bones for the next
 * knock-down.
 */
#include "characters/ragdolls/ragdoll_status.h"

#include <algorithm>
#include <cmath>

#include "characters/ragdolls/ragdoll_damage_reciever.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/registry/entity_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/pool/pool_manager.h"

namespace vc {

RagdollWakeUper* RagdollStatus::WakeUper() const {
    return wakeUper.get();
}

namespace {

// How the registry finishes off a ragdoll lying near a clearing.
void FinishOff(GameBehaviour* ragdoll) {
    auto* status = dynamic_cast<RagdollStatus*>(ragdoll);
    RagdollWakeUper* w = status != nullptr ? status->WakeUper() : nullptr;
    if (w != nullptr) w->DeInitRagdoll(true, true, false);
}

void GatherBodies(Transform& t, std::vector<Ref<Rigidbody>>& out) {
    if (Rigidbody* body = t.GetComponent<Rigidbody>()) out.emplace_back(body);
    for (Transform* child : t.children()) GatherBodies(*child, out);
}

// Kinematic bodies are skipped, as they take no velocity from physics, but their children are
// still visited.
void StopBodies(Transform& t) {
    if (Rigidbody* body = t.GetComponent<Rigidbody>(); body != nullptr && !body->isKinematic()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
    for (Transform* child : t.children()) StopBodies(*child);
}

}  // namespace

// Only the setup and the speed limit are copied. Bodies, receivers, wake-uper and the check timer
// belong to one knock-down, so a copy starts without them and needs its own Init.
RagdollStatus::RagdollStatus(const RagdollStatus& other)
    : HitEntity(other),
      BoneSource(other.BoneSource),
      WaterSensor(other.WaterSensor),
      canNotWakeUpSpeed(other.canNotWakeUpSpeed) {}

void RagdollStatus::Init(float maxHp, float currentHp, const vc::Defence& newDefence, GameObject* rootObject,
                         vc::Faction newFaction) {
    mainRootObject = rootObject;
    EntityManager::FinishOffRagdoll = &FinishOff;
    EntityManager::Instance().RegisterLivingRagdoll(this);
    wakeUper = GetComponent<RagdollWakeUper>();
    Health.Max = maxHp;
    Health.Current = currentHp;
    Defence = newDefence;
    Dead = false;
    Faction = newFaction;
    KilledByAbillity = WeaponNameList::None;
    const RagdollWakeUper* w = wakeUper.get();
    // The wake-uper must know its character by now, since IsPlayer picks the limit here; its own
    // Init sets that link before it calls this one.
    canNotWakeUpSpeed = w != nullptr && w->IsPlayer() ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;
    // DeInit empties the list, so a body knocked down again while it still lies keeps the bodies
    // it gathered the first time.
    if (rigidbodies.empty() && rootObject != nullptr) GatherBodies(rootObject->transform(), rigidbodies);
    if (vc::WaterSensor* sensor = WaterSensor.get()) sensor->Init();
    AddRecievers(newFaction);
}

void RagdollStatus::AddRecievers(vc::Faction newFaction) {
    damageRecievers.clear();
    GameObject* root = mainRootObject.get();
    for (const Ref<Rigidbody>& ref : rigidbodies) {
        Rigidbody* body = ref.get();
        if (body == nullptr) continue;
        const std::string& bone = body->name();
        // Bodies of other bones stay in the list and still take part in ApplyForce; they just get
        // no receiver.
        if (std::find(SourcedBonesNames.begin(), SourcedBonesNames.end(), bone) == SourcedBonesNames.end())
            continue;
        // A pooled ragdoll keeps its receivers between knock-downs, without a status in between.
        auto* reciever = body->GetComponent<RagdollDamageReciever>();
        // A body knocked down again while it lies keeps the sensor it has.
        GameObject* sensor = reciever != nullptr ? reciever->RecieverSensor.get() : nullptr;
        if (bone == ChestName && sensor == nullptr && BoneSource.get() != nullptr) {
            try {
                sensor = PoolManager::Instance()->GetFromPool(BoneSource.get());
            } catch (const std::exception& error) {
                Log::Error(std::string("RagdollStatus: no sensor for the chest: ") + error.what());
            }
            // Without its sensor the rest of the body takes no hits of its own.
            if (sensor == nullptr) return;
            sensor->transform().SetParent(&body->transform());
            sensor->transform().SetLocalPosition(Vector3::zero());
            sensor->transform().SetLocalRotation(Quaternion::identity());
        }
        if (reciever == nullptr) reciever = body->gameObject()->AddComponent<RagdollDamageReciever>();
        reciever->SetEnabled(true);
        reciever->RdStatus = this;
        reciever->Faction = newFaction;
        reciever->NpcShootVectorOffset = Vector3::zero();
        reciever->rootParent = root != nullptr ? &root->transform() : nullptr;
        reciever->DamageMultiplier = bone == HeadName ? HeadDamageMultiplier : DefaultDamageMultiplier;
        reciever->RecieverSensor = sensor;
        damageRecievers.emplace_back(reciever);
    }
}

// The timer stops first and the receivers are switched off rather than removed, so AddRecievers
// can find them on the bones and enable them again.
void RagdollStatus::DeInit() {
    nextCheck = -1.0f;
    for (const Ref<RagdollDamageReciever>& ref : damageRecievers) {
        if (RagdollDamageReciever* reciever = ref.get()) {
            reciever->DeInit();
            reciever->SetEnabled(false);
        }
    }
    damageRecievers.clear();
    rigidbodies.clear();
    EntityManager::Instance().UnregisterRagdoll(this);
}

void RagdollStatus::CheckWakeUpAbility() {
    if (!gameObject()->activeInHierarchy()) return;
    nextCheck = Time::time() + kFirstCheckDelay;
}

void RagdollStatus::OnDisable() {
    nextCheck = -1.0f;
}

bool RagdollStatus::BodyIsStill() const {
    for (const Ref<RagdollDamageReciever>& ref : damageRecievers) {
        RagdollDamageReciever* reciever = ref.get();
        if (reciever != nullptr && reciever->Magnitude() > canNotWakeUpSpeed) return false;
    }
    return true;
}

// A check armed at time 10 first runs at 12, then at 13, 14 and so on until the body lies still.
// Success ends the polling; CheckWakeUpAbility has to start it again after another fall.
void RagdollStatus::Update() {
    if (nextCheck < 0.0f || Time::time() < nextCheck) return;
    RagdollWakeUper* w = wakeUper.get();
    if (w == nullptr) {
        nextCheck = -1.0f;
        return;
    }
    if (BodyIsStill()) {
        nextCheck = -1.0f;
        w->SetRagdollWakeUpStatus(true);
        return;
    }
    // The next check is set before TryWakeup, because the damage dealt there can end the ragdoll:
    // DeInit then sets the timer to -1, and a later write would revive it.
    nextCheck = Time::time() + kCheckPeriod;
    w->TryWakeup();
}

vc::WaterSensor* RagdollStatus::ActiveWaterSensor() const {
    if (vc::WaterSensor* own = WaterSensor.get()) return own;
    for (const Ref<RagdollDamageReciever>& ref : damageRecievers) {
        const RagdollDamageReciever* reciever = ref.get();
        GameObject* sensor = reciever != nullptr ? reciever->RecieverSensor.get() : nullptr;
        if (sensor != nullptr) return sensor->GetComponent<vc::WaterSensor>();
    }
    return nullptr;
}

void RagdollStatus::FixedUpdate() {
    if (Dead || mainRootObject.get() == nullptr || damageRecievers.empty()) return;
    const vc::WaterSensor* sensor = ActiveWaterSensor();
    // The value passed on is the height of the water surface, and it ends up as the height the
    // hips float to. Drowning kills, so the Dead test above lets this happen once per knock-down.
    if (sensor != nullptr && sensor->InWater()) Drowning(sensor->CurrWaterSurfaceHeight(), 1.0f);
}

void RagdollStatus::ApplyForce(Rigidbody* appliedBodyPart, Vector3 force) {
    for (const Ref<Rigidbody>& rb : rigidbodies) {
        if (rb == nullptr) continue;
        const float share = rb.get() == appliedBodyPart ? ToSpecificBodyForceCounter : 1.0f;
        // VelocityChange ignores mass, so light and heavy bones gain the same speed.
        rb->AddForce(force * share, ForceMode::VelocityChange);
    }
}

HitEntity* RagdollStatus::MainHitEntity() const {
    const RagdollWakeUper* w = wakeUper.get();
    return w != nullptr ? w->OriginHitEntity() : nullptr;
}

void RagdollStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos,
                          Vector3 hitVector, float defenceReduction) {
    if (HitEntity* main = MainHitEntity()) main->KilledByAbillity = KilledByAbillity;
    // Taken before the damage is dealt, so the hit that kills is still reported below while hits
    // on a body already dead are not.
    const bool wasDead = Dead;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // The character hears of the hit as it came, before the defence; a bad or negative one never heals.
    if (wasDead || !std::isfinite(damage) || damage <= 0.0f) return;
    if (RagdollWakeUper* w = wakeUper.get()) w->OnHealthChange(damage);
}

void RagdollStatus::OnDie(DamageType damageType) {
    if (Dead) return;
    // Set before anything else is told, so a death that comes back here through the character's
    // own handling stops at the test above.
    Dead = true;
    LastDamageType = damageType;
    RagdollWakeUper* w = wakeUper.get();
    if (HitEntity* main = MainHitEntity(); main != nullptr && main != this) {
        main->KilledByAbillity = KilledByAbillity;
        // The character has to die before DeInitRagdoll runs, since that call drops the
        // wake-uper's links to it.
        main->Die(LastHitOwner.get());
        // The death is the ragdoll's: what killed it, not the finishing blow Die deals.
        main->LastDamageType = damageType;
    }
    // The player's own death handling ends its ragdoll.
    if (w != nullptr && !w->IsPlayer()) w->DeInitRagdoll(true, true, false);
}

void RagdollStatus::Drowning(float waterDepth, float /*drowningDamageCounter*/) {
    // The float is set up before OnDie: ending an NPC's ragdoll clears the NPC link that the
    // wake-uper's Drowning tests, and the body would then get no float.
    if (RagdollWakeUper* w = wakeUper.get()) w->Drowning(waterDepth);
    if (Dead) return;
    GameObject* root = mainRootObject.get();
    OnDie(DamageType::Water);
    // Clears the speed of the fall from every bone, as RagdollDrowning::Init stops only the hips.
    if (root != nullptr) StopBodies(root->transform());
}

}  // namespace vc
