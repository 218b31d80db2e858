/*
 * Builds the two burst objects and routes a hit to the matching one. Waking either burst installs
 * EmitHitEffect as HitEntity's emitter hook; the hook looks up the current instance on each call
 * and does nothing when there is none or the effect is another type.
 */
#include "weapons/hit_effects.h"

#include "characters/damage/hit_entity.h"
#include "engine/render/particle_system.h"

namespace vc {
namespace {

ParticleSystem* AddBurstEmitter(GameObject* object, Color color, float speed, float gravity) {
    auto* particles = object->AddComponent<ParticleSystem>();
    // With this off and a zero rate, particles come only from explicit Emit calls.
    particles->playOnAwake = false;
    particles->emissionRate = 0.0f;
    particles->startLifetime = 0.45f;
    particles->startSpeed = speed;
    particles->startSize = 0.12f;
    particles->startColor = color;
    particles->coneAngle = 70.0f;
    particles->gravityModifier = gravity;
    // Room for five default bursts of 12 alive together.
    particles->maxParticles = 64;
    return particles;
}

// Where a hit shows: blood on flesh, sparks on metal.
void EmitHitEffect(HitEffectType effect, Vector3 position) {
    HitBurst* burst = nullptr;
    if (effect == HitEffectType::Blood)
        burst = BloodHitEffect::Instance.get();
    else if (effect == HitEffectType::Sparks)
        burst = SparksHitEffect::Instance.get();
    if (burst != nullptr) burst->Emit(position);
}

}  // namespace

void HitBurst::Awake() {
    particles_ = GetComponent<ParticleSystem>();
    HitEntity::HitEffectEmitter = &EmitHitEffect;
}

void HitBurst::Emit(Vector3 pos) {
    // Counted before the null check, so a burst without an emitter still counts.
    ++emitted_;
    ParticleSystem* particles = particles_.get();
    if (particles == nullptr) return;
    transform().SetPosition(pos);
    particles->Emit(BurstCount);
}

BloodHitEffect* BloodHitEffect::Create(GameObject* parent) {
    GameObject* object = GameObject::Create("BloodHitEffect", parent);
    // The emitter goes on before the burst component, whose Awake looks for it.
    AddBurstEmitter(object, Color(0.6f, 0.02f, 0.02f), 2.5f, 1.0f);
    return object->AddComponent<BloodHitEffect>();
}

void BloodHitEffect::Awake() {
    HitBurst::Awake();
    Instance.Keep(this);
}

SparksHitEffect* SparksHitEffect::Create(GameObject* parent) {
    GameObject* object = GameObject::Create("SparksHitEffect", parent);
    AddBurstEmitter(object, Color(1.0f, 0.8f, 0.3f), 5.0f, 0.6f);
    return object->AddComponent<SparksHitEffect>();
}

void SparksHitEffect::Awake() {
    HitBurst::Awake();
    Instance.Keep(this);
}

}  // namespace vc
