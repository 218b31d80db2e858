/*
 * Runs the timeline of a camera effect: Play rewinds it, PostUpdate advances it and picks the fade
 * phase, and a subclass's OnUpdate turns that into a camera offset. The Apply methods need the
 * camera taken in Init and a diff that the effect keeps between frames; without a camera they
 * change neither pose nor diff.
 */
#include "camera/effects/camera_effect.h"

#include "camera/camera_manager.h"
#include "camera/effects/effect_manager.h"
#include "camera/interpolation.h"
#include "camera/effects/smooth_random.h"
#include "engine/core/time.h"

namespace vc {

void CameraEffect::Init() {
    playing_ = false;
    camera_ = CameraManager::DrivenCamera();
}

void CameraEffect::Start() {
    // A placed effect joins the manager on its own; one made by Create is already listed.
    if (camera_) return;
    if (EffectManager* manager = EffectManager::Instance()) {
        if (!manager->IsRegistered(this)) manager->Register(this);
    }
    Init();
}

void CameraEffect::Play() {
    timeout = 0.0f;
    // The limits are written back to the public fields: with a Length of 1, a FadeIn of 3 becomes
    // 1 for later plays too.
    FadeIn = Mathf::Clamp(FadeIn, 0.0f, Mathf::Max(Length, 0.0f));
    FadeOut = Mathf::Clamp(FadeOut, 0.0f, Mathf::Max(Length, 0.0f));
    playing_ = true;
    OnPlay();
}

void CameraEffect::Stop() {
    playing_ = false;
    OnStop();
}

void CameraEffect::Delete() {
    if (EffectManager* manager = EffectManager::Instance()) manager->Delete(this);
}

void CameraEffect::PostUpdate() {
    timeout += Time::deltaTime();
    // A zero length is over at once (and must not divide).
    timeoutNormalized = Length > 0.0f ? Mathf::Clamp01(timeout / Length) : 1.0f;

    fadeState = FadeState::Full;
    if (FadeIn > 0.0f) {
        if (timeout < FadeIn) {
            fadeInNormalized = timeout / FadeIn;
            fadeState = FadeState::FadeIn;
        } else {
            fadeInNormalized = 1.0f;
        }
    }
    if (FadeOut > 0.0f) {
        // Tested after the fade-in, so the fade-out wins where they overlap. With Length 1, FadeIn
        // 0.8 and FadeOut 0.5, at time 0.6 the state is FadeOut at 0.2.
        if (timeout > Length - FadeOut) {
            fadeOutNormalized = (timeout - (Length - FadeOut)) / FadeOut;
            fadeState = FadeState::FadeOut;
        } else {
            fadeOutNormalized = 0.0f;
        }
    }

    if (timeout > Length) {
        if (Loop) {
            // The loop restarts from zero, dropping any time past Length, and OnPlay runs again on
            // each pass.
            Play();
        } else {
            playing_ = false;
            OnStop();
        }
    }
    OnUpdate();
}

float CameraEffect::AmplitudeByFade(float amplitude) const {
    switch (fadeState) {
        case FadeState::FadeIn:
            return Interpolation::LerpS3(0.0f, amplitude, 1.0f - fadeInNormalized);
        case FadeState::FadeOut:
            return Interpolation::LerpS2(amplitude, 0.0f, fadeOutNormalized);
        case FadeState::Full:
            break;
    }
    return amplitude;
}

void CameraEffect::ApplyWorldAngles(Vector3& diff, Vector3 offset) {
    Camera* cam = camera_.get();
    if (cam == nullptr) return;
    Transform& t = cam->transform();
    // If the angle is 12 with an old offset of 2, a new offset of 5 gives 15, keeping the
    // underlying 10. Each effect needs its own diff, or one would take out another's offset.
    t.SetEulerAngles(t.eulerAngles() - diff + offset);
    diff = offset;
}

void CameraEffect::ApplyLocalAngles(Vector3& diff, Vector3 offset) {
    Camera* cam = camera_.get();
    if (cam == nullptr) return;
    Transform& t = cam->transform();
    t.SetLocalRotation(Quaternion::Euler(t.localEulerAngles() - diff + offset));
    diff = offset;
}

float CameraEffect::ShakeAngles(Vector3& diff, float amplitude, float speed) {
    const float size = AmplitudeByFade(amplitude);
    ApplyWorldAngles(diff, SmoothRandom::GetVector3(speed) * size);
    return size;
}

}  // namespace vc
