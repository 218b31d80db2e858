/*
 * Keeps the living particles packed in one array: Simulate ages, moves and compacts them, then has
 * Emit append the due new ones, which therefore first move on the next step. Enabling joins the
 * current RenderWorld's list through slot_, and disabling leaves it through the same slot.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/render_world.h"

namespace engine {

// Copies the settings only: the new system starts stopped, with no particles, the default seed and
// a slot of its own.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : GameBehaviour(other),
      emissionRate(other.emissionRate),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      coneAngle(other.coneAngle),
      emitAlongForward(other.emitAlongForward),
      renderMode(other.renderMode),
      lengthScale(other.lengthScale),
      gravityModifier(other.gravityModifier),
      maxParticles(other.maxParticles),
      playOnAwake(other.playOnAwake) {}

void ParticleSystem::Awake() {
    if (playOnAwake) playing_ = true;
}

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() {
    static const std::vector<ParticleSystem*> kNone;
    const RenderWorld* world = RenderWorld::Current();
    return world != nullptr ? world->particleSystems.items() : kNone;
}

void ParticleSystem::OnEnable() {
    RenderWorld::Get().particleSystems.Add(this, slot_);
}

void ParticleSystem::OnDisable() {
    slot_.Leave();
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and each system repeats the same sequence from start.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits over 2^24 fit a float exactly, so the result can be 0 but never 1.
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
    const int cap = std::max(maxParticles, 0);
    if (static_cast<int>(particles_.capacity()) < cap) particles_.reserve(static_cast<std::size_t>(cap));
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Vector3 axis = emitAlongForward ? t.forward() : t.up();
    // Near vertical the cross product with up shrinks towards zero and could not be normalized, so
    // world right stands in.
    const Vector3 side =
        std::fabs(axis.y) < 0.99f ? Vector3::Cross(axis, Vector3::up()).Normalized() : Vector3::right();
    const Vector3 side2 = Vector3::Cross(axis, side);
    const float spread = std::tan(Mathf::Clamp(coneAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    for (int k = 0; k < count && static_cast<int>(particles_.size()) < cap; ++k) {
        const float angle = Random01() * Mathf::PI * 2.0f;
        // The square root spreads directions evenly over the cone's disc; a plain random radius
        // would crowd them at the centre.
        const float radius = std::sqrt(Random01()) * spread;
        const Vector3 dir =
            (axis + side * (std::cos(angle) * radius) + side2 * (std::sin(angle) * radius)).Normalized();
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed;
        // The floor keeps ColorOf from dividing by zero.
        p.lifetime = std::max(startLifetime, 0.001f);
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.0f)) return;
    const Vector3 gravity = Vector3{0.0f, -9.81f, 0.0f} * gravityModifier;
    std::size_t live = 0;
    for (std::size_t k = 0; k < particles_.size(); ++k) {
        Particle p = particles_[k];
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        // Survivors slide down over the dead in order; live never passes k, so no unread particle
        // is overwritten.
        particles_[live++] = p;
    }
    particles_.resize(live);
    if (!playing_) {
        emitDebt_ = 0.0f;
        return;
    }
    // Carries the fraction between steps: at 10 a second, a 0.25 s step owes 2.5, emits 2 and
    // keeps 0.5, so the next emits 3.
    emitDebt_ += std::max(emissionRate, 0.0f) * seconds;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = startColor;
    c.a *= Mathf::Clamp01(1.0f - p.age / p.lifetime);
    return c;
}

}  // namespace engine
