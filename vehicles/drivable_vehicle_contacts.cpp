/*
 * Turns a physics contact into sound, particles and damage. HandleContact reduces the collision to
 * one speed along the contact normal, and ContactEffectFor maps that speed and the other object's
 * layer to an effect. The effect is applied first; damage follows only from SpeedForImpact
 * upwards. hitTimer links successive contacts, since a light object counts only while the timer is
 * below zero.
 */
#include <cmath>

#include "characters/player/player.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "framework/sound/point_sound_manager.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_status.h"

namespace vc {
namespace {

constexpr float kCharacterHitSpeed = 7.0f;
constexpr float kBigDynamicHitSpeed = 7.0f;
constexpr float kSmallObjectHitSpeed = 2.0f;
constexpr float kLightObjectMass = 5.0f;
constexpr float kMinDirectionLength = 0.00001f;

// A contact point at the vehicle's own position has no direction; a zero vector is returned
// instead of dividing by a length near zero.
Vector3 UnitOrZero(Vector3 v) {
    const float length = v.Magnitude();
    return length > kMinDirectionLength ? v / length : Vector3::zero();
}

TypeOfSound HitOrStrong(float impactSpeed, TypeOfSound light) {
    return impactSpeed < DrivableVehicle::relativeSpeedForStrongHit ? light : TypeOfSound::StrongCarHit;
}

bool IsTransformedPlayer(const GameObject* other) {
    if (other->tag() != "Player") return false;
    const Player* player = other->GetComponent<Player>();
    return player != nullptr && player->IsTransformer;
}

}  // namespace

// The first matching test wins, and a contact that matches none gets the default effect. The speed
// limits are exclusive: a character hit at exactly 7 falls through to the end.
DrivableVehicle::ContactEffect DrivableVehicle::ContactEffectFor(int layer, float impactSpeed,
                                                                 const Rigidbody* otherBody,
                                                                 bool otherIsTransformedPlayer) const {
    const float v = impactSpeed;
    if (layer == terrainLayerNumber) return {};
    if (v > kCharacterHitSpeed && layer == chatacterLayerNumber)
        return {otherIsTransformedPlayer ? TypeOfSound::CarHitCar : TypeOfSound::CarHitHuman, false, false};
    if (layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber)
        return {HitOrStrong(v, TypeOfSound::CarHit), true, false};
    // The speed limit belongs to the big dynamic layer alone; the default layer passes at any
    // speed.
    if ((v > kBigDynamicHitSpeed && layer == bigDynamicLayerNumber) || layer == defaultLayerNumber)
        return {HitOrStrong(v, TypeOfSound::CarHitCar), true, false};
    if (v > kSmallObjectHitSpeed && layer == smallDynamicLayerNumber) {
        if (otherBody == nullptr) return {HitOrStrong(v, TypeOfSound::CarHit), true, false};
        if (otherBody->mass() < kLightObjectMass && hitTimer < 0.0f)
            return {TypeOfSound::CarHitHuman, false, true};
    }
    return {};
}

void DrivableVehicle::HandleContact(const Collision& collision) {
    if (collision.contactCount() == 0 || collision.gameObject == nullptr) return;
    const ContactPoint& contact = collision.GetContact(0);
    const int layer = collision.gameObject->layer();
    const float signedSpeed = Vector3::Dot(collision.relativeVelocity, contact.normal);
    // Only motion along the normal counts: relative velocity (10, 0, 3) against normal (-1, 0, 0)
    // gives -10, so v is 10, while sliding along a wall gives 0.
    const float v = std::fabs(signedSpeed);
    // NaN compares false with every limit, so without this return it would pass the SpeedForImpact
    // test below and reach OnHit as damage.
    if (!std::isfinite(v)) {
        LogBadInputOnce("a contact with a non-finite speed");
        return;
    }

    const ContactEffect effect =
        ContactEffectFor(layer, v, collision.rigidbody, IsTransformedPlayer(collision.gameObject));
    if (effect.sound != TypeOfSound::None) {
        if (PointSoundManager* sounds = PointSoundManager::Instance())
            sounds->PlaySoundAtPoint(contact.point, effect.sound);
    }
    if (effect.resetsHitTimer) hitTimer = 1.0f;
    if (effect.particles) {
        if (VehicleController* bound = controller.get()) bound->Particles(collision);
    }

    if (v < SpeedForImpact) return;
    const float damage = v * DamagePerSpeed;
    // The struck vehicle's status may sit below or above the collider that was touched, so both
    // directions are searched. The vehicle's own status is excluded, or it would take the hit
    // meant for the other.
    if (layer == bigDynamicLayerNumber && collision.collider != nullptr) {
        VehicleStatus* other = collision.collider->GetComponentInChildren<VehicleStatus>();
        if (other == nullptr) other = collision.collider->GetComponentInParent<VehicleStatus>();
        if (other != nullptr && other != vehStatus.get())
            other->OnHit(DamageType::Collision, CurrentDriver.get(), damage, contact.point,
                         UnitOrZero(contact.point - transform().position()), 0.0f);
    }
    const bool staticWorld = layer == complexStaticObjectLayerNumber || layer == staticObjectLayerNumber ||
                             layer == terrainLayerNumber;
    // Terrain hurts the vehicle here even though it gives no effect above.
    if (DamagingFromCollision && staticWorld) {
        if (VehicleStatus* own = GetVehicleStatus())
            own->OnHit(DamageType::Collision, CurrentDriver.get(), damage, contact.point,
                       UnitOrZero(contact.normal), 0.0f);
    }
    OnCollisionSpecific(collision);
}

}  // namespace vc
