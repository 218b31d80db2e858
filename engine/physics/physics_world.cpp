// The physics world over Bullet: building bodies from colliders, the step, contacts and triggers.
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/game_behaviour.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/moving_objects_world.h"
#include "engine/physics/physics.h"

namespace engine {

using detail::BodyState;
using detail::ColliderState;
using detail::PhysObject;
using detail::ShapeDesc;

namespace {

std::vector<PhysicsWorld*> g_worlds;
Vector3 g_gravity{0.0f, -9.81f, 0.0f};
// Bit j of entry i: layers i and j collide.
std::array<std::uint32_t, 32> g_layerCollide = [] {
    std::array<std::uint32_t, 32> a{};
    a.fill(0xFFFFFFFFu);
    return a;
}();

// Points closer than this count as touching for contact callbacks.
constexpr float kContactSlop = 0.01f;
// Rays and sweeps of unbounded length stop here (Bullet loses precision on huge segments).
constexpr float kMaxQueryDistance = 100000.0f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A transform holding NaN or infinity would poison the broadphase: keep the last good pose.
bool RefusePose(const Component& c, Vector3 p, bool& logged) {
    if (Finite(p)) {
        logged = false;
        return false;
    }
    if (!logged) Log::Error("physics: " + c.name() + " has a non-finite position; its collider stays where it was");
    logged = true;
    return true;
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }

bool LiveWanted(const Collider& c) {
    const GameObject* g = c.gameObject();
    return c.enabled() && g != nullptr && g->activeInHierarchy();
}

bool BodyWanted(const Rigidbody& rb) {
    const GameObject* g = rb.gameObject();
    return g != nullptr && g->activeInHierarchy();
}

// Bullet multiplies the two sides' friction and restitution; the square roots make that the
// geometric mean, so two equal materials keep their own values.
float Combined(float v) { return std::sqrt(std::max(0.0f, v)); }

PhysObject* PhysOf(const btCollisionObject* o) {
    return o != nullptr ? static_cast<PhysObject*>(o->getUserPointer()) : nullptr;
}

bool PairAllowed(const PhysObject& a, const PhysObject& b) {
    if (!PhysicsWorld::LayersCollide(a.layer, b.layer)) return false;
    if (a.body != nullptr && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
    const bool aDynamic = a.body != nullptr && !a.body->owner->isKinematic();
    const bool bDynamic = b.body != nullptr && !b.body->owner->isKinematic();
    return aDynamic || bDynamic;
}

struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysObject* a = PhysOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysObject* b = PhysOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (a == nullptr || b == nullptr) return false;
        return PairAllowed(*a, *b);
    }
};

// A collider passes a query when it is in the world, on a masked layer and not an unwanted trigger.
bool PassesQuery(const Collider* c, int mask, bool triggers) {
    if (c == nullptr || !LiveWanted(*c)) return false;
    if (c->isTrigger() && !triggers) return false;
    const int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

// Broadphase pre-check of a query candidate (compounds are checked per child afterwards).
bool ObjectMayPass(const btCollisionObject* o, int mask, bool triggers) {
    const PhysObject* p = PhysOf(o);
    if (p == nullptr) return false;
    if (p->single != nullptr) return PassesQuery(p->single->owner, mask, triggers);
    return true;
}

int ChildIndexFrom(const btCollisionWorld::LocalShapeInfo* info) {
    if (info == nullptr) return -1;
    return info->m_shapePart == -1 ? info->m_triangleIndex : -2;
}

RaycastHit MakeHit(Collider* c, Vector3 point, Vector3 normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = h.rigidbody != nullptr ? &h.rigidbody->transform() : &c->transform();
    return h;
}

void SortHits(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace

// ---- pairs and events ---------------------------------------------------------------------------

struct PhysicsWorld::PairRecord {
    std::uint64_t key = 0;
    Ref<Collider> a, b;  // a has the lower id
    bool trigger = false;
    std::uint32_t firstContact = 0;
    std::uint32_t contactCount = 0;
    float impulse = 0.0f;        // along the first normal, on a
    Vector3 velocityA, velocityB;
};

struct PhysicsWorld::Event {
    enum Kind { Enter, Stay, Exit } kind;
    bool trigger;
    bool fromPrevious;
    std::uint32_t record;
};

struct PhysicsWorld::PairImpl {
    struct Contact {
        Vector3 point;
        Vector3 normalOnA;  // from b toward a
        float separation;
    };
    std::vector<PairRecord> current, previous;
    std::vector<Contact> contacts, previousContacts;
    std::vector<Event> events;
    std::vector<Event> dispatching;  // the copy a dispatch walks (keeps its capacity)
    std::vector<Event> sorted;       // the ordering step's scratch (keeps its capacity)
    Collision scratch;
};

// ---- world lifetime -----------------------------------------------------------------------------

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return nullptr;
    for (PhysicsWorld* w : g_worlds) {
        if (w->runtime_ == rt) return w;
    }
    // The step handler owns the world, so it goes away with the Runtime's events.
    auto holder = std::make_shared<PhysicsWorld>(rt);
    PhysicsWorld* w = holder.get();
    rt->physicsStep.Add([holder] { holder->Step(); });
    return w;
}

PhysicsWorld::PhysicsWorld(Runtime* runtime) : runtime_(runtime), pairs_(std::make_unique<PairImpl>()) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<MovingObjectsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<LayerFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(g_gravity));
    // Static colliders update their boxes only when they move.
    world_->setForceUpdateAllAabbs(false);
    g_worlds.push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    std::erase(g_worlds, this);
    for (BodyState* b : bodies_) {
        RemoveBodyFromWorld(*b);
        b->owner->state_ = nullptr;
        delete b;
    }
    for (ColliderState* s : colliders_) {
        RemoveColliderFromWorld(*s);
        s->owner->state_ = nullptr;
        delete s;
    }
    bodies_.clear();
    colliders_.clear();
}

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    auto* s = new ColliderState();
    s->world = this;
    s->owner = c;
    s->id = nextId_++;
    s->phys.single = s;
    c->state_ = s;
    colliders_.push_back(s);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    ColliderState* s = c->state_;
    if (s == nullptr) return;
    RemoveColliderFromWorld(*s);
    std::erase(colliders_, s);
    c->state_ = nullptr;
    delete s;
    structureDirty_ = true;
}

