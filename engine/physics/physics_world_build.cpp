// The physics world: building Bullet objects from colliders and bodies, and rebuilding what changed.
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace engine {

using detail::BodyPose;
using detail::BodyState;
using detail::BodyWanted;
using detail::ColliderState;
using detail::Combined;
using detail::LiveWanted;
using detail::PhysObject;
using detail::RefusePose;
using detail::ShapeDesc;
using detail::ShapePose;

// Turns collider and body components into Bullet objects and rebuilds those marked dirty.
// SyncStructure drives it in a fixed order: settle which bodies are wanted, build colliders, build
// bodies from those colliders, then redo filters and joints. A solid collider under a wanted body
// becomes a child of that body's compound; a trigger or a collider without such a body gets a
// collision object of its own. Bullet holds raw pointers to shapes and objects owned by the state
// structs, so removal from the world comes before freeing. Removing one part of a compound takes
// down the whole body.
void PhysicsWorld::AddObject(btCollisionObject* o, PhysObject& phys) {
    o->setUserPointer(&phys);
    // Layer 5 gives group 32; a layer outside 0 to 31 falls back to group 1, the same as layer 0.
    // The mask -1 has every bit set, so it excludes no group by itself.
    const int group = phys.layer >= 0 && phys.layer < 32 ? (1 << phys.layer) : 1;
    if (btRigidBody* rb = btRigidBody::upcast(o)) {
        world_->addRigidBody(rb, group, -1);
    } else {
        world_->addCollisionObject(o, group, -1);
        // Triggers that follow a body, and objects put back by ReaddFilters, are counted here too.
        ++staticAdds_;
        stepsSinceStaticAdd_ = 0;
    }
}

// Handles both forms a collider can take: its own world object, or a child of a body's compound.
// The shape itself is kept, and BuildCollider frees it afterwards.
void PhysicsWorld::RemoveColliderFromWorld(ColliderState& s) {
    if (s.object != nullptr) {
        world_->removeCollisionObject(s.object.get());
        s.object.reset();
    }
    if (s.body != nullptr && s.childIndex >= 0) {
        // The compound holds this shape: take the body out until it is rebuilt.
        RemoveBodyFromWorld(*s.body);
        // Marking the body dirty lets the next SyncStructure put it together again from the
        // colliders that remain.
        s.body->dirty = true;
        structureDirty_ = true;
    }
    s.childIndex = -1;
    s.live = false;
}

void PhysicsWorld::RemoveBodyFromWorld(BodyState& b) {
    // The vehicle holds the body too; it is built again once the body is back.
    DropVehicle(b);
    if (b.body != nullptr) {
        // Constraints hold pointers to the body: out first, back once it is rebuilt.
        for (detail::JointState* j : joints_) {
            if (j->a == &b || j->b == &b) {
                RemoveJointFromWorld(*j);
                structureDirty_ = true;
            }
        }
        // The velocities wait here until MakeRigidBody hands them to the new body. A second call
        // finds no body and leaves them alone, so BuildCollider and then BuildBody can both remove
        // the same body without losing them.
        b.savedLinear = b.body->getLinearVelocity();
        b.savedAngular = b.body->getAngularVelocity();
        b.hasSaved = true;
        world_->removeRigidBody(b.body.get());
        b.body.reset();
    }
    // Freed only after the rigid body, which points at one of these shapes.
    b.compound.reset();
    b.emptyShape.reset();
    // With the index back at -1, RemoveColliderFromWorld no longer treats these colliders as part
    // of a built compound.
    for (ColliderState* s : b.children) s->childIndex = -1;
    b.children.clear();
    b.live = false;
}

namespace {

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxOf(Vector3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// A centred Bullet shape for the description at the given (absolute) scale.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d, Vector3 scale, ColliderState& s) {
    switch (d.kind) {
        case ShapeDesc::Box: {
            const Vector3 half = Vector3::Scale(Abs(d.size), scale) * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            const float smallest = std::min(half.x, std::min(half.y, half.z));
            // Bullet takes the margin out of the half extents, so it must stay below the thinnest
            // one. Half extents of 1, 0.01 and 1 give a margin of 0.005; anything 0.08 or thicker
            // gets the full 0.04.
            box->setMargin(std::min(0.04f, std::max(0.0f, smallest * 0.5f)));
            return box;
        }
        case ShapeDesc::Sphere:
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
            // becomes 1.5.
            return std::make_unique<btSphereShape>(std::max(0.0f, d.radius * MaxOf(scale)));
        case ShapeDesc::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            // The radius follows the larger of the two scales across the capsule's axis, the
            // length only the scale along it.
            const float across = axis == 0
                                     ? std::max(scale.y, scale.z)
                                     : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
            const float r = std::max(0.0f, d.radius * across);
            // The described height includes both caps, while Bullet wants only the part between
            // the cap centres. Height 2 and radius 0.5 along y at scale (1, 2, 3) give r = 1.5 and
            // a cylinder of 4 - 3 = 1. A height below two radii gives 0, in effect a sphere.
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
            // Leftover indices that do not fill a triangle are ignored: 7 indices yield 2
            // triangles.
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                if (idx[i] < 0 || idx[i] >= count || idx[i + 1] < 0 || idx[i + 1] >= count ||
                    idx[i + 2] < 0 || idx[i + 2] >= count) {
                    continue;
                }
                s.meshIndices.insert(s.meshIndices.end(), {idx[i], idx[i + 1], idx[i + 2]});
            }
            // Also covers an empty vertex list, since every index is then out of range; front()
            // below therefore has an element to return.
            if (s.meshIndices.empty()) return nullptr;
            // Bullet reads the vertices and indices in place rather than copying them, so both
            // vectors in the collider state must stay unchanged while the shape exists.
            s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(),
                3 * static_cast<int>(sizeof(int)), static_cast<int>(s.meshVertices.size()),
                s.meshVertices.front().m_floats, static_cast<int>(sizeof(btVector3)));
            return std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
        }
    }
    return nullptr;
}

}  // namespace

