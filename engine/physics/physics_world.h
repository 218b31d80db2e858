#pragma once
// Internal to engine/physics (it includes Bullet; game code never includes it): the Bullet world of
// one Runtime's PhysicsSystem, created on first use and destroyed with the Runtime. Its work is
// spread by concern: physics_world.cpp (lifetime, registration), physics_world_build.cpp (building
// bodies and colliders), physics_world_step.cpp (pose sync, the Bullet step, write-back),
// physics_world_pairs.cpp (contacts and triggers), physics_world_queries.cpp (bounds and queries),
// physics_world_joints.cpp (the joints' constraints), physics_world_interpolation.cpp (the drawn
// poses of interpolated bodies), physics_world_wheels.cpp (the ray-cast wheels' vehicles).
//
// One physics step (the Runtime's fixed step, after FixedUpdate; Simulate does 1 to 3 and finds the
// pairs, Dispatch sends 4 and 5 in the frame's Contacts step):
//   1. sync: colliders and bodies added, removed, enabled, disabled, (de)activated, re-layered,
//      re-parented or re-shaped since the last step are rebuilt; static colliders and triggers whose
//      transform moved follow it (the transforms tell which moved: one that stands still is never
//      visited); dynamic bodies whose transform was set by hand are teleported; kinematic bodies take
//      their MovePosition/MoveRotation or transform targets;
//   1b. the wheels: each body's set of live wheels is checked (a changed set rebuilds its Bullet
//      vehicle) and their settings go to Bullet;
//   2. one Bullet step of the fixed delta time (stepSimulation(dt, 1, dt)), in a Bullet world that
//      walks only the bodies and what rides on them (moving_objects_world.h);
//   3. the pose of every awake dynamic body is written back to its transform, and each wheel keeps
//      what its ray found (ground, spin, pose);
//   4. contact callbacks (OnCollisionEnter/Stay/Exit), pair by pair;
//   5. trigger callbacks (OnTriggerEnter/Stay/Exit), pair by pair; stay comes every step.
// A pair whose collider went away (disabled, deactivated, pooled or destroyed) gets its exit in the
// next step's callbacks; a destroyed side reads as null there.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform_watch.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

class PhysicsWorld;
struct RaycastHit;
enum class QueryTriggerInteraction;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

