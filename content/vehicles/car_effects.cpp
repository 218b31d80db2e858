/*
 * Builds the objects a damaged car needs, from smoke and sparks to the wreck and the blast. Smoke
 * and blast emitters go through AddPlume, which leaves them idle until something starts them,
 * while the spark emitter is set up by hand and plays on its own. The wreck takes its body, wheels
 * and wheel positions from the drawing functions in car_looks, so a change to a CarModelSpec
 * reaches it without edits here. Apart from the blast effect, which is created in the scene under
 * a parent, the results are templates.
 */
#include "content/vehicles/car_effects.h"

#include <string>
#include <utility>

#include "content/physics_layers.h"
#include "content/vehicles/car_looks.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "vehicles/destroyed_car.h"
#include "weapons/explosion.h"
#include "weapons/explosion_sfx.h"

namespace vc {

namespace {

// In the unit of CarModelSpec::mass. The wreck's hull keeps the full spec.mass, so the four wheels
// come on top: 1200 + 4 * 20 = 1280 for the Universal.
constexpr float kWheelMass = 20.0f;

// Filled by position in the tables below: colour, particles per second, size, speed, lifetime in
// seconds. Four neighbouring floats mean that a swapped pair still compiles.
struct Plume {
    Color color;
    float rate, size, speed, lifetime;
};

// Returns the emitter so that a caller can override a default, as BuildExplosionSfx does with the
// cone angle.
ParticleSystem* AddPlume(GameObject& object, const Plume& p) {
    auto* particles = object.AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->emissionRate = p.rate;
    particles->startLifetime = p.lifetime;
    particles->startSpeed = p.speed;
    particles->startSize = p.size;
    particles->startColor = p.color;
    particles->coneAngle = 18.0f;
    // At a steady rate about rate * lifetime particles are alive at once. The 8 spare ones make up
    // for the truncating cast and uneven frames: light smoke gets 6 * 2 + 8 = 20.
    particles->maxParticles = static_cast<int>(p.rate * p.lifetime) + 8;
    return particles;
}

GameObject* SmokeTemplate(const char* name, const Plume& smoke, const Plume* flames) {
    GameObject* object = GameObject::CreateTemplate(name);
    AddPlume(*object, smoke);
    // The flames sit on a child because they need an emitter of their own, with another colour,
    // rate and lifetime, and they move with the smoke.
    if (flames != nullptr) AddPlume(*GameObject::Create("Flames", object), *flames);
    return object;
}

}  // namespace

std::vector<VehicleStatus::Smoke> BuildSmokeTemplates() {
    constexpr Plume kLight{{0.75f, 0.75f, 0.75f, 0.45f}, 6.0f, 0.5f, 1.2f, 2.0f};
    constexpr Plume kDark{{0.3f, 0.3f, 0.3f, 0.6f}, 10.0f, 0.7f, 1.6f, 2.5f};
    constexpr Plume kBlack{{0.06f, 0.06f, 0.06f, 0.75f}, 14.0f, 0.9f, 2.0f, 3.0f};
    constexpr Plume kFlames{{1.0f, 0.45f, 0.08f, 0.9f}, 24.0f, 0.45f, 1.4f, 0.5f};
    using State = VehicleStatus::SmokeState;
    // Sized up front and filled by index, so a further band needs a larger count here as well as
    // its own pair of lines.
    std::vector<VehicleStatus::Smoke> smokes(3);
    smokes[0].SmokeState = State::Low;
    smokes[0].SmokeParticle = SmokeTemplate("CarSmokeLow", kLight, nullptr);
    smokes[1].SmokeState = State::Medium;
    smokes[1].SmokeParticle = SmokeTemplate("CarSmokeMedium", kDark, nullptr);
    smokes[2].SmokeState = State::Critical;
    smokes[2].SmokeParticle = SmokeTemplate("CarSmokeCritical", kBlack, &kFlames);
    return smokes;
}

GameObject* BuildScratchSparksTemplate() {
    GameObject* object = GameObject::CreateTemplate("CarScratchSparks");
    auto* sparks = object->AddComponent<ParticleSystem>();
    sparks->playOnAwake = true;
    sparks->emissionRate = 90.0f;
    sparks->startLifetime = 0.25f;
    sparks->startSpeed = 6.0f;
    sparks->startSize = 0.05f;
    sparks->startColor = Color{1.0f, 0.8f, 0.35f, 1.0f};
    sparks->coneAngle = 30.0f;
    // Whoever places the sparks aims them by turning the object.
    sparks->emitAlongForward = true;
    sparks->renderMode = ParticleRenderMode::Stretched;
    sparks->lengthScale = 0.03f;
    sparks->gravityModifier = 1.0f;
    // About 90 * 0.25 = 22 streaks live at once, so the cap leaves roughly twice the room needed.
    sparks->maxParticles = 48;
    return object;
}

GameObject* BuildWreckTemplate(const CarModelSpec& spec) {
    GameObject* wreck = GameObject::CreateTemplate(std::string(spec.label) + "Wreck");
    wreck->set_layer(Layers::BigDynamic);
    auto* body = wreck->AddComponent<Rigidbody>();
    body->SetMass(spec.mass);
    // The hull stays inside the wheels, so the loose wheels never start inside it.
    auto* box = wreck->AddComponent<BoxCollider>();
    const float height = spec.bodySize.y + spec.cabinSize.y;
    // For the Universal the width is 1.56 - 0.24 - 0.06 = 1.26, while the wheels' inner faces are
    // 1.32 apart, which leaves 3 cm free on each side.
    box->SetSize({spec.track - spec.wheelWidth - 0.06f, height, spec.bodySize.z});
    box->SetCenter({0.0f, spec.clearance + height * 0.5f, 0.0f});
    // The null paint selects the burnt look; the returned list is then empty and can be dropped.
    DrawCarBody(*GameObject::Create("Model", wreck), spec, nullptr);

    auto* destroyed = wreck->AddComponent<DestroyedCar>();
    const std::vector<Vector3> centres = WheelCentres(spec);
    // Wheels are sorted by the sign of x, so with the order of WheelCentres 0 and 2 go to the left
    // list and 1 and 3 to the right, front before rear in both.
    for (std::size_t i = 0; i < centres.size(); ++i) {
        GameObject* wheel = GameObject::Create("Wheel" + std::to_string(i), wreck);
        // Must come before DrawWheel, which copies this layer onto the tyre.
        wheel->set_layer(Layers::SmallDynamic);
        wheel->transform().SetLocalPosition(centres[i]);
        DrawWheel(*wheel, spec, true);
        const float d = spec.wheelRadius * 2.0f;
        // The box is thin along x because DrawWheel lays the axle that way.
        wheel->AddComponent<BoxCollider>()->SetSize({spec.wheelWidth, d, d});
        auto* wheelBody = wheel->AddComponent<Rigidbody>();
        wheelBody->SetMass(kWheelMass);
        (centres[i].x < 0.0f ? destroyed->LeftWheels : destroyed->RightWheels).push_back(wheelBody);
    }
    return wreck;
}

GameObject* BuildExplosionTemplate() {
    GameObject* object = GameObject::CreateTemplate("CarExplosion");
    auto* explosion = object->AddComponent<Explosion>();
    explosion->ExplosionRange = kExplosionRange;
    explosion->MaxDamage = kExplosionDamage;
    explosion->MaxForce = kExplosionForce;
    explosion->ChangeHumanOnRagdoll = true;
    explosion->ExplosionBlockerLayerMask = (1 << Layers::SimpleStaticObject) | (1 << Layers::ComplexStaticObject);
    return object;
}

GameObject* BuildExplosionSfx(GameObject* parent) {
    // The shared emitters burn for a moment at each blast; the smoke drifts on after them.
    constexpr Plume kFireball{{1.0f, 0.55f, 0.12f, 1.0f}, 90.0f, 1.3f, 6.0f, 0.5f};
    constexpr Plume kSmoke{{0.12f, 0.12f, 0.12f, 0.8f}, 40.0f, 1.8f, 3.0f, 2.2f};
    GameObject* object = GameObject::Create("ExplosionSFX", parent);
    // The 80 degree cone replaces AddPlume's narrow 18, so the blast spreads to the sides instead
    // of rising as a column.
    for (const auto& [name, plume] : {std::pair{"Fireball", kFireball}, std::pair{"Smoke", kSmoke}})
        AddPlume(*GameObject::Create(name, object), plume)->coneAngle = 80.0f;
    object->AddComponent<ExplosionSFX>()->PrefabDestructTime = 0.8f;
    return object;
}

}  // namespace vc
