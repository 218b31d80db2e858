#pragma once
// VehicleSpecific: the detailed, pooled part of one vehicle model that a driving controller (or a door
// animation) attaches while needed: the model's name, the driver's pose skeletons and hit-box points,
// its size, and the values a traffic driver drives it with.
#include "engine/prelude.h"
#include "vehicles/vehicle_types.h"

namespace vc {

class VehicleSpecific : public GameBehaviour {
public:
    VehicleList Name = VehicleList::None;
    Ref<Transform> Skeleton, SkeletonDead;
    // Local placement of an NPC driver's hit box; the rotation as Euler degrees.
    Vector3 DriverStatusPosition, DriverStatusRotation;
    Ref<Transform> PlayerOnlySkeleton, PlayerOnlyDeadSkeleton;
    Vector3 PlayerDriverStatusPosition, PlayerDriverStatusRotation;
    bool ShowDriverStatusesPoint = false;
    float MaxLength = 3.0f, MaxHeight = 2.0f, MaxWidth = 2.5f;
    bool HasRadio = true;
    float forceGetOutAnimationLength = 3.0f;
    int PullForce = 300000, EngineTorque = 10000, RotateForce = 10000;
    float BrakeTorque = 50.0f;
    int SteerMaxAngle = 60;
    Vector3 ArrowPosOffset;

    // The player-only skeletons when set, else the shared ones.
    Transform* PlayerSkeleton() const;
    Transform* PlayerDeadSkeleton() const;
};

}  // namespace vc