void PhysicsWorld::ColliderChanged(Collider* c, bool shape) {
    ColliderState* s = c->state_;
    if (s == nullptr) return;
    if (shape) s->shapeDirty = true;
    if (s->live && !shape && s->object != nullptr) {
        // Material only.
        s->object->setFriction(Combined(c->material().dynamicFriction));
        s->object->setRestitution(Combined(c->material().bounciness));
        return;
    }
    s->shapeDirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    auto* b = new BodyState();
    b->world = this;
    b->owner = rb;
    b->phys.body = b;
    rb->state_ = b;
    bodies_.push_back(b);
    // The colliders below it are re-attached at the next sync (it has no object yet).
    structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyState* b = rb->state_;
    if (b == nullptr) return;
    RemoveBodyFromWorld(*b);
    for (ColliderState* s : colliders_) {
        if (s->body == b) {
            RemoveColliderFromWorld(*s);
            s->body = nullptr;
            s->shapeDirty = true;
        }
    }
    std::erase(bodies_, b);
    rb->state_ = nullptr;
    delete b;
    structureDirty_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
    BodyState* b = rb->state_;
    if (b == nullptr) return;
    b->dirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::SetGravity(Vector3 g) {
    world_->setGravity(ToBt(g));
    for (BodyState* b : bodies_) {
        if (b->body != nullptr && b->owner->useGravity()) b->body->setGravity(ToBt(g));
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (g_layerCollide[static_cast<std::size_t>(a)] >> b) & 1u;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    const PhysObject* p = PhysOf(object);
    if (p == nullptr) return nullptr;
    if (p->single != nullptr) return p->single->owner;
    const BodyState* b = p->body;
    if (b == nullptr || b->children.empty()) return nullptr;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->children.size()) {
        return b->children[static_cast<std::size_t>(childIndex)]->owner;
    }
    // A triangle index from a mesh inside the compound: the first mesh child.
    for (const ColliderState* s : b->children) {
        if (dynamic_cast<const MeshCollider*>(s->owner) != nullptr) return s->owner;
    }
    return b->children.front()->owner;
}

// ---- building -----------------------------------------------------------------------------------

void PhysicsWorld::AddObject(btCollisionObject* o, PhysObject& phys) {
    o->setUserPointer(&phys);
    const int group = phys.layer >= 0 && phys.layer < 32 ? (1 << phys.layer) : 1;
    if (btRigidBody* rb = btRigidBody::upcast(o)) {
        world_->addRigidBody(rb, group, -1);
    } else {
        world_->addCollisionObject(o, group, -1);
        ++staticAdds_;
        stepsSinceStaticAdd_ = 0;
    }
}

void PhysicsWorld::RemoveColliderFromWorld(ColliderState& s) {
    if (s.object != nullptr) {
        world_->removeCollisionObject(s.object.get());
        s.object.reset();
    }
    if (s.body != nullptr && s.childIndex >= 0) {
        // The compound holds this shape: take the body out until it is rebuilt.
        RemoveBodyFromWorld(*s.body);
        s.body->dirty = true;
        structureDirty_ = true;
    }
    s.childIndex = -1;
    s.live = false;
}

void PhysicsWorld::RemoveBodyFromWorld(BodyState& b) {
    if (b.body != nullptr) {
        b.savedLinear = b.body->getLinearVelocity();
        b.savedAngular = b.body->getAngularVelocity();
        b.hasSaved = true;
        world_->removeRigidBody(b.body.get());
        b.body.reset();
    }
    b.compound.reset();
    b.emptyShape.reset();
    for (ColliderState* s : b.children) s->childIndex = -1;
    b.children.clear();
    b.live = false;
}

namespace {

// A centred Bullet shape for the description at the given (absolute) scale.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d, Vector3 scale, ColliderState& s) {
    switch (d.kind) {
        case ShapeDesc::Box: {
            const Vector3 half = Vector3::Scale(Abs(d.size), scale) * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            const float smallest = std::min(half.x, std::min(half.y, half.z));
            box->setMargin(std::min(0.04f, std::max(0.0f, smallest * 0.5f)));
            return box;
        }
        case ShapeDesc::Sphere:
            return std::make_unique<btSphereShape>(std::max(0.0f, d.radius * MaxOf(scale)));
        case ShapeDesc::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float across = axis == 0 ? std::max(scale.y, scale.z) : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
            const float r = std::max(0.0f, d.radius * across);
            const float cylinder = std::max(0.0f, d.height * scale[axis] - 2.0f * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ShapeDesc::Mesh: {
            s.meshVertices.clear();
            s.meshIndices.clear();
            if (d.vertices == nullptr || d.indices == nullptr) return nullptr;
            for (const Vector3& v : *d.vertices) s.meshVertices.push_back(ToBt(Vector3::Scale(v, scale)));
            const int count = static_cast<int>(d.vertices->size());
            const auto& idx = *d.indices;
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                if (idx[i] < 0 || idx[i] >= count || idx[i + 1] < 0 || idx[i + 1] >= count || idx[i + 2] < 0 ||
                    idx[i + 2] >= count) {
                    continue;
                }
                s.meshIndices.insert(s.meshIndices.end(), {idx[i], idx[i + 1], idx[i + 2]});
            }
            if (s.meshIndices.empty()) return nullptr;
            s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(s.meshVertices.size()), s.meshVertices.front().m_floats,
                static_cast<int>(sizeof(btVector3)));
            return std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
        }
    }
    return nullptr;
}

// World pose of a collider's shape centre.
btTransform ShapePose(const Collider& c, const ShapeDesc& d, Vector3 signedScale) {
    const Transform& t = c.transform();
    const Quaternion r = t.rotation();
    const Vector3 p = t.position() + r * Vector3::Scale(d.center, signedScale);
    return btTransform(ToBt(r), ToBt(p));
}