namespace detail {

struct BodyState;
struct VehicleState;

// What a Bullet object's user pointer leads to.
struct PhysObject {
    BodyState* body = nullptr;          // the rigid body it moves with (null: static)
    struct ColliderState* single = nullptr;  // the collider it stands for (null: a body's compound)
    int layer = 0;
    bool trigger = false;
};

// Watches its collider's transform from the first sync that sees it on.
struct ColliderState : TransformWatch {
    PhysicsWorld* world = nullptr;
    Collider* owner = nullptr;
    std::uint32_t id = 0;
    bool live = false;       // enabled and in an active object: in the world
    bool shapeDirty = true;
    // Where it sits: its own object (static colliders and triggers) or a child of a body's compound.
    std::unique_ptr<btCollisionObject> object;
    PhysObject phys;
    BodyState* body = nullptr;
    int childIndex = -1;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> innerShape;  // a centred shape wrapped in a compound, mesh data
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    // Cached to spot changes cheaply.
    Vector3 cachedPos;
    Quaternion cachedRot;
    Vector3 cachedScale = Vector3::one();
    const Transform* cachedParent = nullptr;
    int cachedLayer = 0;
    bool poseRefused = false;  // a non-finite pose was logged once
    // Local offset of the shape from the body's origin (compound children).
    btTransform localInBody;
};

struct BodyState {
    PhysicsWorld* world = nullptr;
    Rigidbody* owner = nullptr;
    bool live = false;
    bool dirty = true;
    bool needsAttach = true;  // new: the colliders below it must join it
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> emptyShape;
    PhysObject phys;
    std::vector<ColliderState*> children;
    Vector3 com;  // body origin in the object's local axes, metres
    Vector3 defaultCom;
    btVector3 defaultInertia{1, 1, 1};
    // Pose last written to or read from the transform.
    Vector3 cachedPos;
    Quaternion cachedRot;
    const Transform* cachedParent = nullptr;
    int cachedLayer = 0;
    bool hasMoveTarget = false;
    Vector3 movePos;
    bool hasMoveRot = false;
    Quaternion moveRot;
    btVector3 velocityBefore{0, 0, 0};
    bool poseRefused = false;
    // Velocities kept while the body is out of the world for a rebuild.
    btVector3 savedLinear{0, 0, 0};
    btVector3 savedAngular{0, 0, 0};
    bool hasSaved = false;
    // Interpolation: the last two physics poses of the object, the pose last drawn, and whether
    // the step moved the body by hand (then both physics poses are the new one).
    bool interpolated = false;
    Vector3 prevPos, currPos, drawnPos;
    Quaternion prevRot, currRot, drawnRot;
    bool hasDrawn = false;
    bool teleported = false;
    // The Bullet vehicle of its live wheels (null: none).
    VehicleState* vehicle = nullptr;
};

// A wheel and what its last step left.
struct WheelState {
    PhysicsWorld* world = nullptr;
    WheelCollider* owner = nullptr;
    BodyState* body = nullptr;    // the nearest body up its hierarchy, looked up again when that may change
    BodyState* target = nullptr;  // the body it drives this step (null: none)
    const Transform* cachedParent = nullptr;
    bool resolved = false;
    VehicleState* vehicle = nullptr;
    // The last good settings (a non-finite one keeps these and is logged once).
    float radius = 0.4f;
    float distance = 0.3f;
    float steer = 0.0f;
    float motor = 0.0f;
    float brake = 0.0f;
    float spring = 35000.0f;
    float damper = 4500.0f;
    float grip = 1.0f;
    btVector3 connection{0, 0, 0};
    bool refused = false;
    // The last step's results.
    bool grounded = false;
    float rpm = 0.0f;
    bool posed = false;  // pos and rot hold a step's pose
    float spin = 0.0f;   // radians rolled, kept across rebuilds
    // In the frame of the body's object, so a body drawn between two steps carries its wheels along.
    Vector3 pos;
    Quaternion rot;
    WheelHit hit;
};

// One Bullet vehicle for the live wheels of one body, in the world's wheel order.
struct VehicleState {
    BodyState* body = nullptr;
    std::vector<WheelState*> wheels;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

// A joint's constraint and the two bodies it was built between (null b: the world).
struct JointState {
    PhysicsWorld* world = nullptr;
    Joint* owner = nullptr;
    bool dirty = true;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
};

inline bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Logs, once until the pose is good again, that a transform holds NaN or infinity.
[[gnu::cold]] void LogRefusedPose(const Component& c);

// A transform holding NaN or infinity would poison the broadphase: keep the last good pose.
inline bool RefusePose(const Component& c, Vector3 p, bool& logged) {
    if (Finite(p)) {
        logged = false;
        return false;
    }
    if (!logged) LogRefusedPose(c);
    logged = true;
    return true;
}

inline bool LiveWanted(const Collider& c) {
    const GameObject* g = c.gameObject();
    return c.enabled() && g != nullptr && g->activeInHierarchy();
}

inline bool BodyWanted(const Rigidbody& rb) {
    const GameObject* g = rb.gameObject();
    return g != nullptr && g->activeInHierarchy();
}

// Bullet multiplies the two sides' friction and restitution; the square roots make that the
// geometric mean, so two equal materials keep their own values.
inline float Combined(float v) { return std::sqrt(std::max(0.0f, v)); }

inline PhysObject* PhysOf(const btCollisionObject* o) {
    return o != nullptr ? static_cast<PhysObject*>(o->getUserPointer()) : nullptr;
}

// World pose of a collider's shape centre.
inline btTransform ShapePose(const Collider& c, const ShapeDesc& d, Vector3 signedScale) {
    const Transform& t = c.transform();
    const Quaternion r = t.rotation();
    const Vector3 p = t.position() + r * Vector3::Scale(d.center, signedScale);
    return btTransform(ToBt(r), ToBt(p));
}

inline btTransform BodyPose(const BodyState& b, Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation), ToBt(position + rotation * b.com));
}

}  // namespace detail

