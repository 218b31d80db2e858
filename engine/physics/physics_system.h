#pragma once
// PhysicsSystem: the physics of one Runtime, which owns it and steps it in every fixed step after
// FixedUpdate: Simulate (changed colliders and bodies are rebuilt, moved ones follow their
// transforms, Bullet steps once, the bodies' poses go back to their transforms), then
// DispatchContacts (the contact callbacks, then the trigger callbacks). It keeps the settings the
// game's static calls reach (Physics::gravity, the collision matrix, LayerMask's names,
// Physics::queriesHitTriggers) and the Bullet world, made when a collider, a body or a query first
// needs it. Internal to engine/ (it holds no Bullet type); game code uses Physics and LayerMask.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/runtime_state.h"
#include "engine/math/vector3.h"

namespace engine {

class PhysicsWorld;

struct PhysicsSettings {
    static constexpr int kLayerCount = 32;

    PhysicsSettings();

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Bit j of entry i: layers i and j collide.
    std::array<std::uint32_t, kLayerCount> layerCollide{};
    std::array<std::string, kLayerCount> layerNames;
    bool queriesHitTriggers = true;

    // Layers out of range collide with everything.
    bool LayersCollide(int a, int b) const {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
        return (layerCollide[static_cast<std::size_t>(a)] >> b) & 1u;
    }
    // Every layer colliding with every other.
    void ResetLayerCollisions();
    // The built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI").
    void ResetLayerNames();
};

class PhysicsSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The current Runtime's; null without a Runtime.
    static PhysicsSystem* Current() { return detail::CurrentState().physics; }

    const PhysicsSettings& settings() const { return settings_; }
    // Made on first use.
    PhysicsWorld& world() { return world_ != nullptr ? *world_ : MakeWorld(); }

    // The two parts of the fixed step's physics; nothing happens before the world exists.
    void Simulate();
    void DispatchContacts();
    // Interpolated bodies (Rigidbody::interpolation): the true poses back before the frame's first
    // fixed step, the drawn poses after the fixed steps ('alpha': the accumulator's share of a step).
    void RestoreTruePoses();
    void Interpolate(float alpha);
    // Both: one physics step outside the frame loop (benchmarks time physics alone this way).
    void Step() {
        Simulate();
        DispatchContacts();
    }

    void SetGravity(Vector3 gravity);
    void SetLayersCollide(int layer1, int layer2, bool collide);
    void ResetLayerCollisions();
    void SetLayerName(int layer, std::string name) {
        settings_.layerNames[static_cast<std::size_t>(layer)] = std::move(name);
    }
    void ResetLayerNames() { settings_.ResetLayerNames(); }
    void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }

private:
    PhysicsWorld& MakeWorld();

    PhysicsSettings settings_;
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