// Ends in one of three ways: refused and not live, live without an object (no shape, or waiting to
// join a compound), or live with its own object in the world.
void PhysicsWorld::BuildCollider(ColliderState& s) {
    // Has to come first: the world object or the compound still points at the shape, and a mesh
    // shape points at its mesh array, so they are released in that order.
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
    // A body that is not wanted counts as none, which leaves the collider static.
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
        // Several colliders may mark the same body during one sync; it is still built just once,
        // in the later pass over the bodies.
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
        // This flag applies to a whole Bullet object, which is why a trigger cannot share the
        // compound of its solid siblings.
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
    // Bullet computes the broadphase box from the shape and transform on insertion, so both must
    // be set by now.
    AddObject(s.object.get(), s.phys);
}

// A collider of the body in the object's axes (metres), before the centre of mass is known.
struct PhysicsWorld::BodyPart {
    ColliderState* s;
    Vector3 offset;
    Quaternion rotation;
    // Weight for the default centre of mass: the volume of the shape's bounding box, or 0 for a
    // mesh.
    float volume;
};

// The order matters: the parts give the centre of mass, the compound is laid out around it, and
// the rigid body then needs the compound and its inertia.
void PhysicsWorld::BuildBody(BodyState& b) {
    RemoveBodyFromWorld(b);
    Rigidbody& rb = *b.owner;
    Transform& t = rb.transform();
    if (RefusePose(rb, t.position(), b.poseRefused)) return;  // stays dirty: tried again next step
    b.dirty = false;
    b.teleported = true;  // an interpolated body starts from where it was built
    const Vector3 pos = t.position();
    const Quaternion rot = t.rotation();
    b.cachedPos = pos;
    b.cachedRot = rot;
    b.cachedParent = t.parent();
    b.cachedLayer = rb.gameObject()->layer();
    b.phys.layer = b.cachedLayer;
    b.phys.single = nullptr;
    b.phys.body = &b;

    std::vector<BodyPart> parts;
    GatherBodyParts(b, pos, Quaternion::Inverse(rot), parts);
    Vector3 com;
    float total = 0.0f;
    for (const BodyPart& p : parts) {
        // Volumes 1 at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3.
        com += p.offset * p.volume;
        total += p.volume;
    }
    // Without parts, or with only meshes, the total is 0 and the centre falls on the object's own
    // position.
    b.defaultCom = total > 0.0f ? com / total : Vector3::zero();
    b.com = rb.customCenterOfMass_ ? rb.centerOfMass_ : b.defaultCom;
    MakeRigidBody(b, MakeBodyShape(b, parts), parts, pos, rot);
}

