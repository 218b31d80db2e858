#pragma once
// Internal to engine/physics (it includes Bullet; game code never includes it): the physics world of
// one Runtime, created on first use and destroyed with the Runtime.
//
// One physics step (Runtime::physicsStep, after FixedUpdate):
//   1. sync: colliders and bodies added, removed, enabled, disabled, (de)activated, re-layered,
//      re-parented or re-shaped since the last step are rebuilt; static colliders and triggers whose
//      transform moved follow it (the transforms tell which moved: one that stands still is never
//      visited); dynamic bodies whose transform was set by hand are teleported; kinematic bodies take
//      their MovePosition/MoveRotation or transform targets;
//   2. one Bullet step of the fixed delta time (stepSimulation(dt, 1, dt)), in a Bullet world that
//      walks only the bodies and what rides on them (moving_objects_world.h);
//   3. the pose of every awake dynamic body is written back to its transform;
//   4. contact callbacks (OnCollisionEnter/Stay/Exit), pair by pair;
//   5. trigger callbacks (OnTriggerEnter/Stay/Exit), pair by pair; stay comes every step.
// A pair whose collider went away (disabled, deactivated, pooled or destroyed) gets its exit in the
// next step's callbacks; a destroyed side reads as null there.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform_watch.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class Runtime;
class PhysicsWorld;
struct RaycastHit;
enum class QueryTriggerInteraction;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

namespace detail {

struct BodyState;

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
};

}  // namespace detail

class PhysicsWorld {
public:
    // The world of the current Runtime, made on first use; null without a Runtime.
    static PhysicsWorld* Current();
    explicit PhysicsWorld(Runtime* runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step();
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
    bool SweepQuery(const btConvexShape& shape, const btTransform& from, const btTransform& to, int mask,
                    bool triggers, RaycastHit* first, std::vector<RaycastHit>* all);
    void OverlapQuery(btCollisionShape& shape, const btTransform& pose, int mask, bool triggers,
                      std::vector<Collider*>& out, bool stopAtFirst);

    btDiscreteDynamicsWorld& world() { return *world_; }
    // Which collider a Bullet object (and compound child index) stands for.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static bool LayersCollide(int a, int b);

private:
    struct PairRecord;
    struct Event;
    void BuildCollider(detail::ColliderState& s);
    void BuildBody(detail::BodyState& b);
    void RemoveColliderFromWorld(detail::ColliderState& s);
    void RemoveBodyFromWorld(detail::BodyState& b);
    void AddObject(btCollisionObject* o, detail::PhysObject& phys);
    void ReaddFilters();
    void SyncPoses();
    void RebuildTreesAfterABatch();
    void WriteBack();
    void GatherPairs();
    void Dispatch();

    Runtime* runtime_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<detail::ColliderState*> colliders_;
    std::vector<detail::BodyState*> bodies_;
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
