#pragma once
// DrivableVehicle: the root of everything the player can drive. It holds the body, the health, the
// seat and exit points and the water test; while nobody drives it there is no driving controller and
// a low-detail model stands for the details. Drive takes a pooled controller of the vehicle's kind and
// binds it; GetOut releases it (a car's controller first waits for its get-out animation).
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "framework/controls/vehicle_type.h"
#include "framework/pool/i_initable.h"
#include "framework/slow_update_proc.h"
#include "framework/sound/type_of_sound.h"
#include "vehicles/vehicle_types.h"
#include "world/status/driver_status.h"

namespace engine {
class BoxCollider;
class Material;
class MeshRenderer;
class NavMeshObstacle;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace vc {

class DummyDriver;
class HitEntity;
class SectorManager;
class Player;
class VehicleController;
class VehicleSound;
class VehicleSource;
class VehicleSpecific;
class VehicleStatus;
class WaterSensor;

class DrivableVehicle : public GameBehaviour, public IInitable {
public:
    static constexpr float MaxSpeedToEnter = 20.0f, MagicConstant = 0.083f, BrakeTorqueOnStart = 10.0f,
                           relativeSpeedForStrongHit = 30.0f;
    // Found by layer name when a vehicle wakes while still 0; shared by all vehicles.
    static inline int terrainLayerNumber = 0, chatacterLayerNumber = 0, staticObjectLayerNumber = 0,
                      smallDynamicLayerNumber = 0, complexStaticObjectLayerNumber = 0,
                      bigDynamicLayerNumber = 0, defaultLayerNumber = 0;

    struct VehiclePointsContainer {
        Ref<Transform> CenterOfMass, DriverPosition, TrafficDriverPosition;
        // 0 the left door (where the driver walks to get in), 1 the right.
        std::vector<Ref<Transform>> EnterFromPositions;
        Ref<Transform> JumpOutPosition;
    };

    Ref<GameObject> VehicleSubstrateColider, Wheels, VehicleControllerPrefab;
    // A template's component; the bound controller takes a pooled copy.
    Ref<vc::VehicleSpecific> VehicleSpecificPrefab;
    Ref<VehicleSound> SoundsPrefab;
    Ref<GameObject> SimpleModel;
    std::vector<Ref<MeshRenderer>> BodyRenderers;
    std::vector<std::shared_ptr<Material>> BodyMaterials;
    bool Tuning = false, OnGround = false;
    float Acceleration = 1.0f, MaxSpeed = 100.0f, DamagePerSpeed = 10.0f, SpeedForImpact = 7.0f;
    bool DamagingFromCollision = true;
    VehiclePointsContainer VehiclePoints;
    Ref<vc::WaterSensor> WaterSensor;
    float MaxAcceptableWaterHigh = 0.8f, ToSitPositionLerpTic = 0.15f;
    Ref<DriverStatus> CurrentDriver;
    bool AnimateGetInOut = false, DeepInWater = false;
    Ref<vc::DummyDriver> DummyDriver;
    int bodyMaterialIndex = 0;
    float waterDepth = -1000.0f, hitTimer = 1.0f;
    bool isTransformer = false;
    float ExitRightMinDistance = 2.0f, ExitLeftMinDistance = 2.0f, ExitUpMinDistance = 3.0f;
    Ref<VehicleStatus> vehStatus;
    Ref<GameObject> SittingPrefab;
    Ref<Transform> SitPosition;
    Ref<VehicleController> controller, oldController;
    Ref<NavMeshObstacle> obstacle;
    Ref<BoxCollider> boxSource;
    Ref<VehicleSource> vehicleSource;
    SlowUpdateProc verySlowUpdateProc;