void PhysicsWorld::GatherBodyParts(BodyState& b, Vector3 pos, Quaternion invRot,
                                   std::vector<BodyPart>& parts) {
    for (ColliderState* s : colliders_) {
        // Relies on BuildCollider having set the body and shape, so the colliders must be synced
        // before this runs.
        if (s->body != &b || !s->live || s->owner->isTrigger() || s->shape == nullptr) continue;
        ShapeDesc d;
        s->owner->Describe(d);
        const btTransform pose = ShapePose(*s->owner, d, s->cachedScale);
        const Vector3 offset = invRot * (FromBt(pose.getOrigin()) - pos);
        btVector3 lo, hi;
        s->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = hi - lo;
        // Measured in the shape's own axes, so a sphere of radius 1 weighs 8. The tiny minimum
        // keeps the total above zero for flat shapes.
        const float volume = d.kind == ShapeDesc::Mesh ? 0.0f : std::max(1e-9f, ext.x() * ext.y() * ext.z());
        parts.push_back({s, offset, invRot * s->owner->transform().rotation(), volume});
    }
}

// The compound of the parts around the centre of mass (an empty shape without parts), and the
// inertia per unit of mass.
btCollisionShape* PhysicsWorld::MakeBodyShape(BodyState& b, const std::vector<BodyPart>& parts) {
    if (parts.empty()) {
        b.emptyShape = std::make_unique<btEmptyShape>();
        // Bullet reads zero inertia as unable to turn, so a body without colliders gets a small
        // nonzero value.
        b.defaultInertia = btVector3(0.1f, 0.1f, 0.1f);
        return b.emptyShape.get();
    }
    b.compound = std::make_unique<btCompoundShape>();
    for (const BodyPart& p : parts) {
        p.s->childIndex = b.compound->getNumChildShapes();
        // Bullet puts a body's origin at its centre of mass: with the centre at y = 1, a part at y
        // = 1.5 sits at 0.5 in the compound.
        p.s->localInBody = btTransform(ToBt(p.rotation), ToBt(p.offset - b.com));
        // Replaces the world pose stored by BuildCollider: for a compound child the cached pose is
        // local to its parent transform.
        p.s->cachedPos = p.s->owner->transform().localPosition();
        p.s->cachedRot = p.s->owner->transform().localRotation();
        b.compound->addChildShape(p.s->localInBody, p.s->shape.get());
        b.children.push_back(p.s);
    }
    btVector3 inertia(0, 0, 0);
    // A compound estimates inertia from its bounding box, so a lone shape is asked directly: a
    // sphere of radius 1 gives 0.4 per unit of mass instead of about 0.67. A triangle mesh cannot
    // supply its own.
    if (parts.size() == 1 && parts[0].s->shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        parts[0].s->shape->calculateLocalInertia(1.0f, inertia);
    } else {
        b.compound->calculateLocalInertia(1.0f, inertia);
    }
    b.defaultInertia = inertia;
    return b.compound.get();
}