btTransform BodyPose(const BodyState& b, Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation), ToBt(position + rotation * b.com));
}

}  // namespace

void PhysicsWorld::BuildCollider(ColliderState& s) {
    RemoveColliderFromWorld(s);
    s.shape.reset();
    s.meshArray.reset();
    Collider& c = *s.owner;
    Transform& t = c.transform();
    if (RefusePose(c, t.position(), s.poseRefused)) return;  // tried again once it moves
    s.shapeDirty = false;
    s.cachedParent = t.parent();
    s.cachedLayer = c.gameObject()->layer();
    s.cachedScale = t.lossyScale();
    s.cachedPos = t.position();
    s.cachedRot = t.rotation();

    Rigidbody* rb = c.GetComponentInParent<Rigidbody>(true);
    BodyState* body = rb != nullptr && BodyWanted(*rb) ? rb->state_ : nullptr;
    s.body = body;

    ShapeDesc d;
    c.Describe(d);
    s.shape = MakeShape(d, Abs(s.cachedScale), s);
    s.phys.layer = s.cachedLayer;
    s.phys.trigger = c.isTrigger();
    s.phys.body = body;
    s.live = true;
    if (s.shape == nullptr) return;  // an empty mesh: in the world but nothing to touch

    if (body != nullptr && !c.isTrigger()) {
        // Joins the compound when the body is rebuilt.
        RemoveBodyFromWorld(*body);
        body->dirty = true;
        return;
    }
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setWorldTransform(ShapePose(c, d, s.cachedScale));
    s.object->setFriction(Combined(c.material().dynamicFriction));
    s.object->setRestitution(Combined(c.material().bounciness));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (body != nullptr) {
            // Moves with its body: kinematic so that it pairs with static colliders.
            flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
            s.object->setActivationState(DISABLE_DEACTIVATION);
        }
    }
    s.object->setCollisionFlags(flags);
    // Static objects count as asleep, so pairs of resting bodies and the level cost nothing.
    if (body == nullptr) s.object->setActivationState(ISLAND_SLEEPING);
    AddObject(s.object.get(), s.phys);
}

void PhysicsWorld::BuildBody(BodyState& b) {
    RemoveBodyFromWorld(b);
    Rigidbody& rb = *b.owner;
    Transform& t = rb.transform();
    if (RefusePose(rb, t.position(), b.poseRefused)) return;  // stays dirty: tried again next step
    b.dirty = false;
    const Vector3 pos = t.position();
    const Quaternion rot = t.rotation();
    const Quaternion invRot = Quaternion::Inverse(rot);
    b.cachedPos = pos;
    b.cachedRot = rot;
    b.cachedParent = t.parent();
    b.cachedLayer = rb.gameObject()->layer();
    b.phys.layer = b.cachedLayer;
    b.phys.single = nullptr;
    b.phys.body = &b;

    // Children in the object's axes (metres) before the centre of mass is known.
    struct Part {
        ColliderState* s;
        Vector3 offset;
        Quaternion rotation;
        float volume;
    };
    std::vector<Part> parts;
    for (ColliderState* s : colliders_) {
        if (s->body != &b || !s->live || s->owner->isTrigger() || s->shape == nullptr) continue;
        ShapeDesc d;
        s->owner->Describe(d);
        const btTransform pose = ShapePose(*s->owner, d, s->cachedScale);
        const Vector3 offset = invRot * (FromBt(pose.getOrigin()) - pos);
        btVector3 lo, hi;
        s->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = hi - lo;
        const float volume = d.kind == ShapeDesc::Mesh ? 0.0f : std::max(1e-9f, ext.x() * ext.y() * ext.z());
        parts.push_back({s, offset, invRot * s->owner->transform().rotation(), volume});
    }
    Vector3 com;
    float total = 0.0f;
    for (const Part& p : parts) {
        com += p.offset * p.volume;
        total += p.volume;
    }
    b.defaultCom = total > 0.0f ? com / total : Vector3::zero();
    b.com = rb.customCenterOfMass_ ? rb.centerOfMass_ : b.defaultCom;

    btCollisionShape* shape = nullptr;
    if (parts.empty()) {
        b.emptyShape = std::make_unique<btEmptyShape>();
        shape = b.emptyShape.get();
        b.defaultInertia = btVector3(0.1f, 0.1f, 0.1f);
    } else {
        b.compound = std::make_unique<btCompoundShape>();
        for (const Part& p : parts) {
            p.s->childIndex = b.compound->getNumChildShapes();
            p.s->localInBody = btTransform(ToBt(p.rotation), ToBt(p.offset - b.com));
            p.s->cachedPos = p.s->owner->transform().localPosition();
            p.s->cachedRot = p.s->owner->transform().localRotation();
            b.compound->addChildShape(p.s->localInBody, p.s->shape.get());
            b.children.push_back(p.s);
        }
        shape = b.compound.get();
        btVector3 inertia(0, 0, 0);
        if (parts.size() == 1 && parts[0].s->shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            parts[0].s->shape->calculateLocalInertia(1.0f, inertia);
        } else {
            b.compound->calculateLocalInertia(1.0f, inertia);
        }
        b.defaultInertia = inertia;
    }

    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic() ? 0.0f : rb.mass(), nullptr, shape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setWorldTransform(BodyPose(b, pos, rot));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    if (!parts.empty()) {
        const PhysicMaterial& m = parts[0].s->owner->material();
        b.body->setFriction(Combined(m.dynamicFriction));
        b.body->setRestitution(Combined(m.bounciness));
    }
    b.live = true;
    ApplyMassProperties(b);
    ApplyFlags(b);
    AddObject(b.body.get(), b.phys);
    if (!rb.useGravity()) b.body->setGravity(btVector3(0, 0, 0));
    if (b.hasSaved && !rb.isKinematic()) {
        b.body->setLinearVelocity(b.savedLinear);
        b.body->setAngularVelocity(b.savedAngular);
    }
    b.hasSaved = false;
}