class PhysicsWorld {
public:
    // The world of the current Runtime, made on first use; null without a Runtime.
    static PhysicsWorld* Current() {
        PhysicsSystem* system = PhysicsSystem::Current();
        return system != nullptr ? &system->world() : nullptr;
    }
    explicit PhysicsWorld(const PhysicsSettings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The step: sync, Bullet, write-back and the pairs found; then the callbacks.
    void Simulate();
    void Dispatch();
    // Rebuilds what changed since the last sync (queries and body calls run it when needed).
    void SyncStructure();
    void SyncIfDirty() {
        if (structureDirty_) SyncStructure();
    }

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ColliderChanged(Collider* c, bool shape);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void BodyChanged(Rigidbody* rb);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    void JointChanged(Joint* j);
    void AddWheel(WheelCollider* w);
    void RemoveWheel(WheelCollider* w);
    static float HingeAngle(const Joint& hinge);
    // Interpolated bodies: before the frame's first fixed step the true poses go back to their
    // transforms; after the fixed steps the drawn poses come, 'alpha' of the way from the last
    // physics pose but one to the last.
    void SetInterpolated(detail::BodyState& b, bool on);
    void RestoreTruePoses();
    void Interpolate(float alpha);
    void MarkFiltersDirty() { filtersDirty_ = true; structureDirty_ = true; }
    void SetGravity(Vector3 g);

    // The Bullet body of a rigid body, built if needed; null while it is not in the world.
    btRigidBody* BodyOf(Rigidbody* rb);
    void ApplyMassProperties(detail::BodyState& b);
    void ApplyFlags(detail::BodyState& b);
    Bounds BoundsOf(const Collider* c);

    // Queries.
    bool RayQuery(Vector3 from, Vector3 to, int mask, bool triggers, RaycastHit* first,
                  std::vector<RaycastHit>* all);
    // A wheel's ray: never triggers, never the wheel's own body. Usable inside the Bullet step.
    bool WheelRayQuery(Vector3 from, Vector3 to, int mask, const detail::BodyState* own, RaycastHit& hit);
    bool SweepQuery(const btConvexShape& shape, const btTransform& from, const btTransform& to, int mask,
                    bool triggers, RaycastHit* first, std::vector<RaycastHit>* all);
    void OverlapQuery(btCollisionShape& shape, const btTransform& pose, int mask, bool triggers,
                      std::vector<Collider*>& out, bool stopAtFirst);

    btDiscreteDynamicsWorld& world() { return *world_; }
    const PhysicsSettings& settings() const { return settings_; }
    // Which collider a Bullet object (and compound child index) stands for.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
        const detail::PhysObject* p = detail::PhysOf(object);
        if (p == nullptr) return nullptr;
        if (p->single != nullptr) return p->single->owner;
        return ChildOf(p->body, childIndex);
    }

private:
    struct PairRecord;
    struct Event;
    struct BodyPart;
    static Collider* ChildOf(const detail::BodyState* b, int childIndex);
    void BuildCollider(detail::ColliderState& s);
    void BuildBody(detail::BodyState& b);
    // BuildBody's steps: the colliders it is made of, its shape, its Bullet body.
    void GatherBodyParts(detail::BodyState& b, Vector3 pos, Quaternion invRot, std::vector<BodyPart>& parts);
    btCollisionShape* MakeBodyShape(detail::BodyState& b, const std::vector<BodyPart>& parts);
    void MakeRigidBody(detail::BodyState& b, btCollisionShape* shape, const std::vector<BodyPart>& parts,
                       Vector3 pos, Quaternion rot);
    void RemoveColliderFromWorld(detail::ColliderState& s);
    void RemoveBodyFromWorld(detail::BodyState& b);
    void RemoveJointFromWorld(detail::JointState& j);
    void BuildJoints();
    void BuildJoint(detail::JointState& j);
    // The wheels' part of the step: sets checked and settings to Bullet before it, results after.
    void UpdateWheels();
    void FindWheelTargets();
    void RegroupVehicles();
    void BuildVehicle(detail::BodyState& b);
    void DropVehicle(detail::BodyState& b);
    void ForgetWheelBody(const detail::BodyState& b);
    void ReadWheels();
    void NotePhysicsPose(detail::BodyState& b);
    void AddObject(btCollisionObject* o, detail::PhysObject& phys);
    void ReaddFilters();
    // SyncPoses' steps: what moved and whether the structure must be rebuilt, the static colliders
    // and compound children that moved, the bodies.
    void SyncPoses();
    void CheckMoved();
    void FollowMovedColliders();
    void MoveChildInBody(detail::ColliderState& s, const Transform& t);
    void SyncBodies();
    void RebuildTreesAfterABatch();
    void WriteBack();
    // GatherPairs' steps: this step's pairs from Bullet's manifolds, then the events against the
    // last step's, contacts before triggers.
    void GatherPairs();
    void CollectPairs();
    void MergeEvents();

    const PhysicsSettings& settings_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<detail::ColliderState*> colliders_;
    std::vector<detail::BodyState*> bodies_;
    std::vector<detail::JointState*> joints_;
    std::vector<detail::BodyState*> interpolated_;
    std::vector<detail::WheelState*> wheels_;
    std::vector<detail::VehicleState*> vehicles_;
    bool wheelsDirty_ = false;       // a wheel's body may have changed: vehicles are regrouped
    bool wheelBodiesStale_ = false;  // a body came or went: wheels look theirs up again
    // The colliders whose transform changed since the last step, and the step's copy of them.
    TransformChangeList movedTransforms_;
    std::vector<detail::ColliderState*> moved_;
    std::uint32_t nextId_ = 1;
    bool structureDirty_ = true;
    bool filtersDirty_ = false;
    bool stepping_ = false;
    // Static objects added since the broadphase's trees were last rebuilt, and the steps since the
    // newest of them (see RebuildTreesAfterABatch).
    int staticAdds_ = 0;
    int stepsSinceStaticAdd_ = 0;

    struct PairImpl;
    std::unique_ptr<PairImpl> pairs_;
};

}  // namespace engine
