// The physics world's step: colliders and bodies follow their transforms, Bullet steps once, and
// the dynamic bodies' poses go back to their transforms.
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::BodyPose;
using detail::BodyState;
using detail::BodyWanted;
using detail::ColliderState;
using detail::LiveWanted;
using detail::RefusePose;
using detail::ShapeDesc;
using detail::ShapePose;

namespace {

bool SameRotation(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

void PhysicsWorld::Simulate() {
    if (stepping_) return;
    stepping_ = true;
    const float dt = Time::fixedDeltaTime();
    SyncPoses();
    UpdateWheels();
    world_->stepSimulation(dt, 1, dt);
    RebuildTreesAfterABatch();
    WriteBack();
    ReadWheels();
    GatherPairs();
    stepping_ = false;
}

void PhysicsWorld::SyncPoses() {
    CheckMoved();
    SyncIfDirty();
    FollowMovedColliders();
    SyncBodies();
}

[[gnu::always_inline]] inline void PhysicsWorld::CheckMoved() {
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
}

[[gnu::always_inline]] inline void PhysicsWorld::FollowMovedColliders() {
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
            if (p == s->cachedPos && SameRotation(r, s->cachedRot)) continue;
            s->cachedPos = p;
            s->cachedRot = r;
            ShapeDesc d;
            s->owner->Describe(d);
            s->object->setWorldTransform(ShapePose(*s->owner, d, scale));
            world_->updateSingleAabb(s->object.get());
        } else if (s->body != nullptr && s->childIndex >= 0 && s->body->compound != nullptr &&
                   s->owner->gameObject() != s->body->owner->gameObject()) {
            MoveChildInBody(*s, t);
        }
    }
    moved_.clear();
}

// A child object moved inside its body.
void PhysicsWorld::MoveChildInBody(ColliderState& s, const Transform& t) {
    const Vector3 lp = t.localPosition();
    const Quaternion lr = t.localRotation();
    if (lp == s.cachedPos && SameRotation(lr, s.cachedRot)) return;
    s.cachedPos = lp;
    s.cachedRot = lr;
    BodyState& b = *s.body;
    const Transform& bt = b.owner->transform();
    const Quaternion inv = Quaternion::Inverse(bt.rotation());
    ShapeDesc d;
    s.owner->Describe(d);
    const btTransform pose = ShapePose(*s.owner, d, s.cachedScale);
    s.localInBody =
        btTransform(ToBt(inv * t.rotation()), ToBt(inv * (FromBt(pose.getOrigin()) - bt.position()) - b.com));
    b.compound->updateChildTransform(s.childIndex, s.localInBody, true);
    world_->updateSingleAabb(b.body.get());
}

[[gnu::always_inline]] inline void PhysicsWorld::SyncBodies() {
    const float dt = Time::fixedDeltaTime();
    for (BodyState* b : bodies_) {
        if (!b->live || b->body == nullptr) continue;
        Rigidbody& rb = *b->owner;
        btRigidBody& body = *b->body;
        const Transform& t = rb.transform();
        const Vector3 p = t.position();
        const Quaternion r = t.rotation();
        if (RefusePose(rb, p, b->poseRefused)) continue;
        const bool moved = !(p == b->cachedPos) || !SameRotation(r, b->cachedRot);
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
            b->teleported = true;
            b->cachedPos = p;
            b->cachedRot = r;
        }
        if (body.isActive()) {
            if (rb.drag() > 0.0f)
                body.setLinearVelocity(body.getLinearVelocity() * (1.0f / (1.0f + rb.drag() * dt)));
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
    for (BodyState* b : interpolated_) {
        if (b->live && b->body != nullptr) NotePhysicsPose(*b);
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

}  // namespace engine
