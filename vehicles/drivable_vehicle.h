#pragma once
// DrivableVehicle: the base of everything the player can drive: who drives it, the points the
// driver gets in and out at, its body, and the questions the player asks before getting in or out.
// So far a seat: no controller drives it.
#include <string>
#include <vector>

#include "engine/prelude.h"
#include "framework/controls/vehicle_type.h"

namespace engine {
class Rigidbody;
}

namespace vc {

class HitEntity;
class VehicleStatus;

class DrivableVehicle : public GameBehaviour {
public:
    struct Points {
        // 0 the default door (and instant entry), 1 a motorbike's second side, 3 taking the vehicle
        // from a living driver.
        std::vector<Ref<Transform>> EnterFromPositions;
        Ref<Transform> DriverPosition;
        Ref<Transform> JumpOutPosition;
    };

    // What the vehicle's kind tells those who use it.
    struct VehicleSpecific {
        // Local pose of the player's driver status.
        Vector3 PlayerDriverStatusPosition;
        Quaternion PlayerDriverStatusRotation = Quaternion::identity();
        bool HasRadio = false;
        std::string Name;
    };

    Ref<HitEntity> CurrentDriver;
    bool AnimateGetInOut = false;
    Points VehiclePoints;
    VehicleSpecific VehicleSpecificPrefab;
    bool DeepInWater = false;
    float ToSitPositionLerpTic = 0.0f;
    // The kind's answers; a seat plays no animations.
    bool EnterAnimation = false;
    bool ExitAnimation = false;
    bool DriverVulnerable = true;

    Rigidbody* MainRigidbody() const;
    // Forward speed in km/h, negative when reversing.
    float Speed() const;
    bool DriverIsVulnerable() const { return DriverVulnerable; }
    VehicleStatus* GetVehicleStatus() const;
    virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
    virtual bool HasEnterAnimation() const { return EnterAnimation; }
    virtual bool HasExitAnimation() const { return ExitAnimation; }
    virtual bool IsControlsPlayerAnimations() const { return false; }
    virtual bool IsAbleToEnter() const;
    bool PointOnTheLeft(Vector3 pointPosition) const;
    // Where the driver stands after getting out on that side.
    Vector3 GetExitPosition(bool toLeft) const;
    // True when something on the masked layers stands at the default door; 'offset' is where the
    // driver can stand instead, relative to the vehicle.
    bool IsDoorBlockedOffset(int blockedLayerMask, const Transform* driver, Vector3& offset,
                             bool horizontalCheckOnly) const;
    void ResetDriver();
    virtual void OnDriverStatusDamageEvent(float damage, HitEntity* owner) {
        (void)damage;
        (void)owner;
    }
    virtual void StopVehicle();
    void GetOut() { ResetDriver(); }
};

}  // namespace vc
