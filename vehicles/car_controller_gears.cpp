// The car's gearbox, engine pitch, gear click and brake lights.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "framework/sound/point_sound_manager.h"
#include "vehicles/car_controller.h"
#include "vehicles/car_specific.h"
#include "vehicles/vehicle_sound.h"

namespace vc {
namespace {

// p eases toward x at rate r.
float EaseToward(float p, float x, float rate, float dt) {
    // At rate 5 and a 0.02 s step, p covers a tenth of the gap. The clamp makes a long step land
    // on x instead of overshooting it.
    return p + (x - p) * Mathf::Clamp01(rate * dt);
}

}  // namespace

void CarController::ShiftGears(float throttle) {
    const float dt = Time::deltaTime();
    shiftGearTimer -= dt;
    // While the timer runs, gearEffect is frozen too, so the weak pull after a shift up lasts the
    // whole timeout before it starts to recover.
    if (shiftGearTimer > 0.0f) return;
    // Standing still the pull factor stays where it is, so a fresh controller starts on its wheels.
    if (std::fabs(throttle) < 0.2f || std::fabs(speed) < 0.1f) return;
    const float S = speedToNextGear;
    // Written as a negation so that NaN is turned away along with zero.
    if (!(S > 0.0f)) return;  // no top speed, no gears

    // The target computed from these is the rate at which gearEffect recovers, not its goal, which
    // is 1. With S = 28, gear 2 and 42 km/h it is 1 - 0.5 * (2/6 + 14/28), about 0.58 per second,
    // and it shrinks as speed rises within a gear.
    const int g = currGear;
    const float v = speed;
    float target =
        1.0f - 0.5f * (static_cast<float>(g) / GearsCount + (v - S * static_cast<float>(g - 1)) / S);
    if (v <= 0.0f && g != 0) {
        // Standing or rolling backwards drops straight to gear 0, from whatever gear was in.
        currGear = 0;
        shiftGearTimer = shiftGearTimeOut;
        target = 1.0f;
    } else if (v > S && g <= GearsCount - 1 && v > S * static_cast<float>(g)) {
        // With S = 28, gears 0 and 1 both shift up above 28 km/h, one timeout apart, and gear 2
        // above 56.
        currGear = g + 1;
        gearEffect = 0.5f;
        shiftGearTimer = shiftGearTimeOut;
    } else if (g >= 2 && v + 0.5f * S < S * static_cast<float>(g - 1)) {
        // Shifting down waits for half a band less than the shift up: gear 3 is entered above 56
        // km/h and left below 42, so the box does not flutter around one speed.
        currGear = g - 1;
        shiftGearTimer = shiftGearTimeOut;
    }
    gearEffect += (1.0f - gearEffect) * std::min(1.0f, std::fabs(target) * dt);
}

void CarController::ProceedEnginePitchSound(float throttle) {
    AudioSource* engine = EngineAudioSource.get();
    const CarSpecific* car = carSpecific.get();
    if (MainRigidbody == nullptr || engine == nullptr || car == nullptr) return;
    const float dt = Time::deltaTime();
    // Smoothed over roughly a second, so the pitch does not jump with the raw speed.
    averageSpeed += (speed - averageSpeed) * Mathf::Clamp(dt, 0.0f, 1.0f);

    const float po = car->PitchOffset;
    const float S = speedToNextGear;
    const int g = currGear;
    const float A = averageSpeed;
    float low = 0.0f, high = 0.0f, target = 0.0f;
    if (g <= 1) {
        low = po + 0.4f;
        high = po + 1.5f;
        target = low + ((S > 0.0f ? std::fabs(A) / S : 0.0f) + po) * low;
    } else {
        low = po + 0.45f;
        high = po + 2.0f;
        // Pitch falls on a shift up because the divisor grows: without offset, 84 km/h at S = 28
        // gives 1.0 in gear 3 and 0.75 in gear 4.
        target = po + (S > 0.0f ? A / (S * static_cast<float>(g)) : 0.0f);
    }

    bool catchingUp = false;
    if (std::fabs(throttle) < 0.1f) {
        reducePitch = true;
    } else {
        ProceedEngineSound(g);
        // After the throttle was released or the car braked, the pitch eases back up to its
        // target; once within 0.01 it follows the target directly.
        catchingUp = reducePitch;
    }

    float p = engine->pitch;
    if (isBraking) {
        reducePitch = true;
        p = EaseToward(p, low, 5.0f, dt);
    } else if (catchingUp) {
        p = Mathf::Clamp(EaseToward(p, target, 5.0f, dt), low, high);
        if (std::fabs(p - target) <= 0.01f) reducePitch = false;
    } else if (reducePitch) {
        p = EaseToward(p, low, 5.0f, dt);
    } else if (OnGround()) {
        p = Mathf::Clamp(target, low, high);
    } else {
        // With a wheel off the ground the pitch drifts to half the gear's upper limit, whatever
        // the speed.
        p = EaseToward(p, high / 2.0f, high, dt);
    }
    engine->pitch = p;
    engine->volume = 1.0f;
    if (BrakeAudioSource) BrakeAudioSource->volume = 1.0f;
}

void CarController::ProceedEngineSound(int id) {
    const VehicleSound* sound = vehicleSound.get();
    if (sound == nullptr || sound->EngineSounds.empty()) return;
    AudioSource* engine = EngineAudioSource.get();
    if (engine == nullptr) return;
    const int last = static_cast<int>(sound->EngineSounds.size()) - 1;
    // Gears beyond the list use its last clip: with three clips, gear 6 plays index 2.
    const AudioClipPtr& clip = sound->EngineSounds[static_cast<std::size_t>(std::clamp(id, 0, last))];
    if (engine->clip != clip) {
        if (sound->GearShiftSound)
            if (PointSoundManager* sounds = PointSoundManager::Instance())
                sounds->PlaySoundAtPoint(transform().position(), sound->GearShiftSound, 1.0f);
        engine->clip = clip;
        // Stopped so that the check below starts the new clip.
        engine->Stop();
    }
    if (!engine->isPlaying()) engine->Play();
}

void CarController::BrakeEffect() {
    const CarSpecific* car = carSpecific.get();
    if (car == nullptr || car->Taillights.empty()) return;
    if (AudioSource* brake = BrakeAudioSource.get()) {
        // Only a mismatch is acted on, so a loop that has started keeps playing while the car
        // brakes down below the first band.
        if (brake->isPlaying() != isBraking) {
            // Slower than the first band, the car brakes quietly.
            if (isBraking && std::fabs(speed) > speedToNextGear)
                brake->Play();
            else
                brake->Stop();
        }
        if (!OnGround()) brake->Stop();
    }
    // The first lamp stands for all of them, which saves switching the whole set on each step.
    const GameObject* first = car->Taillights.front().get();
    if (first != nullptr && first->activeSelf() == isBraking) return;
    for (const Ref<GameObject>& light : car->Taillights)
        if (GameObject* lamp = light.get()) lamp->SetActive(isBraking);
}

}  // namespace vc
