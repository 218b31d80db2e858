/*
 * Feeds three sources of trouble into one NPC: alarms, hard contacts and excessive speed. A
 * contact is turned into damage first, and only damage at the threshold or above becomes a hit
 * followed by the knock-down hook. The speed check runs from a slow ticker that Awake creates and
 * FixedUpdate drives, measuring from the position OnEnable stored. Death places the drop while the
 * body is still where it fell, then returns the object to the pool.
 */
#include "world/status/base_status_npc.h"

#include <cmath>

#include "characters/registry/entity_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "framework/flow/game_manager.h"
#include "framework/pool/pool_manager.h"
#include "vehicles/vehicle_status.h"
#include "world/npc/base_npc.h"
#include "world/pick_up_manager.h"

namespace vc {
namespace {

// Vectors of almost no length give zero rather than a direction made of rounding noise.
Vector3 SafeNormalized(Vector3 v) {
    return v.Magnitude() > 0.00001f ? v.Normalized() : Vector3::zero();
}

}  // namespace

BaseStatusNPC::BaseStatusNPC() {
    SetEntityKind(EntityKind::StatusNPC);
}

BaseStatusNPC::BaseStatusNPC(const BaseStatusNPC& other)
    : HitEntity(other), BaseNPC(other.BaseNPC), isTransformer(other.isTransformer) {}

void BaseStatusNPC::Awake() {
    HitEntity::Awake();
    if (bigDynamicLayerNumber == -1) bigDynamicLayerNumber = LayerMask::NameToLayer("BigDynamic");
    slowUpdateProc = SlowUpdateProc([this] { SpeedCheck(); }, 1.0f);
    isTransformer = FindTransformer();
    if (BaseNPC.get() == nullptr) BaseNPC = GetComponent<vc::BaseNPC>();
}

void BaseStatusNPC::Init() {
    Initialization(true);
}

void BaseStatusNPC::DeInit() {}

// Starting from the present position keeps a move made while disabled, such as a respawn
// elsewhere, from counting as speed. The timer gives a grace period before falls are judged.
void BaseStatusNPC::OnEnable() {
    lastPosition = transform().position();
    checkSpeedTimer = CheckSpeedTime;
}

void BaseStatusNPC::FixedUpdate() {
    slowUpdateProc.ProceedOnFixedUpdate();
}

void BaseStatusNPC::OnStatusAlarm(HitEntity* disturber) {
    if (vc::BaseNPC* npc = BaseNPC.get()) npc->OnAlarm(disturber);
}

float BaseStatusNPC::CollisionDamage(const Collision& collision) const {
    if (collision.contacts.empty()) return 0.0f;
    const ContactPoint& contact = collision.contacts.front();
    // Only the speed along the contact normal counts, so a grazing contact does little. A normal
    // speed of 6 gives 6, below the threshold of 10; from a big body it gives 18, and from behind
    // as well 36.
    float damage = std::fabs(Vector3::Dot(collision.relativeVelocity, contact.normal));
    const GameObject* other =
        contact.otherCollider != nullptr ? contact.otherCollider->gameObject() : nullptr;
    if (other != nullptr && bigDynamicLayerNumber >= 0 && other->layer() == bigDynamicLayerNumber)
        damage *= OnBigDynamicCollisionForceCounter;
    // Compares directions only: the relative velocity must lie within about 78 degrees of the
    // NPC's forward.
    if (Vector3::Dot(transform().forward(), SafeNormalized(collision.relativeVelocity)) > 0.2f)
        damage *= OnBackCollisionForceCounter;
    return damage;
}

void BaseStatusNPC::OnCollisionEnter(const Collision& collision) {
    OnCollision(collision);
}

void BaseStatusNPC::OnCollision(const Collision& collision) {
    const float damage = CollisionDamage(collision);
    // A collision without contacts gives 0 and returns here, so front() below has an element to
    // read.
    if (damage < OnCollisionKnockingTreshold) return;
    const ContactPoint& contact = collision.contacts.front();
    HitEntity* driver = nullptr;
    if (contact.otherCollider != nullptr) {
        if (VehicleStatus* vehicle = contact.otherCollider->GetComponent<VehicleStatus>())
            driver = vehicle->GetVehicleDriver();
    }
    OnHit(DamageType::Collision, driver, damage, contact.point, SafeNormalized(contact.normal), 0.0f);
    // Comes after the hit, which may already have killed the NPC, so overrides must allow for a
    // dead one.
    KnockDown(&collision);
}

void BaseStatusNPC::KnockDown(const Collision* /*collision*/) {}

void BaseStatusNPC::SpeedCheck() {
    const Vector3 current = transform().position();
    const float elapsed = slowUpdateProc.DeltaTime();
    // Height is left out, so a plain vertical drop is not speed. Moving 9 units flat in 1 s gives
    // 9, above the limit of 8.
    const Vector3 flat{current.x - lastPosition.x, 0.0f, current.z - lastPosition.z};
    const float speed = elapsed > 0.0f ? flat.Magnitude() / elapsed : 0.0f;
    lastPosition = current;
    // With ticks of 1 s the first two only run the timer down from 2, and the third can knock
    // down. The position is stored on these ticks too, so that third one measures a single
    // interval.
    if (checkSpeedTimer > 0.0f) {
        checkSpeedTimer -= elapsed;
        return;
    }
    if (speed > MinVelocityToFall) KnockDown(nullptr);
}

void BaseStatusNPC::DropPickup() {
    PickUpManager* pickups = PickUpManager::Instance();
    if (pickups == nullptr) return;
    const Vector3 at = transform().position() + transform().right() * DropSideOffset;
    const HitEntity* player = EntityManager::Instance().Player();
    // The bound is inclusive: with a maximum of 100, a player at 25 gets the health pack and one
    // at 26 does not.
    if (player != nullptr &&
        player->Health.Current <= player->Health.Max * MinPlayerHealthProcentForHealthPack) {
        pickups->GenerateHealthPackOnPoint(at, PickUpManager::HealthPackType::Random);
        return;
    }
    const GameManager* game = GameManager::Instance();
    const bool transformersGame = game != nullptr && game->IsTransformersGame;
    if (isTransformer && transformersGame)
        pickups->GenerateEnergyOnPoint(at);
    else if (!transformersGame)
        pickups->GenerateMoneyOnPoint(at);
}

void BaseStatusNPC::OnDie(DamageType damageType) {
    if (Dead) return;
    HitEntity::OnDie(damageType);
    DropPickup();
    try {
        PoolManager::Instance()->ReturnToPool(gameObject());
    } catch (const NotInitializedError&) {
        // A scene without a pool keeps its dead NPCs where they fell.
    }
}

}  // namespace vc
