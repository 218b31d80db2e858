// Physics queries: argument checks, then the current world's Bullet queries.
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// The query's own choice wins; the global switch is read only for UseGlobal.
bool WantTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
}

// A usable direction and a finite length, or false (zero direction, NaN, negative length).
bool Segment(Vector3 direction, float maxDistance, Vector3& unit, float& length) {
    const float m = direction.Magnitude();
    // The comparisons are negated because any comparison with NaN is false, so NaN is refused
    // along with short directions and negative lengths. A distance of 0 passes.
    if (!(m > 1e-12f) || !std::isfinite(m) || !(maxDistance >= 0.0f)) return false;
    // The direction's own length does not stretch the query: (0, 0, 5) with a distance of 10
    // reaches 10 units, not 50.
    unit = direction / m;
    // An infinite distance is accepted and cut here, because the callers multiply by it to get an
    // end point, which has to be finite.
    length = std::min(maxDistance, 100000.0f);
    return true;
}

// Copies from the front and sorts nothing, so the results are the nearest hits only if the list
// arrives in order of distance. With 7 hits and 4 slots it returns 4, which does not tell the
// caller that 3 were left out.
int CopyNearest(const std::vector<RaycastHit>& hits, std::span<RaycastHit> results) {
    const std::size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

// Scratch lists for the queries that should not allocate: clear() keeps their capacity, so later
// calls reuse it, and being per thread they need no lock. Whoever uses one clears it first, as it
// still holds the previous query's results.
thread_local std::vector<RaycastHit> t_hits;
thread_local std::vector<Collider*> t_colliders;

// Moves a convex shape along a straight line. Callers pass either first, for a single hit, or all,
// for a list, and null for the other. With no world or an unusable direction it returns false and
// leaves both untouched.
bool Sweep(const btConvexShape& shape, Vector3 origin, Quaternion orientation, Vector3 direction, float maxDistance,
           int layerMask, QueryTriggerInteraction q, RaycastHit* first, std::vector<RaycastHit>* all) {
    Vector3 unit;
    float length = 0.0f;
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w == nullptr || !Segment(direction, maxDistance, unit, length)) return false;
    const btQuaternion r = ToBt(orientation.Normalized());
    const btTransform from(r, ToBt(origin));
    // Both ends share one rotation, so the shape slides without turning.
    const btTransform to(r, ToBt(origin + unit * length));
    return w->SweepQuery(shape, from, to, layerMask, WantTriggers(q), first, all);
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, Q triggers) {
    RaycastHit hit;
    // The hit is filled and thrown away; only the yes or no is kept.
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask, Q triggers) {
    Vector3 unit;
    float length = 0.0f;
    PhysicsWorld* w = PhysicsWorld::Current();
    // Returns before hit is written, so after a false from here the caller's hit holds what it
    // held before.
    if (w == nullptr || !Segment(direction, maxDistance, unit, length)) return false;
    return w->RayQuery(origin, origin + unit * length, layerMask, WantTriggers(triggers), &hit, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, Q triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            Q triggers) {
    std::vector<RaycastHit> hits;
    Vector3 unit;
    float length = 0.0f;
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w == nullptr || !Segment(direction, maxDistance, unit, length)) return hits;
    // The null and the list are swapped compared with Raycast: this asks for the hits along the
    // segment instead of one.
    w->RayQuery(origin, origin + unit * length, layerMask, WantTriggers(triggers), nullptr, &hits);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, Q triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, Q triggers) {
    t_hits.clear();
    Vector3 unit;
    float length = 0.0f;
    PhysicsWorld* w = PhysicsWorld::Current();
    // On this path the results are left as they were; slots past the returned count are likewise
    // not cleared.
    if (w == nullptr || !Segment(direction, maxDistance, unit, length)) return 0;
    w->RayQuery(origin, origin + unit * length, layerMask, WantTriggers(triggers), nullptr, &t_hits);
    return CopyNearest(t_hits, results);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             Q triggers) {
    return RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, Q triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, Q triggers) {
    const Vector3 d = end - start;
    // The difference serves as both direction and distance, so the ray ends at end: from (0, 0, 0)
    // to (3, 0, 4) it runs 5 units. Coinciding points give no direction and return false, and a
    // line beyond Segment's cap stops short of end.
    return Raycast(start, d, hit, d.Magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, Q triggers) {
    // A negative radius becomes 0, and so does NaN, because std::max keeps its first argument when
    // the comparison is false.
    btSphereShape shape(std::max(0.0f, radius));
    return Sweep(shape, origin, Quaternion::identity(), direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask, Q triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int layerMask, Q triggers) {
    std::vector<RaycastHit> hits;
    btSphereShape shape(std::max(0.0f, radius));
    // The returned bool is not needed: an empty list already says that nothing was hit or that the
    // arguments were refused.
    Sweep(shape, origin, Quaternion::identity(), direction, maxDistance, layerMask, triggers, nullptr, &hits);
    return hits;
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                float maxDistance, int layerMask, Q triggers) {
    t_hits.clear();
    btSphereShape shape(std::max(0.0f, radius));
    Sweep(shape, origin, Quaternion::identity(), direction, maxDistance, layerMask, triggers, nullptr, &t_hits);
    // Sweep may return early without touching the list, so the clear above is what makes this 0 in
    // that case.
    return CopyNearest(t_hits, results);
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                          float maxDistance, int layerMask, Q triggers) {
    const Vector3 axis = point2 - point1;
    const float length = axis.Magnitude();
    // Bullet's capsule stands along Y, so it is turned from up onto the line between the points.
    // Points that nearly coincide have no such line; identity avoids dividing by zero and the
    // shape is then practically a sphere.
    const Quaternion orientation = length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / length)
                                                  : Quaternion::identity();
    // Bullet takes the distance between the cap centers, not the total height that CapsuleCollider
    // uses. Points (0, 0, 0) and (0, 2, 0) with radius 0.5 give length 2, a center at (0, 1, 0)
    // and 3 units from tip to tip.
    btCapsuleShape shape(std::max(0.0f, radius), length);
    return Sweep(shape, (point1 + point2) * 0.5f, orientation, direction, maxDistance, layerMask, triggers, &hit,
                 nullptr);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit, Quaternion orientation,
                      float maxDistance, int layerMask, Q triggers) {
    const Vector3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    btBoxShape shape(ToBt(half));
    // Bullet takes the margin out of the box's half extents, so it has to stay below the thinnest
    // one. A half extent of 0.02 gives a margin of 0.01, while 0.5 keeps the usual 0.04.
    shape.setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return Sweep(shape, center, orientation, direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

namespace {

// Collects colliders touching a shape that stands still. Without a world it leaves out as it is,
// so callers pass a list that is already empty; first is for callers to whom one collider is
// enough.
void Overlap(btCollisionShape& shape, Vector3 center, Quaternion orientation, int layerMask,
             QueryTriggerInteraction q, std::vector<Collider*>& out, bool first) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w == nullptr) return;
    w->OverlapQuery(shape, btTransform(ToBt(orientation.Normalized()), ToBt(center)), layerMask, WantTriggers(q), out,
                    first);
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask, Q triggers) {
    std::vector<Collider*> out;
    btSphereShape shape(std::max(0.0f, radius));
    Overlap(shape, position, Quaternion::identity(), layerMask, triggers, out, false);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results, int layerMask,
                                   Q triggers) {
    t_colliders.clear();
    btSphereShape shape(std::max(0.0f, radius));
    Overlap(shape, position, Quaternion::identity(), layerMask, triggers, t_colliders, false);
    // When more colliders overlap than fit, those kept are simply the first in the query's order,
    // and the count stops at the span's size.
    const std::size_t n = std::min(t_colliders.size(), results.size());
    std::copy_n(t_colliders.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           Q triggers) {
    std::vector<Collider*> out;
    const Vector3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    btBoxShape shape(ToBt(half));
    // Same margin rule as in BoxCast; keep the two in step, or thin boxes would overlap and sweep
    // differently.
    shape.setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    Overlap(shape, center, orientation, layerMask, triggers, out, false);
    return out;
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                               Q triggers) {
    std::vector<Collider*> out;
    const Vector3 axis = point1 - point0;
    const float length = axis.Magnitude();
    // Built as in CapsuleCast: the points are the cap centers, and coinciding points fall back to
    // identity.
    const Quaternion orientation = length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / length)
                                                  : Quaternion::identity();
    btCapsuleShape shape(std::max(0.0f, radius), length);
    Overlap(shape, (point0 + point1) * 0.5f, orientation, layerMask, triggers, out, false);
    return out;
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, Q triggers) {
    t_colliders.clear();
    btSphereShape shape(std::max(0.0f, radius));
    // Passes true for first, as only whether the list is empty matters. Without a world the
    // cleared list stays empty and the answer is false.
    Overlap(shape, position, Quaternion::identity(), layerMask, triggers, t_colliders, true);
    return !t_colliders.empty();
}

}  // namespace engine