void PhysicsWorld::MakeRigidBody(BodyState& b, btCollisionShape* shape, const std::vector<BodyPart>& parts,
                                 Vector3 pos, Quaternion rot) {
    Rigidbody& rb = *b.owner;
    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic() ? 0.0f : rb.mass(), nullptr, shape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setWorldTransform(BodyPose(b, pos, rot));
    // With no motion state given, this would otherwise remain at the identity pose from
    // construction.
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    if (!parts.empty()) {
        // One Bullet body has one friction and one restitution, so the first gathered part decides
        // for the whole compound.
        const PhysicMaterial& m = parts[0].s->owner->material();
        b.body->setFriction(Combined(m.dynamicFriction));
        b.body->setRestitution(Combined(m.bounciness));
    }
    b.live = true;
    // Mass goes before flags: Bullet marks a zero-mass body static, and ApplyFlags then swaps that
    // for kinematic. Both precede AddObject, because Bullet sorts static and moving bodies on
    // insertion.
    ApplyMassProperties(b);
    ApplyFlags(b);
    AddObject(b.body.get(), b.phys);
    if (!rb.useGravity()) b.body->setGravity(btVector3(0, 0, 0));
    if (b.hasSaved && !rb.isKinematic()) {
        b.body->setLinearVelocity(b.savedLinear);
        b.body->setAngularVelocity(b.savedAngular);
    }
    // Cleared for a kinematic body as well, so velocities from before the switch do not return at
    // a later rebuild.
    b.hasSaved = false;
}

void PhysicsWorld::ApplyMassProperties(BodyState& b) {
    if (b.body == nullptr) return;
    const Rigidbody& rb = *b.owner;
    if (rb.isKinematic()) {
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        // A custom inertia is used as it is; the default is per unit of mass, so 0.4 at mass 10
        // becomes 4.
        const btVector3 inertia = rb.customInertia_ ? ToBt(rb.inertia_) : b.defaultInertia * rb.mass();
        b.body->setMassProps(rb.mass(), inertia);
    }
    // setMassProps changes only the local values; this brings the world-space tensor in line with
    // the current rotation.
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
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else if (b.body->getActivationState() == DISABLE_DEACTIVATION) {
        // Plain setActivationState cannot leave DISABLE_DEACTIVATION, so a body that stops being
        // kinematic must be forced back or it would never sleep.
        b.body->forceActivationState(ACTIVE_TAG);
    }
    b.body->setCollisionFlags(flags);
    if (rb.useGravity()) {
        b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(world_->getGravity());
    } else {
        // The flag keeps the world from writing its own gravity into this body when it is added.
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0, 0, 0));
    }
}

// Brings pending changes up to date before answering. The result is null if the body is not wanted
// or its pose was refused, and any rebuild frees the object, so callers should not hold on to it.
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
                // Colliders under a newly attached body may have been built as static or for
                // another body; rebuilding makes them look up their body again.
                if (s->owner->gameObject() != nullptr && s->owner->transform().IsChildOf(root))
                    s->shapeDirty = true;
            }
        }
        const bool want = BodyWanted(*b->owner);
        if (!want) {
            if (b->live) {
                RemoveBodyFromWorld(*b);
                for (ColliderState* s : colliders_) {
                    // Rebuilt in the next pass, where BuildCollider no longer finds a wanted body
                    // and makes solid ones static.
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
        // Runs after the collider pass, which supplies the shapes and may itself have marked
        // bodies dirty.
        if (b->dirty && BodyWanted(*b->owner)) BuildBody(*b);
    }
    if (filtersDirty_) ReaddFilters();
    // Comes last because constraints need the final rigid bodies.
    BuildJoints();
    // The removals above set the flag again; left set, it would make the next BodyOf call repeat
    // the whole sync.
    structureDirty_ = false;
}

void PhysicsWorld::ReaddFilters() {
    filtersDirty_ = false;
    // Re-inserting every object drops the pairs the matrix no longer allows and finds new ones.
    for (ColliderState* s : colliders_) {
        // Compound children have no object of their own and are re-inserted with their body below.
        if (s->object != nullptr) {
            world_->removeCollisionObject(s->object.get());
            AddObject(s->object.get(), s->phys);
        }
    }
    for (BodyState* b : bodies_) {
        if (b->body != nullptr) {
            // The rigid body itself is kept, so its velocities need no saving here.
            world_->removeRigidBody(b->body.get());
            AddObject(b->body.get(), b->phys);
            if (!b->owner->useGravity()) b->body->setGravity(btVector3(0, 0, 0));
        }
    }
}

}  // namespace engine
