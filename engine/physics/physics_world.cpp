// The physics world over Bullet: its lifetime, and colliders and bodies joining and leaving it.
#include "engine/physics/physics_world.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/moving_objects_world.h"
#include "engine/physics/physics_pairs.h"

namespace engine {

using detail::BodyState;
using detail::ColliderState;
using detail::PhysObject;

namespace {

// Decides whether two objects may form a pair at all. A trigger needs a rigid body on either side,
// and a kinematic one is enough; two solid colliders need at least one dynamic body. So a
// kinematic body meeting a static collider makes a pair if one of them is a trigger, and none if
// both are solid.
bool PairAllowed(const PhysicsSettings& settings, const PhysObject& a, const PhysObject& b) {
    if (!settings.LayersCollide(a.layer, b.layer)) return false;
    // The null test matters: two static colliders both have a null body, and that must not count
    // as sharing one.
    if (a.body != nullptr && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
    const bool aDynamic = a.body != nullptr && !a.body->owner->isKinematic();
    const bool bDynamic = b.body != nullptr && !b.body->owner->isKinematic();
    return aDynamic || bDynamic;
}

// Takes the place of Bullet's own group and mask test. It holds a reference to the settings, so a
// changed matrix applies to the next pair tested.
struct LayerFilter final : btOverlapFilterCallback {
    explicit LayerFilter(const PhysicsSettings& s) : settings(s) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysObject* a = detail::PhysOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysObject* b = detail::PhysOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (a == nullptr || b == nullptr) return false;
        return PairAllowed(settings, *a, *b);
    }
    const PhysicsSettings& settings;
};

}  // namespace

void detail::LogRefusedPose(const Component& c) {
    Log::Error("physics: " + c.name() + " has a non-finite position; its collider stays where it was");
}

// ---- world lifetime -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : settings_(settings), pairs_(std::make_unique<PairImpl>()) {
    // Each of these parts is handed raw pointers to earlier ones, so the order matters. The
    // members are declared in the same dependency order, which makes world_ go before everything
    // it points to.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<MovingObjectsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<LayerFilter>(settings_);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(settings_.gravity));
    // Static colliders update their boxes only when they move.
    world_->setForceUpdateAllAabbs(false);
}

// Takes things down from the dependent to the depended on: vehicles and joints refer to bodies, so
// they leave first. Each component's state_ is set to null, so a component that outlives the world
// holds no dangling pointer and its later Remove call returns at once.
PhysicsWorld::~PhysicsWorld() {
    while (!vehicles_.empty()) DropVehicle(*vehicles_.back()->body);
    for (detail::WheelState* w : wheels_) {
        w->owner->state_ = nullptr;
        delete w;
    }
    wheels_.clear();
    for (detail::JointState* j : joints_) {
        RemoveJointFromWorld(*j);
        j->owner->state_ = nullptr;
        delete j;
    }
    joints_.clear();
    // Bodies go before colliders because their children lists point at collider states, which must
    // still exist here.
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
    // The way back from Bullet: ColliderOf follows an object's user pointer to this PhysObject and
    // from there to the owner.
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

// A material change on a live collider with its own Bullet object is applied in place. A compound
// child has no such object, so even a material change there falls through to a rebuild.
void PhysicsWorld::ColliderChanged(Collider* c, bool shape) {
    ColliderState* s = c->state_;
    if (s == nullptr) return;
    if (shape) s->shapeDirty = true;
    // With friction 0.25 on one side and 0.64 on the other, the stored roots are 0.5 and 0.8, and
    // Bullet's product is 0.4.
    if (s->live && !shape && s->object != nullptr) {
        // Material only.
        s->object->setFriction(detail::Combined(c->material().dynamicFriction));
        s->object->setRestitution(detail::Combined(c->material().bounciness));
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
    if (rb->interpolation() == RigidbodyInterpolation::Interpolate) SetInterpolated(*b, true);
    wheelBodiesStale_ = true;  // a wheel below it drives it now
    // The colliders below it are re-attached at the next sync (it has no object yet).
    structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyState* b = rb->state_;
    if (b == nullptr) return;
    RemoveBodyFromWorld(*b);
    // Every collider attached to this body must let go of the pointer before the state is deleted
    // below. Marked dirty, it is built again at the next sync, as static or under another body.
    for (ColliderState* s : colliders_) {
        if (s->body == b) {
            RemoveColliderFromWorld(*s);
            s->body = nullptr;
            s->shapeDirty = true;
        }
    }
    // Wheels hold pointers to body states too, so they drop this one before it is deleted.
    ForgetWheelBody(*b);
    std::erase(bodies_, b);
    if (b->interpolated) std::erase(interpolated_, b);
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

// Bullet keeps a gravity for each body as well as for the world. Bodies with no Bullet body yet
// are skipped.
void PhysicsWorld::SetGravity(Vector3 g) {
    world_->setGravity(ToBt(g));
    for (BodyState* b : bodies_) {
        if (b->body != nullptr && b->owner->useGravity()) b->body->setGravity(ToBt(g));
    }
}

// Index 2 of three children gives the third. An index outside the list, such as -1 or 40, falls
// through to the search for a mesh below.
Collider* PhysicsWorld::ChildOf(const BodyState* b, int childIndex) {
    if (b == nullptr || b->children.empty()) return nullptr;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->children.size()) {
        return b->children[static_cast<std::size_t>(childIndex)]->owner;
    }
    // A triangle index from a mesh inside the compound: the first mesh child.
    for (const ColliderState* s : b->children) {
        if (dynamic_cast<const MeshCollider*>(s->owner) != nullptr) return s->owner;
    }
    // No mesh child either: the hit is still credited to a collider of this body. The list cannot
    // be empty here, as that case returned null at the top.
    return b->children.front()->owner;
}

}  // namespace engine