void PhysicsWorld::ApplyMassProperties(BodyState& b) {
    if (b.body == nullptr) return;
    const Rigidbody& rb = *b.owner;
    if (rb.isKinematic()) {
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        const btVector3 inertia = rb.customInertia_ ? ToBt(rb.inertia_) : b.defaultInertia * rb.mass();
        b.body->setMassProps(rb.mass(), inertia);
    }
    b.body->updateInertiaTensor();
}

void PhysicsWorld::ApplyFlags(BodyState& b) {
    if (b.body == nullptr) return;
    const Rigidbody& rb = *b.owner;
    const std::uint32_t c = rb.constraints();
    b.body->setLinearFactor(btVector3((c & RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                      (c & RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                      (c & RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    b.body->setAngularFactor(btVector3((c & RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                       (c & RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                       (c & RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    // Drag is applied per step by the world itself.
    b.body->setDamping(0.0f, 0.0f);
    int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else if (b.body->getActivationState() == DISABLE_DEACTIVATION) {
        b.body->forceActivationState(ACTIVE_TAG);
    }
    b.body->setCollisionFlags(flags);
    if (rb.useGravity()) {
        b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(world_->getGravity());
    } else {
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0, 0, 0));
    }
}

btRigidBody* PhysicsWorld::BodyOf(Rigidbody* rb) {
    BodyState* b = rb->state_;
    if (b == nullptr) return nullptr;
    if (structureDirty_ || b->dirty || (!b->live && BodyWanted(*rb))) {
        b->dirty = b->dirty || !b->live;
        structureDirty_ = true;
        SyncStructure();
    }
    return b->body.get();
}

void PhysicsWorld::SyncStructure() {
    structureDirty_ = false;
    for (BodyState* b : bodies_) {
        if (b->needsAttach && b->owner->gameObject() != nullptr) {
            b->needsAttach = false;
            const Transform& root = b->owner->transform();
            for (ColliderState* s : colliders_) {
                if (s->owner->gameObject() != nullptr && s->owner->transform().IsChildOf(root)) s->shapeDirty = true;
            }
        }
        const bool want = BodyWanted(*b->owner);
        if (!want) {
            if (b->live) {
                RemoveBodyFromWorld(*b);
                for (ColliderState* s : colliders_) {
                    if (s->body == b) s->shapeDirty = true;
                }
            }
            b->dirty = false;
            continue;
        }
        if (!b->live) b->dirty = true;
    }
    for (ColliderState* s : colliders_) {
        // Watched from its first sync on, built or not: its activation reaches the steps this way.
        if (s->owner->gameObject() != nullptr) s->Watch(s->owner->transform(), movedTransforms_);
        if (!LiveWanted(*s->owner)) {
            if (s->live) RemoveColliderFromWorld(*s);
            continue;
        }
        if (s->live && !s->shapeDirty) continue;
        BuildCollider(*s);
    }
    for (BodyState* b : bodies_) {
        if (b->dirty && BodyWanted(*b->owner)) BuildBody(*b);
    }
    if (filtersDirty_) ReaddFilters();
    structureDirty_ = false;
}

void PhysicsWorld::ReaddFilters() {
    filtersDirty_ = false;
    // Re-inserting every object drops the pairs the matrix no longer allows and finds new ones.
    for (ColliderState* s : colliders_) {
        if (s->object != nullptr) {
            world_->removeCollisionObject(s->object.get());
            AddObject(s->object.get(), s->phys);
        }
    }
    for (BodyState* b : bodies_) {
        if (b->body != nullptr) {
            world_->removeRigidBody(b->body.get());
            AddObject(b->body.get(), b->phys);
            if (!b->owner->useGravity()) b->body->setGravity(btVector3(0, 0, 0));
        }
    }
}

// ---- the step -----------------------------------------------------------------------------------

void PhysicsWorld::SyncPoses() {
    const float dt = Time::fixedDeltaTime();
    // The colliders whose transform changed since the last step; the others stand as they were built.
    moved_.clear();
    movedTransforms_.Drain([this](TransformWatch& w) { moved_.push_back(&static_cast<ColliderState&>(w)); });
    // Cheap checks first: anything that needs a rebuild marks the structure dirty. Activation and
    // layer changes reach the watches too, so only these colliders can have changed.
    for (ColliderState* s : moved_) {
        const Collider& c = *s->owner;
        if (LiveWanted(c) != s->live) {
            structureDirty_ = true;
            continue;
        }
        if (s->live &&
            (c.transform().parent() != s->cachedParent || c.gameObject()->layer() != s->cachedLayer)) {
            s->shapeDirty = true;
            structureDirty_ = true;
        }
    }
    for (BodyState* b : bodies_) {
        const bool want = BodyWanted(*b->owner);
        if (want != b->live || (want && (b->owner->gameObject()->layer() != b->cachedLayer ||
                                         b->owner->transform().parent() != b->cachedParent))) {
            b->dirty = true;
            structureDirty_ = true;
        }
    }
    SyncIfDirty();

    for (ColliderState* s : moved_) {
        if (!s->live) continue;
        const Transform& t = s->owner->transform();
        if (s->object != nullptr) {
            const Vector3 scale = t.lossyScale();
            if (!(scale == s->cachedScale)) {
                BuildCollider(*s);
                continue;
            }
            const Vector3 p = t.position();
            const Quaternion r = t.rotation();
            if (RefusePose(*s->owner, p, s->poseRefused)) continue;
            if (p == s->cachedPos && r.x == s->cachedRot.x && r.y == s->cachedRot.y && r.z == s->cachedRot.z &&
                r.w == s->cachedRot.w) {
                continue;
            }
            s->cachedPos = p;
            s->cachedRot = r;
            ShapeDesc d;
            s->owner->Describe(d);
            s->object->setWorldTransform(ShapePose(*s->owner, d, scale));
            world_->updateSingleAabb(s->object.get());
        } else if (s->body != nullptr && s->childIndex >= 0 && s->body->compound != nullptr &&
                   s->owner->gameObject() != s->body->owner->gameObject()) {
            // A child object moved inside its body.
            const Vector3 lp = t.localPosition();
            const Quaternion lr = t.localRotation();
            if (lp == s->cachedPos && lr.x == s->cachedRot.x && lr.y == s->cachedRot.y && lr.z == s->cachedRot.z &&
                lr.w == s->cachedRot.w) {
                continue;
            }
            s->cachedPos = lp;
            s->cachedRot = lr;
            BodyState& b = *s->body;
            const Transform& bt = b.owner->transform();
            const Quaternion inv = Quaternion::Inverse(bt.rotation());
            ShapeDesc d;
            s->owner->Describe(d);
            const btTransform pose = ShapePose(*s->owner, d, s->cachedScale);
            s->localInBody = btTransform(ToBt(inv * t.rotation()),
                                         ToBt(inv * (FromBt(pose.getOrigin()) - bt.position()) - b.com));
            b.compound->updateChildTransform(s->childIndex, s->localInBody, true);
            world_->updateSingleAabb(b.body.get());
        }
    }
    moved_.clear();

    for (BodyState* b : bodies_) {
        if (!b->live || b->body == nullptr) continue;
        Rigidbody& rb = *b->owner;
        btRigidBody& body = *b->body;
        const Transform& t = rb.transform();
        const Vector3 p = t.position();
        const Quaternion r = t.rotation();
        if (RefusePose(rb, p, b->poseRefused)) continue;
        const bool moved = !(p == b->cachedPos) || r.x != b->cachedRot.x || r.y != b->cachedRot.y ||
                           r.z != b->cachedRot.z || r.w != b->cachedRot.w;
        if (rb.isKinematic()) {
            const Vector3 tp = b->hasMoveTarget ? b->movePos : p;
            const Quaternion tr = b->hasMoveRot ? b->moveRot : r;
            // Bullet derives the kinematic velocity from the previous pose to this one.
            body.setWorldTransform(BodyPose(*b, tp, tr));
            b->velocityBefore = body.getLinearVelocity();
            continue;
        }
        if (moved || b->hasMoveTarget || b->hasMoveRot) {
            const Vector3 tp = b->hasMoveTarget ? b->movePos : p;
            const Quaternion tr = b->hasMoveRot ? b->moveRot : r;
            body.setWorldTransform(BodyPose(*b, tp, tr));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.activate(true);
            world_->updateSingleAabb(&body);
            b->cachedPos = p;
            b->cachedRot = r;
        }
        if (body.isActive()) {
            if (rb.drag() > 0.0f) body.setLinearVelocity(body.getLinearVelocity() * (1.0f / (1.0f + rb.drag() * dt)));
            if (rb.angularDrag() > 0.0f) {
                body.setAngularVelocity(body.getAngularVelocity() * (1.0f / (1.0f + rb.angularDrag() * dt)));
            }
        }
        b->velocityBefore = body.getLinearVelocity();
    }
}

void PhysicsWorld::WriteBack() {
    for (BodyState* b : bodies_) {
        if (!b->live || b->body == nullptr) continue;
        Rigidbody& rb = *b->owner;
        btRigidBody& body = *b->body;
        Transform& t = rb.transform();
        if (rb.isKinematic()) {
            if (b->hasMoveTarget || b->hasMoveRot) {
                if (b->hasMoveTarget) t.SetPosition(b->movePos);
                if (b->hasMoveRot) t.SetRotation(b->moveRot);
            }
            b->hasMoveTarget = b->hasMoveRot = false;
            b->cachedPos = t.position();
            b->cachedRot = t.rotation();
            continue;
        }
        b->hasMoveTarget = b->hasMoveRot = false;
        if (!body.isActive()) continue;
        const float maxW = rb.maxAngularVelocity();
        const btVector3 w = body.getAngularVelocity();
        if (w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
        const btTransform& wt = body.getWorldTransform();
        const Quaternion rot = FromBt(wt.getRotation());
        t.SetPositionAndRotation(FromBt(wt.getOrigin()) - rot * b->com, rot);
        // Read back what the transform holds, so rounding is not taken for a move by hand.
        b->cachedPos = t.position();
        b->cachedRot = t.rotation();
    }
}

namespace {

Vector3 VelocityOf(const PhysObject* p, const btCollisionObject* o) {
    if (p == nullptr || p->body == nullptr) return {};
    if (p->single != nullptr) {
        // A trigger riding on a body.
        if (p->body->body == nullptr) return {};
        return FromBt(p->body->body->getLinearVelocity());
    }
    (void)o;
    return p->body->owner->isKinematic() ? FromBt(p->body->body->getLinearVelocity()) : FromBt(p->body->velocityBefore);
}

}  // namespace

void PhysicsWorld::GatherPairs() {
    PairImpl& pi = *pairs_;
    std::swap(pi.current, pi.previous);
    std::swap(pi.contacts, pi.previousContacts);
    pi.current.clear();
    pi.contacts.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = dispatcher_->getManifoldByIndexInternal(m);
        const int n = man->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        const PhysObject* p0 = PhysOf(o0);
        const PhysObject* p1 = PhysOf(o1);
        if (p0 == nullptr || p1 == nullptr) continue;
        const bool trigger = p0->trigger || p1->trigger;
        const std::size_t firstRecord = pi.current.size();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = man->getContactPoint(j);
            const float dist = pt.getDistance();
            if (trigger ? dist > 0.0f : dist > kContactSlop) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
            const std::uint32_t id0 = c0->state_->id;
            const std::uint32_t id1 = c1->state_->id;
            const bool swap = id1 < id0;
            const std::uint64_t key = swap ? (std::uint64_t(id1) << 32 | id0) : (std::uint64_t(id0) << 32 | id1);
            PairRecord* rec = nullptr;
            for (std::size_t r = firstRecord; r < pi.current.size(); ++r) {
                if (pi.current[r].key == key) rec = &pi.current[r];
            }
            if (rec == nullptr) {
                PairRecord fresh;
                fresh.key = key;
                fresh.a = swap ? c1 : c0;
                fresh.b = swap ? c0 : c1;
                fresh.trigger = trigger;
                const Vector3 v0 = VelocityOf(p0, o0);
                const Vector3 v1 = VelocityOf(p1, o1);
                fresh.velocityA = swap ? v1 : v0;
                fresh.velocityB = swap ? v0 : v1;
                pi.current.push_back(fresh);
                rec = &pi.current.back();
            }
            if (trigger) continue;
            // Bullet's normal points from body1 toward body0.
            const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            const Vector3 point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            rec->impulse += pt.getAppliedImpulse();
            // Contacts of one record stay together: records of a manifold are few, so append in place.
            if (rec->contactCount == 0) rec->firstContact = static_cast<std::uint32_t>(pi.contacts.size());
            if (rec->firstContact + rec->contactCount == pi.contacts.size()) {
                pi.contacts.push_back({point, normal, dist});
                ++rec->contactCount;
            }
        }
    }
    std::sort(pi.current.begin(), pi.current.end(), [](const PairRecord& x, const PairRecord& y) {
        return x.trigger != y.trigger ? !x.trigger : x.key < y.key;
    });
    // A pair seen twice (two manifolds of one compound pair) keeps its first record.
    pi.current.erase(std::unique(pi.current.begin(), pi.current.end(),
                                 [](const PairRecord& x, const PairRecord& y) { return x.key == y.key && x.trigger == y.trigger; }),
                     pi.current.end());

    // Merge with the previous step: collisions first, then triggers, each ordered by key.
    pi.events.clear();
    std::size_t i = 0, k = 0;
    auto less = [](const PairRecord& x, const PairRecord& y) {
        return x.trigger != y.trigger ? !x.trigger : x.key < y.key;
    };
    while (i < pi.current.size() || k < pi.previous.size()) {
        if (k >= pi.previous.size() || (i < pi.current.size() && less(pi.current[i], pi.previous[k]))) {
            pi.events.push_back({Event::Enter, pi.current[i].trigger, false, static_cast<std::uint32_t>(i)});
            ++i;
        } else if (i >= pi.current.size() || less(pi.previous[k], pi.current[i])) {
            pi.events.push_back({Event::Exit, pi.previous[k].trigger, true, static_cast<std::uint32_t>(k)});
            ++k;
        } else {
            pi.events.push_back({Event::Stay, pi.current[i].trigger, false, static_cast<std::uint32_t>(i)});
            ++i;
            ++k;
        }
    }
    // Contacts before triggers, each kind in its own order. Through a kept list: a stable sort would
    // allocate its buffer on every step.
    pi.sorted.clear();
    for (const Event& e : pi.events) {
        if (!e.trigger) pi.sorted.push_back(e);
    }
    for (const Event& e : pi.events) {
        if (e.trigger) pi.sorted.push_back(e);
    }
    std::swap(pi.events, pi.sorted);
}

namespace {

template <class F>
void ForReceivers(GameObject* g, std::uint16_t bit, F&& call) {
    if (g == nullptr) return;
    Ref<GameObject> alive(g);
    for (std::size_t i = 0; alive.get() != nullptr && i < g->components().size(); ++i) {
        auto* mb = dynamic_cast<GameBehaviour*>(g->components()[i]);
        if (mb == nullptr || (mb->callbackMask() & bit) == 0 || !mb->isActiveAndEnabled()) continue;
        try {
            call(mb);
        } catch (const std::exception& e) {
            Log::Error(std::string("contact callback of ") + mb->name() + " failed: " + e.what());
        } catch (...) {
            Log::Error(std::string("contact callback of ") + mb->name() + " failed");
        }
    }
}

// The receiving side's objects: the collider's own, then its rigid body's when that is another.
template <class F>
void ForSide(const Ref<Collider>& self, std::uint16_t bit, F&& call) {
    Collider* c = self.get();
    if (c == nullptr) return;
    GameObject* own = c->gameObject();
    Rigidbody* rb = c->attachedRigidbody();
    Ref<GameObject> bodyObject(rb != nullptr && rb->gameObject() != own ? rb->gameObject() : nullptr);
    ForReceivers(own, bit, call);
    if (GameObject* g = bodyObject.get()) ForReceivers(g, bit, call);
}

}  // namespace

void PhysicsWorld::Dispatch() {
    PairImpl& pi = *pairs_;
    // Receivers share the other side's pointers: an object destroyed at once by one of them goes
    // only when every callback of the step has been sent.
    const CallbackScope scope;
    // Events are copied out, so callbacks that touch the world cannot disturb the walk.
    pi.dispatching = pi.events;
    for (const Event& e : pi.dispatching) {
        const std::vector<PairRecord>& list = e.fromPrevious ? pi.previous : pi.current;
        if (e.record >= list.size()) continue;
        const PairRecord rec = list[e.record];
        if (e.trigger) {
            for (int side = 0; side < 2; ++side) {
                const Ref<Collider>& self = side == 0 ? rec.a : rec.b;
                Collider* other = (side == 0 ? rec.b : rec.a).get();
                ForSide(self, detail::kOnTrigger, [&](GameBehaviour* mb) {
                    if (e.kind == Event::Enter) mb->OnTriggerEnter(other);
                    else if (e.kind == Event::Stay) mb->OnTriggerStay(other);
                    else mb->OnTriggerExit(other);
                });
            }
            continue;
        }
        const auto& contacts = e.fromPrevious ? pi.previousContacts : pi.contacts;
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? rec.a : rec.b;
            if (self.get() == nullptr) continue;
            Collider* other = (side == 0 ? rec.b : rec.a).get();
            const float sign = side == 0 ? 1.0f : -1.0f;
            Collision& col = pi.scratch;
            col.collider = other;
            col.rigidbody = other != nullptr ? other->attachedRigidbody() : nullptr;
            col.gameObject = col.rigidbody != nullptr ? col.rigidbody->gameObject() : (other != nullptr ? other->gameObject() : nullptr);
            col.transform = col.gameObject != nullptr ? &col.gameObject->transform() : nullptr;
            col.relativeVelocity = side == 0 ? rec.velocityB - rec.velocityA : rec.velocityA - rec.velocityB;
            col.contacts.clear();
            col.impulse = Vector3::zero();
            if (e.kind != Event::Exit) {
                for (std::uint32_t j = 0; j < rec.contactCount && rec.firstContact + j < contacts.size(); ++j) {
                    const auto& ct = contacts[rec.firstContact + j];
                    col.contacts.push_back({ct.point, ct.normalOnA * sign, ct.separation, self.get(), other});
                }
                if (!col.contacts.empty()) col.impulse = col.contacts.front().normal * rec.impulse;
            }
            ForSide(self, detail::kOnCollision, [&](GameBehaviour* mb) {
                if (e.kind == Event::Enter) mb->OnCollisionEnter(col);
                else if (e.kind == Event::Stay) mb->OnCollisionStay(col);
                else mb->OnCollisionExit(col);
            });
        }
    }
}

// Bullet inserts each new object beside the nearest leaf of its tree, so a batch placed at once (a
// city, a district) hangs deep under a few old leaves and every ray walks longer paths from then on.
// Once a batch has settled into the broadphase's set of still objects (it moves them there within
// two steps), both trees are rebuilt top-down, once.
void PhysicsWorld::RebuildTreesAfterABatch() {
    constexpr int kBatch = 64;
    constexpr int kSettleSteps = 3;
    if (staticAdds_ == 0 || ++stepsSinceStaticAdd_ <= kSettleSteps) return;
    if (staticAdds_ >= kBatch) broadphase_->optimize();
    staticAdds_ = 0;
}

void PhysicsWorld::Step() {
    if (stepping_) return;
    stepping_ = true;
    const float dt = Time::fixedDeltaTime();
    SyncPoses();
    world_->stepSimulation(dt, 1, dt);
    RebuildTreesAfterABatch();
    WriteBack();
    GatherPairs();
    stepping_ = false;
    Dispatch();
}

// ---- bounds and queries -------------------------------------------------------------------------

Bounds PhysicsWorld::BoundsOf(const Collider* c) {
    SyncIfDirty();
    const ColliderState* s = c->state_;
    Bounds out(c->transform().position(), Vector3::zero());
    if (s == nullptr || !s->live || s->shape == nullptr) return out;
    btVector3 lo, hi;
    if (s->object != nullptr) {
        s->shape->getAabb(s->object->getWorldTransform(), lo, hi);
    } else if (s->body != nullptr && s->body->body != nullptr && s->childIndex >= 0) {
        s->shape->getAabb(s->body->body->getWorldTransform() * s->localInBody, lo, hi);
    } else {
        return out;
    }
    out.SetMinMax(FromBt(lo), FromBt(hi));
    return out;
}

namespace {

struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(Vector3 from, Vector3 to, int mask, bool triggers, std::vector<RaycastHit>* all)
        : from_(from), to_(to), mask_(mask), triggers_(triggers), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!ObjectMayPass(o, mask_, triggers_)) return false;
        // Boxes and spheres of their own are solved here exactly; Bullet's general cast is slower.
        const PhysObject* p = PhysOf(o);
        if (p->single == nullptr) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        const int type = shape->getShapeType();
        if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return true;
        float t = 0.0f;
        btVector3 normal;
        if (type == BOX_SHAPE_PROXYTYPE) {
            if (!RayBox(o->getWorldTransform(), static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, normal)) {
                return false;
            }
        } else if (!RaySphere(o->getWorldTransform().getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(), t,
                              normal)) {
            return false;
        }
        auto* self = const_cast<RayCallback*>(this);
        const float length = (to_ - from_).Magnitude();
        RaycastHit h = MakeHit(p->single->owner, Vector3::LerpUnclamped(from_, to_, t), FromBt(normal), t * length);
        if (all_ != nullptr) {
            all_->push_back(h);
            self->m_collisionObject = o;
        } else if (t <= m_closestHitFraction) {
            self->m_closestHitFraction = t;
            self->m_collisionObject = o;
            self->best = h;
        }
        return false;
    }

    // Slab test in the box's frame; a ray starting inside does not hit.
    bool RayBox(const btTransform& pose, const btVector3& half, float& t, btVector3& normal) const {
        const btMatrix3x3& basis = pose.getBasis();
        const btVector3 o = (ToBt(from_) - pose.getOrigin()) * basis;  // transpose: into the box frame
        const btVector3 d = (ToBt(to_) - ToBt(from_)) * basis;
        float enter = 0.0f, exit = 1.0f;
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (o[i] < -half[i] || o[i] > half[i]) return false;
                continue;
            }
            const float inv = 1.0f / d[i];
            float t0 = (-half[i] - o[i]) * inv;
            float t1 = (half[i] - o[i]) * inv;
            float s = -1.0f;
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1.0f;
            }
            if (t0 > enter) {
                enter = t0;
                axis = i;
                sign = s;
            }
            exit = std::min(exit, t1);
            if (enter > exit) return false;
        }
        if (axis < 0 || enter <= 0.0f || enter > 1.0f) return false;
        btVector3 local(0, 0, 0);
        local[axis] = sign;
        normal = basis * local;
        t = enter;
        return true;
    }

    bool RaySphere(const btVector3& centre, float radius, float& t, btVector3& normal) const {
        const btVector3 o = ToBt(from_) - centre;
        const btVector3 d = ToBt(to_) - ToBt(from_);
        const float a = d.length2();
        const float b = o.dot(d);
        const float c = o.length2() - radius * radius;
        if (c <= 0.0f || a <= 0.0f) return false;  // starts inside
        const float disc = b * b - a * c;
        if (disc < 0.0f) return false;
        const float hit = (-b - std::sqrt(disc)) / a;
        if (hit <= 0.0f || hit > 1.0f) return false;
        t = hit;
        normal = (o + d * hit).normalized();
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, ChildIndexFrom(r.m_localShapeInfo));
        if (!PassesQuery(c, mask_, triggers_)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const float length = (to_ - from_).Magnitude();
        const Vector3 point = Vector3::LerpUnclamped(from_, to_, r.m_hitFraction);
        RaycastHit h = MakeHit(c, point, FromBt(n).Normalized(), r.m_hitFraction * length);
        if (all_ != nullptr) {
            all_->push_back(h);
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        if (r.m_hitFraction <= m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = h;
        }
        return m_closestHitFraction;
    }

    RaycastHit best;
    Vector3 from_, to_;
    int mask_;
    bool triggers_;
    std::vector<RaycastHit>* all_;
};

// Fraction along from..to where the segment enters the box, or a value above 1 when it misses.
float SegmentEntersBox(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi) {
    const btVector3 d = to - from;
    float enter = 0.0f, exit = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return 2.0f;
            continue;
        }
        float t0 = (lo[i] - from[i]) / d[i];
        float t1 = (hi[i] - from[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return 2.0f;
    }
    return enter;
}

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(Vector3 from, Vector3 to, float reach, int mask, bool triggers, std::vector<RaycastHit>* all)
        : from_(from), to_(to), reach_(reach), mask_(mask), triggers_(triggers), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ObjectMayPass(static_cast<btCollisionObject*>(proxy->m_clientObject), mask_, triggers_)) return false;
        // The broadphase tests the box around the whole sweep; a long diagonal sweep takes in far
        // more than it can touch. Keep only what the centre line comes within reach of, and (for the
        // first hit) nothing that starts beyond the best hit so far.
        const btVector3 grow(reach_, reach_, reach_);
        const float enter = SegmentEntersBox(ToBt(from_), ToBt(to_), proxy->m_aabbMin - grow, proxy->m_aabbMax + grow);
        return enter <= 1.0f && (all_ != nullptr || enter <= m_closestHitFraction);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Shapes the sweep starts in are not hits.
        if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, ChildIndexFrom(r.m_localShapeInfo));
        if (!PassesQuery(c, mask_, triggers_)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const float length = (to_ - from_).Magnitude();
        RaycastHit h = MakeHit(c, FromBt(r.m_hitPointLocal), FromBt(n).Normalized(), r.m_hitFraction * length);
        hit = true;
        if (all_ != nullptr) {
            all_->push_back(h);
            return m_closestHitFraction;
        }
        if (r.m_hitFraction <= m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            best = h;
        }
        return m_closestHitFraction;
    }

    RaycastHit best;
    bool hit = false;
    Vector3 from_, to_;
    float reach_;
    int mask_;
    bool triggers_;
    std::vector<RaycastHit>* all_;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* query, int mask, bool triggers, std::vector<Collider*>& out, bool first)
        : query_(query), mask_(mask), triggers_(triggers), out_(out), first_(first) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (first_ && !out_.empty()) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o != query_ && ObjectMayPass(o, mask_, triggers_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        const bool queryIs0 = w0->getCollisionObject() == query_;
        const btCollisionObject* o = queryIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::ColliderOf(o, queryIs0 ? index1 : index0);
        if (!PassesQuery(c, mask_, triggers_)) return 0;
        if (std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
        return 0;
    }

    const btCollisionObject* query_;
    int mask_;
    bool triggers_;
    std::vector<Collider*>& out_;
    bool first_;
};

}  // namespace

