// PhysicsSystem: one Runtime's physics settings and world; the settings behind Physics' static calls.
#include "engine/physics/physics_system.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// The settings a Runtime starts with, read where none exists.
const PhysicsSettings& Defaults() {
    // Built on the first read and const from then on, so settings read without a Runtime give
    // gravity 9.81 down and every layer colliding, whatever an earlier Runtime had changed.
    static const PhysicsSettings defaults;
    return defaults;
}

const PhysicsSettings& CurrentSettings() {
    const PhysicsSystem* system = PhysicsSystem::Current();
    return system != nullptr ? system->settings() : Defaults();
}

// The current system for a change of settings; logged when there is no Runtime to change.
PhysicsSystem* SystemToChange(const char* what) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr)
        Log::Error(std::string(what) + ": the physics settings belong to a Runtime; none exists");
    return system;
}

// Guards both the index into layerCollide and the shift 1u << layer, which is undefined for a
// negative layer or one of 32 and more.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsSettings::kLayerCount;
}

}  // namespace

// The member initialisers leave layerCollide all zero, which would mean that no layer collides
// with any other, so the defaults have to be filled in here.
PhysicsSettings::PhysicsSettings() {
    ResetLayerCollisions();
    ResetLayerNames();
}

void PhysicsSettings::ResetLayerCollisions() {
    layerCollide.fill(0xFFFFFFFFu);
}

// Clears first, so names the game gave to other layers go too; 3 and 6 to 31 end up empty.
void PhysicsSettings::ResetLayerNames() {
    layerNames.fill(std::string());
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
}

PhysicsSystem::PhysicsSystem() = default;

// Defined here, where PhysicsWorld is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

// The world keeps a reference to settings_, not a copy. settings_ is declared before world_, so it
// is destroyed after it and the reference holds for the world's whole life.
PhysicsWorld& PhysicsSystem::MakeWorld() {
    world_ = std::make_unique<PhysicsWorld>(settings_);
    return *world_;
}

void PhysicsSystem::Simulate() {
    if (world_) world_->Simulate();
}

void PhysicsSystem::DispatchContacts() {
    if (world_) world_->Dispatch();
}

void PhysicsSystem::RestoreTruePoses() {
    if (world_) world_->RestoreTruePoses();
}

void PhysicsSystem::Interpolate(float alpha) {
    if (world_) world_->Interpolate(alpha);
}

// The stored value serves a world made later, whose constructor reads it; a world that exists
// already has handed its gravity to Bullet and must be told.
void PhysicsSystem::SetGravity(Vector3 gravity) {
    settings_.gravity = gravity;
    if (world_) world_->SetGravity(gravity);
}

// Keeps the matrix symmetric by writing both rows. Parting layers 3 and 5 clears bit 5 of row 3
// (0xFFFFFFDF) and bit 3 of row 5 (0xFFFFFFF7). Neither layer is range-checked here, so callers
// must pass 0 to 31.
void PhysicsSystem::SetLayersCollide(int layer1, int layer2, bool collide) {
    auto set = [this, collide](int a, int b) {
        std::uint32_t& row = settings_.layerCollide[static_cast<std::size_t>(a)];
        if (collide)
            row |= 1u << b;
        else
            row &= ~(1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // The filter reads the matrix live, but Bullet asks it only when two boxes begin to overlap;
    // pairs already cached need this mark to be judged again.
    if (world_) world_->MarkFiltersDirty();
}

void PhysicsSystem::ResetLayerCollisions() {
    settings_.ResetLayerCollisions();
    if (world_) world_->MarkFiltersDirty();
}

// ---- the settings behind Physics' static calls ---------------------------------------------------

Vector3 Physics::gravity() {
    return CurrentSettings().gravity;
}

void Physics::SetGravity(Vector3 gravity) {
    if (PhysicsSystem* system = SystemToChange("SetGravity")) system->SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return CurrentSettings().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsSystem* system = SystemToChange("SetQueriesHitTriggers")) system->SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("IgnoreLayerCollision: layer numbers must be within 0..31, got " + std::to_string(layer1) +
                   " and " + std::to_string(layer2));
        return;
    }
    if (PhysicsSystem* system = SystemToChange("IgnoreLayerCollision"))
        system->SetLayersCollide(layer1, layer2, !ignore);
}

// False for a layer out of range, since LayersCollide answers true there, and nothing is logged.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !CurrentSettings().LayersCollide(layer1, layer2);
}

void Physics::ResetLayerCollisions() {
    if (PhysicsSystem* system = SystemToChange("ResetLayerCollisions")) system->ResetLayerCollisions();
}

}  // namespace engine
