#pragma once
// CameraEffect: the base of the timed camera disturbances (length, fade-in, fade-out, loop) that the
// effect manager advances once per frame on top of the pose the camera mode placed.
#include <cstdint>

#include "engine/prelude.h"
#include "engine/render/camera.h"

namespace vc {

class CameraEffect : public GameBehaviour {
public:
    enum class FadeState : std::int32_t { FadeIn = 0, Full = 1, FadeOut = 2 };

    bool Loop = false;
    float Length = 1.0f;
    float FadeIn = 0.5f;
    float FadeOut = 0.5f;

    float timeout = 0.0f;
    float timeoutNormalized = 0.0f;
    float fadeInNormalized = 0.0f;
    float fadeOutNormalized = 0.0f;
    FadeState fadeState = FadeState::Full;

    bool Playing() const { return playing_; }
    // Not playing; takes the camera the effect moves.
    virtual void Init();
    void Play();
    void Stop();
    // Removes the effect from the manager.
    void Delete();
    // One frame of the timeline, then OnUpdate (also in the frame the effect stops).
    void PostUpdate();

    Camera* camera() const { return camera_.get(); }

protected:
    virtual void OnPlay() {}
    virtual void OnStop() {}
    virtual void OnUpdate() {}

    void Start() override;

    // The amplitude weighted by the current fade (ease-in, full, ease-out).
    float AmplitudeByFade(float amplitude) const;
    // Offsets on the camera's Euler angles: the last frame's offset is taken out, the new one put in.
    void ApplyWorldAngles(Vector3& diff, Vector3 offset);
    void ApplyLocalAngles(Vector3& diff, Vector3 offset);
    // The rotation shake: smooth noise at `speed` on all three world angles, `amplitude` by fade;
    // gives the amplitude used.
    float ShakeAngles(Vector3& diff, float amplitude, float speed);

    Ref<Camera> camera_;

private:
    bool playing_ = false;
};

}  // namespace vc