bool PhysicsWorld::RayQuery(Vector3 from, Vector3 to, int mask, bool triggers, RaycastHit* first,
                            std::vector<RaycastHit>* all) {
    SyncIfDirty();
    RayCallback cb(from, to, mask, triggers, all);
    world_->rayTest(ToBt(from), ToBt(to), cb);
    if (all != nullptr) {
        SortHits(*all);
        return !all->empty();
    }
    if (!cb.hasHit()) return false;
    if (first != nullptr) *first = cb.best;
    return true;
}

bool PhysicsWorld::SweepQuery(const btConvexShape& shape, const btTransform& from, const btTransform& to, int mask,
                              bool triggers, RaycastHit* first, std::vector<RaycastHit>* all) {
    SyncIfDirty();
    // The sweeping shape's reach from its centre, for the candidate filter.
    btVector3 centre;
    float reach = 0.0f;
    shape.getBoundingSphere(centre, reach);
    SweepCallback cb(FromBt(from.getOrigin()), FromBt(to.getOrigin()), reach + centre.length(), mask, triggers, all);
    world_->convexSweepTest(&shape, from, to, cb, 0.0f);
    if (all != nullptr) {
        SortHits(*all);
        return !all->empty();
    }
    if (!cb.hit) return false;
    if (first != nullptr) *first = cb.best;
    return true;
}

