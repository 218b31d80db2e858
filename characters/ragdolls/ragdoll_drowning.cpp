/*
 * Floats a drowned ragdoll by acting on its hips body alone. Init arms the behaviour; each physics
 * step then first offers the ragdoll to the pool and moves the hips only when it was not taken.
 * Disabling the object disarms it, so a reused ragdoll needs a new Init before it floats again.
 */
#include "characters/ragdolls/ragdoll_drowning.h"

#include <algorithm>

#include "characters/player_manager.h"
#include "engine/core/time.h"
#include "framework/pool/pool_manager.h"

namespace vc {

void RagdollDrowning::Init(Transform* hipsTransform, float hight) {
    waterHight = hight;
    hips = hipsTransform != nullptr ? hipsTransform->GetComponent<Rigidbody>() : nullptr;
    if (Rigidbody* body = hips.get()) body->SetVelocity(Vector3::zero());
    isInit = true;
}

void RagdollDrowning::FixedUpdate() {
    Rigidbody* body = hips.get();
    if (!isInit || body == nullptr) return;
    if (ReturnedOutOfSight()) return;
    const Vector3 position = body->position();
    // The push is signed: hips 0.2 below the surface get 220 upward, hips 0.2 above it get 220
    // downward.
    body->AddForce(Vector3::up() * (FloatingForсe * (waterHight - position.y)));
    const Vector3 velocity = body->velocity();
    body->SetVelocity({std::clamp(velocity.x, -ClampVelocity, ClampVelocity), velocity.y,
                       std::clamp(velocity.z, -ClampVelocity, ClampVelocity)});
    const Vector3 spin = body->angularVelocity();
    body->SetAngularVelocity({spin.x, 0.0f, spin.z});
    // The step's time is the share of the gap closed: 0.02 s closes 2% of it, and the clamp keeps
    // a long step from overshooting the surface.
    const float toSurface = std::clamp(Time::deltaTime(), 0.0f, 1.0f);
    body->transform().SetPosition(
        {position.x, position.y + (waterHight - position.y) * toSurface, position.z});
}

void RagdollDrowning::OnDisable() {
    isInit = false;
}

bool RagdollDrowning::ReturnedOutOfSight() {
    // Without a player nobody looks, and a ragdoll the pool never lent (the player's own) stays.
    const PlayerManager* players = PlayerManager::Instance();
    if (players == nullptr || players->PlayerEntity() == nullptr || players->OnPlayerSignline(transform()))
        return false;
    PoolManager* pool = nullptr;
    try {
        pool = PoolManager::Instance();
    } catch (const NotInitializedError&) {
        return false;
    }
    // The whole ragdoll goes back: the object the pool lent, which holds this one (on its hips).
    for (Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (pool->PrefabOf(t->gameObject()) != nullptr) return pool->ReturnToPool(t->gameObject());
    }
    return false;
}

}  // namespace vc
