// The physics world's bounds and queries: rays, sweeps and overlaps over Bullet's broadphase, with
// the boxes and spheres of their own solved exactly.
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::ColliderState;
using detail::LiveWanted;
using detail::PhysObject;
using detail::PhysOf;

// Syncs first, so the box reflects pending changes. A collider that is not live or has no shape
// yields a zero-size box at its transform's position rather than an error.
Bounds PhysicsWorld::BoundsOf(const Collider* c) {
    SyncIfDirty();
    const ColliderState* s = c->state_;
    Bounds out(c->transform().position(), Vector3::zero());
    if (s == nullptr || !s->live || s->shape == nullptr) return out;
    btVector3 lo, hi;
    // A collider with a Bullet object of its own takes that object's pose. One that is part of a
    // body has its pose composed from the body's world pose and its place within the body.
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

// A collider passes a query when it is in the world, on a masked layer and not an unwanted trigger.
bool PassesQuery(const Collider* c, int mask, bool triggers) {
    // LiveWanted comes first because the lines below dereference the collider and its game object.
    if (c == nullptr || !LiveWanted(*c)) return false;
    if (c->isTrigger() && !triggers) return false;
    const int layer = c->gameObject()->layer();
    // The range test must precede the shift: shifting an int by a negative count or by 32 and more
    // is undefined. Layer 3 gives 1 << 3 = 8, so it passes a mask of 8 or 12 but not 4.
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

// Broadphase pre-check of a query candidate (compounds are checked per child afterwards).
bool ObjectMayPass(const btCollisionObject* o, int mask, bool triggers) {
    const PhysObject* p = PhysOf(o);
    if (p == nullptr) return false;
    // An object standing for one collider can be settled here. Anything else is let through, so
    // the result callbacks must run PassesQuery again on the collider actually hit.
    if (p->single != nullptr) return PassesQuery(p->single->owner, mask, triggers);
    return true;
}

// Bullet reports a compound's child with part -1 and the child's index in the triangle field. With
// any other part the field is a mesh triangle, which must not be read as a child, hence -2. No
// info at all gives -1.
int ChildIndexFrom(const btCollisionWorld::LocalShapeInfo* info) {
    if (info == nullptr) return -1;
    return info->m_shapePart == -1 ? info->m_triangleIndex : -2;
}

// The collider must not be null. The hit's transform is the rigid body's when there is one, so it
// can belong to another object than the collider does.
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

// Nearest first. The sort is not stable, so hits at equal distances come in no fixed order.
void SortHits(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Collects ray hits by two routes: needsCollision solves lone boxes and spheres itself, while
// addSingleResult receives what Bullet's cast finds on other shapes. Both write the same closest
// fraction and best hit, so they compete fairly. With a list given, the fraction is left at its
// start value, so a near hit does not hide those behind it.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(Vector3 from, Vector3 to, int mask, bool triggers, std::vector<RaycastHit>* all)
        : from_(from), to_(to), mask_(mask), triggers_(triggers), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!ObjectMayPass(o, mask_, triggers_)) return false;
        // PhysOf cannot be null here, as ObjectMayPass has already rejected that. Comparing the
        // body, not the object, also skips triggers that ride on it.
        if (ignore_ != nullptr && PhysOf(o)->body == ignore_) return false;
        // Boxes and spheres of their own are solved here exactly; Bullet's general cast is slower.
        const PhysObject* p = PhysOf(o);
        if (p->single == nullptr) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        const int type = shape->getShapeType();
        if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return true;
        float t = 0.0f;
        btVector3 normal;
        // Bullet stores a box's half extents less its collision margin, so the margin is added
        // back to test the full size.
        if (type == BOX_SHAPE_PROXYTYPE) {
            if (!RayBox(o->getWorldTransform(),
                        static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, normal)) {
                return false;
            }
        } else if (!RaySphere(o->getWorldTransform().getOrigin(),
                              static_cast<const btSphereShape*>(shape)->getRadius(), t, normal)) {
            return false;
        }
        // Bullet declares this method const, yet the hit has to be recorded here; the cast is
        // valid only while the callback object itself is not const, as in the queries below.
        auto* self = const_cast<RayCallback*>(this);
        const float length = (to_ - from_).Magnitude();
        // t is a fraction of the segment, not a length: t = 0.25 on a ray 10 long is a distance of
        // 2.5.
        RaycastHit h =
            MakeHit(p->single->owner, Vector3::LerpUnclamped(from_, to_, t), FromBt(normal), t * length);
        if (all_ != nullptr) {
            all_->push_back(h);
            self->m_collisionObject = o;
        } else if (t <= m_closestHitFraction) {
            // Lowering the fraction makes later, farther candidates lose. The object must be set
            // as well, since hasHit() looks at it and not at the fraction.
            self->m_closestHitFraction = t;
            self->m_collisionObject = o;
            self->best = h;
        }
        // False even after a hit: the shape is already solved, and true would have Bullet cast
        // against it again.
        return false;
    }

    // Slab test in the box's frame; a ray starting inside does not hit.
    bool RayBox(const btTransform& pose, const btVector3& half, float& t, btVector3& normal) const {
        // Each axis gives the interval of t in which the ray lies between two faces; the box is
        // hit where the three overlap. For half extents of 1 at the origin and a ray from x = -5
        // to x = 5, X gives 0.4 to 0.6, so t is 0.4 and the normal is -X.
        const btMatrix3x3& basis = pose.getBasis();
        const btVector3 o = (ToBt(from_) - pose.getOrigin()) * basis;  // transpose: into the box frame
        const btVector3 d = (ToBt(to_) - ToBt(from_)) * basis;
        float enter = 0.0f, exit = 1.0f;
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these faces would divide by nearly zero. It either misses outright
            // or leaves the interval unchanged.
            if (std::fabs(d[i]) < 1e-12f) {
                if (o[i] < -half[i] || o[i] > half[i]) return false;
                continue;
            }
            const float inv = 1.0f / d[i];
            float t0 = (-half[i] - o[i]) * inv;
            float t1 = (half[i] - o[i]) * inv;
            float s = -1.0f;
            // Travelling toward negative, the ray meets the high face first, so the ends swap and
            // the normal turns positive.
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
        // The axis stays -1 when no face is crossed after the start, which is the case for a ray
        // starting inside or on the face it enters by.
        if (axis < 0 || enter <= 0.0f || enter > 1.0f) return false;
        btVector3 local(0, 0, 0);
        local[axis] = sign;
        normal = basis * local;
        t = enter;
        return true;
    }

    // Solves |o + d * t| = radius as a quadratic with the linear term halved. From x = -5 to x = 5
    // against radius 1 at the origin: a = 100, b = -50, c = 24, disc = 100, so t = (50 - 10) / 100
    // = 0.4.
    bool RaySphere(const btVector3& centre, float radius, float& t, btVector3& normal) const {
        const btVector3 o = ToBt(from_) - centre;
        const btVector3 d = ToBt(to_) - ToBt(from_);
        const float a = d.length2();
        const float b = o.dot(d);
        const float c = o.length2() - radius * radius;
        // The test on a also rejects a zero-length ray, which would otherwise divide by zero
        // below.
        if (c <= 0.0f || a <= 0.0f) return false;  // starts inside
        const float disc = b * b - a * c;
        if (disc < 0.0f) return false;
        // The smaller root is the entry point. As the start is outside, a negative root means the
        // sphere lies behind it.
        const float hit = (-b - std::sqrt(disc)) / a;
        if (hit <= 0.0f || hit > 1.0f) return false;
        t = hit;
        normal = (o + d * hit).normalized();
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, ChildIndexFrom(r.m_localShapeInfo));
        // Compound children are filtered here for the first time. Returning the unchanged fraction
        // keeps a rejected child from shortening the ray and hiding what is behind it.
        if (!PassesQuery(c, mask_, triggers_)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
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
    const detail::BodyState* ignore_ = nullptr;  // the body and what rides on it
};

// Fraction along from..to where the segment enters the box, or a value above 1 when it misses.
float SegmentEntersBox(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi) {
    // Unlike RayBox, a start inside the box gives 0 and not a miss, because such a box must remain
    // a candidate. The 2 returned for a miss is above any fraction of the segment.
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

// Filters candidates by a cheap segment test, then records what Bullet's convex cast reports. As
// with rays, a list keeps each accepted hit and leaves the closest fraction alone, while without
// one only the nearest survives.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(Vector3 from, Vector3 to, float reach, int mask, bool triggers,
                  std::vector<RaycastHit>* all)
        : from_(from), to_(to), reach_(reach), mask_(mask), triggers_(triggers), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ObjectMayPass(static_cast<btCollisionObject*>(proxy->m_clientObject), mask_, triggers_))
            return false;
        // The broadphase tests the box around the whole sweep; a long diagonal sweep takes in far
        // more than it can touch. Keep only what the centre line comes within reach of, and (for the
        // first hit) nothing that starts beyond the best hit so far.
        const btVector3 grow(reach_, reach_, reach_);
        // Growing the box by the reach lets the centre line stand for the whole shape. With a
        // reach of 0.5, a box from x = 4 to 6 and a sweep from 0 to 10, entry is at 0.35. The
        // shape cannot touch sooner, so a best hit below that rules the box out.
        const float enter =
            SegmentEntersBox(ToBt(from_), ToBt(to_), proxy->m_aabbMin - grow, proxy->m_aabbMax + grow);
        return enter <= 1.0f && (all_ != nullptr || enter <= m_closestHitFraction);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Shapes the sweep starts in are not hits.
        if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, ChildIndexFrom(r.m_localShapeInfo));
        if (!PassesQuery(c, mask_, triggers_)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const float length = (to_ - from_).Magnitude();
        // Despite its name, Bullet gives this point in world space, so it is not transformed. The
        // distance is how far the shape travelled, not the gap between its start and the point.
        RaycastHit h =
            MakeHit(c, FromBt(r.m_hitPointLocal), FromBt(n).Normalized(), r.m_hitFraction * length);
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
    // A touch at the very end of the sweep leaves the closest fraction at 1, the same as no hit,
    // so a separate flag tells them apart.
    bool hit = false;
    Vector3 from_, to_;
    float reach_;
    int mask_;
    bool triggers_;
    std::vector<RaycastHit>* all_;
};

