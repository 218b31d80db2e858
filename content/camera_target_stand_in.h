#pragma once
// CameraTargetStandIn: what the camera follows until the player exists: a body that walks over the
// ground by the input record's Move in the camera's yaw frame, faces where it walks, stops at walls,
// and switches the camera tuning between "Default", "Aim" and "Sprint" as the player will (with the
// sprint shake while sprinting).
#include <string>

#include "engine/prelude.h"

namespace vc {

class CameraEffect;
class CameraMode;

class CameraTargetStandIn : public GameBehaviour {
public:
    // The body's colour: easy to pick out of the city's greys.
    static constexpr Color kBodyColor{0.9f, 0.12f, 0.1f, 1.0f};
    static constexpr float kBodyHeight = 1.8f;
    static constexpr float kBodyRadius = 0.35f;

    // A stand-in with its visible body, its feet at 'position', facing 'yaw' degrees.
    static CameraTargetStandIn* Create(GameObject* parent, Vector3 position, float yaw);

    float WalkSpeed = 4.0f;
    float SprintSpeed = 8.0f;
    // Degrees per second the body turns toward where it walks.
    float TurnSpeed = 720.0f;
    // The ground ray starts this high above the feet and reaches this far below them.
    float GroundProbeHeight = 1.5f;
    float GroundProbeDepth = 4.0f;

    // The tuning last asked of the camera ("Default", "Aim" or "Sprint"); empty before the first frame.
    const std::string& ConfigMode() const { return configMode_; }
    bool Sprinting() const { return sprinting_; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // How far the body may go along 'dir' (unit, flat) before touching something solid.
    float FreeDistance(Vector3 from, Vector3 dir, float wanted, Vector3& wallNormal) const;
    void Walk(Vector3 step);
    void KeepOnGround();
    void SwitchConfigMode(const char* mode);
    void SetSprintShake(bool on);

    std::string configMode_;
    // The mode last told: a newly selected mode starts on its own default and is told again.
    Ref<CameraMode> toldMode_;
    bool sprinting_ = false;
    Ref<CameraEffect> sprintShake_;
};

}  // namespace vc