void PhysicsWorld::OverlapQuery(btCollisionShape& shape, const btTransform& pose, int mask, bool triggers,
                                std::vector<Collider*>& out, bool stopAtFirst) {
    SyncIfDirty();
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    OverlapCallback cb(&query, mask, triggers, out, stopAtFirst);
    world_->contactTest(&query, cb);
    const Vector3 center = FromBt(pose.getOrigin());
    std::sort(out.begin(), out.end(), [center](const Collider* a, const Collider* b) {
        return (a->transform().position() - center).SqrMagnitude() < (b->transform().position() - center).SqrMagnitude();
    });
}

// ---- world-wide settings ------------------------------------------------------------------------

Vector3 Physics::gravity() { return g_gravity; }

void Physics::SetGravity(Vector3 gravity) {
    g_gravity = gravity;
    for (PhysicsWorld* w : g_worlds) w->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Log::Error("IgnoreLayerCollision: layer numbers must be within 0..31, got " + std::to_string(layer1) + " and " +
                   std::to_string(layer2));
        return;
    }
    auto set = [ignore](int a, int b) {
        auto& row = g_layerCollide[static_cast<std::size_t>(a)];
        if (ignore) row &= ~(1u << b);
        else row |= 1u << b;
    };
    set(layer1, layer2);
    set(layer2, layer1);
    for (PhysicsWorld* w : g_worlds) w->MarkFiltersDirty();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !PhysicsWorld::LayersCollide(layer1, layer2); }

void Physics::ResetLayerCollisions() {
    g_layerCollide.fill(0xFFFFFFFFu);
    for (PhysicsWorld* w : g_worlds) w->MarkFiltersDirty();
}

}  // namespace engine
