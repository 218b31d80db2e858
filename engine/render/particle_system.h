#pragma once
// ParticleSystem: a small emitter of particles (smoke, sparks, splashes, tracer streaks). While
// playing it emits 'emissionRate' particles a second from its object's position, flying out within
// a cone around the object's up axis (or its forward axis, with 'emitAlongForward'); each lives
// 'startLifetime' seconds and fades out. A particle is drawn as a camera-facing square, or in the
// stretched mode as a streak along its velocity, as long as its speed times 'lengthScale' plus its
// size. Particles
// live in the world, so they stay behind when the emitter moves. The renderer advances every enabled
// system once per drawn frame, so headless runs spend nothing on them.
#include <cstdint>
#include <vector>

#include "engine/core/game_behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/enabled_list.h"

namespace engine {

enum class ParticleRenderMode { Billboard = 0, Stretched = 1 };

class ParticleSystem : public GameBehaviour {
public:
    struct Particle {
        Vector3 position{};
        Vector3 velocity{};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    float emissionRate = 10.0f;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.3f;
    Color startColor = Color::white();
    // Half-angle of the emission cone in degrees (0: straight along the cone's axis).
    float coneAngle = 25.0f;
    // The cone opens around the object's forward axis instead of its up axis (muzzles, nozzles).
    bool emitAlongForward = false;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    // Stretched mode: seconds of flight a streak spans behind its particle.
    float lengthScale = 1.0f;
    // Multiplies the world's gravity (9.81 m/s2 down); 0 floats.
    float gravityModifier = 0.0f;
    int maxParticles = 500;
    bool playOnAwake = true;

    void Play() { playing_ = true; }
    // Stops emitting; living particles fade out as usual.
    void Stop() { playing_ = false; }
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    // Emits 'count' particles now (within maxParticles).
    void Emit(int count);
    // Advances by 'seconds': ages, moves, removes the dead and emits the due new ones.
    void Simulate(float seconds);

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour of a particle now: the start colour fading to clear over its life.
    Color ColorOf(const Particle& p) const;

    // The current runtime's.
    static const std::vector<ParticleSystem*>& enabledSystems();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Random01();

    std::vector<Particle> particles_;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    std::uint32_t seed_ = 0x9e3779b9u;
    EnabledList<ParticleSystem>::Slot slot_;
};

}  // namespace engine