    // The body on the vehicle's own object, cached.
    Rigidbody* MainRigidbody() const;
    bool DriverIsVulnerable() const;
    // Signed forward speed, km/h.
    float Speed() const;
    VehicleStatus* GetVehicleStatus();
    std::shared_ptr<Material> GetBodyMaterial() const;
    VehicleSource* GetVehicleSource() const;
    // Wheels on and the substrate off while driven; only when both are set.
    void ChangeSubstrate(bool isSubstrate);
    void ChangeBodyColor(std::span<const Ref<MeshRenderer>> renderers);
    void ApplyCenterOfMass(Transform* newCenterOfMass);
    void ResetDriver();
    // Back to the pool, through the traffic driver when one drives it.
    void DestroyVehicle();

    virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
    virtual bool HasExitAnimation() const { return true; }
    virtual bool HasEnterAnimation() const { return true; }
    virtual bool IsControlsPlayerAnimations() const { return false; }
    virtual void ApplyStabilization(float force) { (void)force; }
    virtual void OnDriverStatusDamageEvent(float damage, HitEntity* owner) {
        (void)damage;
        (void)owner;
    }
    virtual void CheckLocationOnGround() { OnGround = true; }
    virtual void SetDummyDriver(vc::DummyDriver* driver);
    void Init() override;
    void DeInit() override;
    virtual bool IsAbleToEnter() const;
    // True on the side the body's right axis points to; a point equally far from both sides: false.
    virtual bool PointOnTheLeft(Vector3 pointPosition) const;
    virtual void ConstraintsSetup(bool isin) { (void)isin; }
    // Binds a pooled controller for the player; nothing without a controller template or while one
    // is bound.
    virtual void Drive(Player* driver);
    virtual void SteerStabilization(float steer) { (void)steer; }
    virtual void GetOut();
    // False when the vehicle already has one.
    virtual bool AddObstacle();
    virtual void RemoveObstacle();
    // A light brake on every wheel, so a parked vehicle stays put.
    virtual void StopVehicle();
    virtual void OnCollisionSpecific(const Collision& col) { (void)col; }
    virtual void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
        (void)door;
        (void)isGettingIn;
    }
    // The right door's point to the left, else the left door's; the vehicle's position without one.
    virtual Vector3 GetExitPosition(bool toLeft) const;
    // True when the left door is blocked (on blockedLayerMask); offset is then where the driver
    // stands instead, relative to the vehicle: right of it, or above it when both sides are blocked.
    // Probes with the player's capsule; the vehicle's own colliders never block.
    virtual bool IsDoorBlockedOffset(int blockedLayerMask, const Transform* driver, Vector3& offset,
                                     bool horizontalCheckOnly) const;

    // The contact handler: sound by what was hit and how hard, sparks, then collision damage.
    virtual void HandleContact(const Collision& collision);

    // What a contact plays, by the other object's layer and the impact speed along the contact normal.
    struct ContactEffect {
        TypeOfSound sound = TypeOfSound::None;
        // The bound controller throws sparks.
        bool particles = false;
        // A light object's knock: the next one waits for hitTimer.
        bool resetsHitTimer = false;
    };
    ContactEffect ContactEffectFor(int layer, float impactSpeed, const Rigidbody* otherBody,
                                   bool otherIsTransformedPlayer) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override { HandleContact(collision); }

    // Whether the collider belongs to this vehicle (its object or one under it).
    bool IsOwnCollider(const Collider* collider) const;
    // A ray that meets something of the mask other than this vehicle and 'ignored'.
    bool ExitRayBlocked(Vector3 origin, Vector3 direction, float distance, int layerMask,
                        const Collider* ignored) const;

private:
    // Runs when the released controller is done: acts on that controller only.
    void CompleteGetOut(VehicleController* released);
    void VerySlowUpdate();
    void CheckDeepWater();
    void PostDrowning();
    static void LookUpLayers();
    // Bad values are logged once per vehicle.
    void LogBadInputOnce(std::string_view what) const;
    mutable bool badInputLogged = false;

    mutable Ref<Rigidbody> mainRigidbody;
    Ref<SectorManager> sectors;
    // Game time left to the next deep-water check.
    float waterCheckTimer = 0.0f;
};

}  // namespace vc
