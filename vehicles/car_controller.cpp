/*
 * Turns the throttle and steering axes into forces on a car's body and torques on its wheels. Init
 * gathers the wheels and derives the gear width from the top speed; after that the physics step
 * measures the speed, sets the brake flag, picks the gear and pitch, and applies the forces last.
 * Steering angles follow in the frame update. Release brakes the car first, then either finishes
 * at once or waits for the get-out animation, with the caller's callback held until then.
 */
#include "vehicles/car_controller.h"

#include <cmath>

#include "characters/damage/hit_entity.h"
#include "characters/player/player.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "framework/controls/controls.h"
#include "framework/pool/pool_manager.h"
#include "framework/sound/point_sound_manager.h"
#include "vehicles/car_specific.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/steering_wheels.h"
#include "vehicles/vehicle_sound.h"
#include "vehicles/vehicle_status.h"

namespace vc {

CarController::CarController() {
    // DeInit and CompletePendingDeInit refer to the method by this same string, so the three must
    // change together.
    RegisterInvocable("DeferredDeInit", &CarController::DeferredDeInit);
}

void CarController::Init(vc::DrivableVehicle* drivableVehicle) {
    VehicleController::Init(drivableVehicle);

    // The controller is reused from car to car, so wheels of an earlier one must go before the new
    // ones are added.
    wheels.clear();
    steerWheels.clear();
    if (Rigidbody* body = MainRigidbody.get()) {
        for (WheelCollider* wheel : body->GetComponentsInChildren<WheelCollider>(true))
            wheels.emplace_back(wheel);
        if (const SteeringWheels* steering = body->GetComponentInChildren<SteeringWheels>(true))
            steerWheels = steering->Wheels;
    }
    // Clears the brake torque that StopVehicle or Drowning may have left on these wheels.
    SetWheelTorques(0.0f, 0.0f);

    carSpecific = dynamic_cast<CarSpecific*>(VehicleSpecific.get());
    vehicleStatus = drivableVehicle != nullptr ? drivableVehicle->GetVehicleStatus() : nullptr;

    if (CarSpecific* car = carSpecific.get(); car != nullptr && vehicleSound) {
        // A vehicle without a sound set of its own keeps the controller's.
        if (drivableVehicle != nullptr && drivableVehicle->SoundsPrefab)
            vehicleSound = drivableVehicle->SoundsPrefab;
        if (VehicleSound* sound = vehicleSound.get()) {
            if (!car->EngineSounds.empty()) sound->EngineSounds = car->EngineSounds;
            if (car->GearShiftSound) sound->GearShiftSound = car->GearShiftSound;
        }
        if (car->BrakeSound && BrakeAudioSource) {
            BrakeAudioSource->clip = car->BrakeSound;
            BrakeAudioSource->loop = true;
        }
        if (EngineAudioSource) EngineAudioSource->pitch = StartPitch;
    }

    // Five bands share what the last gear leaves; without a top speed there are no gears.
    const float maxSpeed = CalcMaxSpeed(false);
    // With a top speed of 200 the last gear leaves 140 km/h, so a band is 28 km/h wide. The
    // timeout is then 200 / (28 * 6), about 1.19 s; the top speed cancels out, so it is the same
    // for any positive one.
    speedToNextGear = (maxSpeed - lastGearOverallPercentage * maxSpeed) / (GearsCount - 1);
    if (speedToNextGear > 0.0f) shiftGearTimeOut = maxSpeed / (speedToNextGear * GearsCount);

    inited = true;
}

float CarController::PlayerStat(StatsList stat) const {
    const vc::Player* driver = player.get();
    if (driver == nullptr) return 1.0f;
    const float value = driver->stats.GetPlayerStat(stat);
    // A stat that is not finite counts as 1, which keeps it out of the speed and force products.
    return std::isfinite(value) ? value : 1.0f;
}

// A result of 0 means "no drive": Init then gets no gear bands and Drive no motor torque. A
// MaxSpeed of 200 with a stat of 1.2 gives 240 forwards and 120 backwards.
float CarController::CalcMaxSpeed(bool isReverse) const {
    const vc::DrivableVehicle* vehicle = DrivableVehicle.get();
    if (vehicle == nullptr) return 0.0f;
    const float top = vehicle->MaxSpeed * (isReverse ? 0.5f : 1.0f) * PlayerStat(StatsList::DrivingMaxSpeed);
    if (!std::isfinite(top) || top < 0.0f) {
        // This is called on each physics step, so the flag limits the warning to one per
        // controller.
        if (!warnedTopSpeed_)
            Log::Warning("A car's top speed is not a finite positive number: it stays in neutral");
        warnedTopSpeed_ = true;
        return 0.0f;
    }
    return top;
}

float CarController::CalcSpeedKmh() const {
    const Rigidbody* body = MainRigidbody.get();
    if (body == nullptr) return 0.0f;
    // Only motion along the car's nose counts: 10 m/s forwards gives 36, the same backwards gives
    // -36, and a pure sideways slide gives 0.
    return Vector3::Dot(body->velocity(), body->transform().forward()) * 3.6f;
}

// A lost wheel counts as off the ground, while a car with no wheels at all counts as on it.
// GroundedWheels gives 0 in that second case.
bool CarController::OnGround() const {
    for (const Ref<WheelCollider>& wheel : wheels)
        if (wheel == nullptr || !wheel->isGrounded()) return false;
    return true;
}

int CarController::GroundedWheels() const {
    int grounded = 0;
    for (const Ref<WheelCollider>& wheel : wheels)
        if (wheel != nullptr && wheel->isGrounded()) ++grounded;
    return grounded;
}

void CarController::SetWheelTorques(float motor, float brake) {
    for (const Ref<WheelCollider>& ref : wheels) {
        if (WheelCollider* wheel = ref.get()) {
            wheel->motorTorque = motor;
            wheel->brakeTorque = brake;
        }
    }
}

void CarController::Update() {
    if (!IsInitialized) return;
    const float angle = Controls::GetAxis(SteerAxeName) * SteerMaxAngle;
    for (const Ref<WheelCollider>& ref : steerWheels)
        if (WheelCollider* wheel = ref.get()) wheel->steerAngle = angle;
}

void CarController::FixedUpdate() {
    VehicleController::FixedUpdate();
    if (!IsInitialized) return;

    // Speed must be fresh before anything else here, since the brake flag, the gears, the pitch
    // and Drive all read it.
    speed = CalcSpeedKmh();
    const float throttle = Controls::GetAxis(ThrottleAxeName);
    const float steer = Controls::GetAxis(SteerAxeName);
    // Against the motion at 1 km/h or more.
    isBraking = throttle * std::trunc(speed) < 0.0f;
    // Lights and brake sound follow the raw throttle, so they work with the engine disabled as
    // well; gears, pitch and pull get 0 in its place.
    BrakeEffect();

    const float t = engineEnabled ? throttle : 0.0f;
    // Comes before Drive, which multiplies its pull by the gearEffect set here.
    ShiftGears(t);
    ProceedEnginePitchSound(t);
    if (MainRigidbody == nullptr) return;
    Drive(t, steer);
}

void CarController::Drive(float t, float steer) {
    Rigidbody* body = MainRigidbody.get();
    vc::DrivableVehicle* vehicle = DrivableVehicle.get();
    const float dt = Time::deltaTime();

    // Past the top speed only a throttle against the motion gets through (braking).
    const float topSpeed = CalcMaxSpeed(speed < 0.0f);
    if (std::fabs(speed) < topSpeed || (t < 0.0f && speed > 0.0f) || (t > 0.0f && speed < 0.0f)) {
        // The pull on the body needs all wheels down, but the wheel torques below are set in the
        // air too. While braking, the pull has the throttle's sign and so also works against the
        // motion.
        if (OnGround()) {
            const float acceleration = vehicle != nullptr ? vehicle->Acceleration : 1.0f;
            const float pull =
                t * PullForce * dt * gearEffect * acceleration * PlayerStat(StatsList::CarAcceleration);
            // At full throttle, a 0.02 s step and factors of 1, the pull is 16000, or 8000 right
            // after a shift up. A vehicle's bad Acceleration value could make it non-finite, which
            // must not reach the body.
            if (std::isfinite(pull)) body->AddRelativeForce(Vector3::forward() * pull);
        }
        if (isBraking) {
            SetWheelTorques(0.0f, PullForce);
        } else if (!wheels.empty()) {
            // A car that may not move at all gets no drive on its wheels either (they would keep it).
            const float motor =
                topSpeed > 0.0f ? t * EngineTorque / static_cast<float>(wheels.size()) * dt : 0.0f;
            // The torque is shared out: four wheels at full throttle and a 0.02 s step get 150
            // each. Writing a zero brake here also releases the wheels after braking.
            SetWheelTorques(motor, 0.0f);
        }
    }

    // Steering turns the body even at a standstill, and the other way round in reverse.
    const float sign = speed >= 0.0f ? 1.0f : -1.0f;
    body->AddRelativeTorque(Vector3::up() * (sign * steer * RotateForce * dt));

    if (vehicle != nullptr) vehicle->ApplyStabilization(dt * StabilizationForce);
}

void CarController::Animate(vc::DrivableVehicle* drivableVehicle) {
    CarSpecific* car = carSpecific.get();
    if (car == nullptr || car->CarAnimator == nullptr || drivableVehicle == nullptr ||
        !drivableVehicle->AnimateGetInOut)
        return;
    if (Animator* door = car->DoorAnim.get()) door->SetTrigger(CarSpecific::CloseDoorTrigger);
    // Getting in and getting out fire the same door trigger; the bool set before it is what
    // differs, true here and false in DeInit.
    car->CarAnimator->SetBool(CarSpecific::EnterInCarAnimatorBool, true);
    car->CarAnimator->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
}

void CarController::DeInit(std::function<void()> callbackAfterDeInit) {
    // Must run before the wheel list is cleared, because the brakes are set through that list.
    StopVehicle(false);
    if (EngineAudioSource) EngineAudioSource->Stop();
    IsInitialized = false;
    wheels.clear();
    steerWheels.clear();
    // Switched back on for the next drive, as the controller is reused.
    engineEnabled = true;

    CarSpecific* car = carSpecific.get();
    const vc::DrivableVehicle* vehicle = DrivableVehicle.get();
    if (car != nullptr && car->CarAnimator != nullptr && vehicle != nullptr && vehicle->AnimateGetInOut) {
        if (Animator* door = car->DoorAnim.get()) door->SetTrigger(CarSpecific::OutVehicleTrigger);
        car->CarAnimator->SetBool(CarSpecific::EnterInCarAnimatorBool, false);
        car->CarAnimator->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
        // The base release waits for GetOutAnimationTime, so the callback is kept here, and the
        // flag tells DeferredDeInit that there is work to finish.
        deInitAction = std::move(callbackAfterDeInit);
        deInitPending_ = true;
        Invoke("DeferredDeInit", car->GetOutAnimationTime);
    } else {
        VehicleController::DeInit(std::move(callbackAfterDeInit));
    }
    inited = false;
}

void CarController::DeferredDeInit() {
    if (!deInitPending_) return;
    // Flag and callback are both cleared before the base release runs, so a callback that starts
    // another release finds no leftovers, and a second call does nothing.
    deInitPending_ = false;
    std::function<void()> callback = std::move(deInitAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    deInitAction = nullptr;
    VehicleController::DeInit(std::move(callback));
}

void CarController::CompletePendingDeInit() {
    if (!deInitPending_) return;
    // Without this the old timer would still fire and could cut short the get-out animation of a
    // later release.
    CancelInvoke("DeferredDeInit");
    DeferredDeInit();
}

// With inMoment false, as DeInit calls it, the car rolls to a stop on its brakes; with true it
// also loses its linear velocity at once, unless the body is kinematic.
void CarController::StopVehicle(bool inMoment) {
    if (Rigidbody* body = MainRigidbody.get(); inMoment && body != nullptr && !body->isKinematic())
        body->SetVelocity(Vector3::zero());
    for (const Ref<WheelCollider>& ref : wheels)
        if (WheelCollider* wheel = ref.get()) wheel->brakeTorque = BrakeTorque;
    if (VehicleStatus* status = vehicleStatus.get())
        if (Collider* main = status->MainCollider.get()) main->SetMaterial(standartFrictionMaterial);
}

void CarController::Drowning() {
    // False before Init and after DeInit, so a car that is not in use is left alone.
    if (!inited) return;
    VehicleController::Drowning();
    if (EngineAudioSource) EngineAudioSource->Stop();
    for (const Ref<WheelCollider>& ref : wheels)
        if (WheelCollider* wheel = ref.get()) wheel->brakeTorque = BrakeTorque;
}

bool CarController::EnabledToExit() {
    // One wheel on the ground is enough. After DeInit the wheel list is empty and the answer is
    // false.
    return GroundedWheels() > 0;
}

void CarController::Particles(const Collision& collision) {
    if (collision.contactCount() == 0 || ScratchParticles == nullptr) return;
    const ContactPoint& contact = collision.GetContact(0);
    const Vector3 r = collision.relativeVelocity;
    // The double cross product leaves the part of r that runs along the surface. For a normal of
    // (0, 1, 0) and r of (4, -3, 0) it is (4, 0, 0): slideSpeed is 4 and grazing 0.8, above the
    // limits of 3 and 0.7, so sparks fly. A head-on hit leaves almost nothing and is dropped
    // below.
    Vector3 slide = Vector3::Cross(Vector3::Cross(contact.normal, r), contact.normal);
    slide = slide.Magnitude() > 0.00001f ? slide.Normalized() : Vector3::zero();
    const Vector3 along = r.Magnitude() > 0.00001f ? r.Normalized() : Vector3::zero();
    const float slideSpeed = std::fabs(Vector3::Dot(slide, r));
    const float grazing = Vector3::Dot(slide, along);
    if (slideSpeed <= minScratchVelocity || grazing <= normalizedImpactAngle) return;
    PoolManager* pool = PoolManager::Instance();
    GameObject* sparks =
        pool->GetFromPool(ScratchParticles.get(), contact.point, Quaternion::LookRotation(slide + r));
    pool->ReturnToPoolWithDelay(sparks, ScratchParticlesLifetime);
}

void CarController::OnHit(Vector3 point) {
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint(point, "Hit");
    if (HitEntity::HitEffectEmitter != nullptr) HitEntity::HitEffectEmitter(HitEffectType::Sparks, point);
}

}  // namespace vc