// Turns Bullet's contact points into a list of distinct colliders, written straight into the
// caller's vector.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* query, int mask, bool triggers, std::vector<Collider*>& out,
                    bool first)
        : query_(query), mask_(mask), triggers_(triggers), out_(out), first_(first) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once something is found, further objects are skipped. A list that is not empty on entry
        // would therefore stop a first-only query before it tests anything.
        if (first_ && !out_.empty()) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o != query_ && ObjectMayPass(o, mask_, triggers_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are near but still apart; only a distance of zero or
        // less is an overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The query object may arrive on either side, and the child index has to be taken from the
        // same side as the other object.
        const bool queryIs0 = w0->getCollisionObject() == query_;
        const btCollisionObject* o = queryIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::ColliderOf(o, queryIs0 ? index1 : index0);
        if (!PassesQuery(c, mask_, triggers_)) return 0;
        // Two shapes can share several contact points, and a compound reports per child, so a
        // collider is added only if not yet listed.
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

// A given list takes precedence and 'first' is then ignored. Hits are appended and the answer is
// whether the list holds anything, so it should come in empty.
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

// Casts against the world as it stands, with no sync beforehand, and leaves out triggers and the
// given body. 'hit' is written only when the result is true.
bool PhysicsWorld::WheelRayQuery(Vector3 from, Vector3 to, int mask, const detail::BodyState* own,
                                 RaycastHit& hit) {
    RayCallback cb(from, to, mask, false, nullptr);
    cb.ignore_ = own;
    world_->rayTest(ToBt(from), ToBt(to), cb);
    if (!cb.hasHit()) return false;
    hit = cb.best;
    return true;
}

bool PhysicsWorld::SweepQuery(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                              int mask, bool triggers, RaycastHit* first, std::vector<RaycastHit>* all) {
    SyncIfDirty();
    // The sweeping shape's reach from its centre, for the candidate filter.
    btVector3 centre;
    float reach = 0.0f;
    // The bounding sphere may sit off the shape's origin, so its offset is added to its radius:
    // radius 0.5 centred 1 away reaches 1.5. That bound holds for any rotation of the shape.
    shape.getBoundingSphere(centre, reach);
    SweepCallback cb(FromBt(from.getOrigin()), FromBt(to.getOrigin()), reach + centre.length(), mask,
                     triggers, all);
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
    // A temporary object that is not added to the world; it only borrows the shape, which must
    // live until the test is done.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    OverlapCallback cb(&query, mask, triggers, out, stopAtFirst);
    world_->contactTest(&query, cb);
    const Vector3 center = FromBt(pose.getOrigin());
    // Orders by the distance of each collider's transform position, not of its surface. When
    // stopping at the first, the front entry need not be the nearest overlap in the world, as
    // other candidates were skipped.
    std::sort(out.begin(), out.end(), [center](const Collider* a, const Collider* b) {
        return (a->transform().position() - center).SqrMagnitude() <
               (b->transform().position() - center).SqrMagnitude();
    });
}

}  // namespace engine
