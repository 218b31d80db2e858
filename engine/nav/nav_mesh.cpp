/*
 * Answers path and nearest-point questions by running Detour queries on the active surface's mesh.
 * The query object, filter and result buffers belong to that surface's state, so calls share them
 * and must not overlap. Results are copied into the caller's object before returning, because the
 * next path search overwrites the buffers.
 */
#include "engine/nav/nav_mesh.h"

#include <cmath>

#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_surface_state.h"

namespace engine {
namespace {

// Gives null without an active surface, or while its mesh or query does not exist yet, so callers
// have one test to make.
detail::NavSurfaceState* ActiveMesh() {
    NavMeshSurface* surface = NavMeshSurface::active();
    if (surface == nullptr) return nullptr;
    detail::NavSurfaceState* s = surface->state();
    return s->navMesh != nullptr && s->query != nullptr ? s : nullptr;
}

}  // namespace

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path) {
    // Done before any early return, so a failed call cannot leave corners from an earlier path.
    path.ClearCorners();
    path.status = NavMeshPathStatus::PathInvalid;
    detail::NavSurfaceState* s = ActiveMesh();
    if (s == nullptr) return false;
    const float from[3] = {source.x, source.y, source.z};
    const float to[3] = {target.x, target.y, target.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    s->query->findNearestPoly(from, s->extents, &s->filter, &startRef, start);
    s->query->findNearestPoly(to, s->extents, &s->filter, &endRef, end);
    // Detour leaves the reference at 0 when no polygon lies within the search extents.
    if (startRef == 0 || endRef == 0) return false;

    int count = 0;
    const dtStatus status = s->query->findPath(startRef, endRef, start, end, &s->filter, s->polys.data(),
                                               &count, detail::kNavMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // Short of the end polygon: the path ends at the point of the last one reached nearest the target.
    const bool partial = s->polys[static_cast<std::size_t>(count - 1)] != endRef;
    // end serves as input and output here, so the straight path below aims at a point on the last
    // polygon reached.
    if (partial)
        s->query->closestPointOnPoly(s->polys[static_cast<std::size_t>(count - 1)], end, end, nullptr);

    int corners = 0;
    s->query->findStraightPath(start, end, s->polys.data(), count, s->straight.data(), nullptr, nullptr,
                               &corners, NavMeshPath::kMaxCorners);
    for (int i = 0; i < corners; ++i) {
        // Corners are stored as flat x, y, z triples, so corner 2 starts at float 6.
        const float* p = &s->straight[static_cast<std::size_t>(i) * 3];
        path.AddCorner({p[0], p[1], p[2]});
    }
    path.status = partial || dtStatusDetail(status, DT_PARTIAL_RESULT) ? NavMeshPathStatus::PathPartial
                                                                       : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    detail::NavSurfaceState* s = ActiveMesh();
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (s == nullptr || !(maxDistance > 0.0f)) return false;
    const float from[3] = {source.x, source.y, source.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    s->query->findNearestPoly(from, extents, &s->filter, &ref, nearest);
    if (ref == 0) return false;
    const Vector3 point{nearest[0], nearest[1], nearest[2]};
    const float distance = Vector3::Distance(point, source);
    // The search volume is a box whose corners reach beyond maxDistance. With maxDistance 1, a
    // point offset by (0.9, 0.9, 0) fits the box but is about 1.27 away, so it is rejected.
    if (distance > maxDistance) return false;
    hit.position = point;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

bool NavMesh::IsReady() {
    const NavMeshSurface* surface = NavMeshSurface::active();
    // Asks for a finished build, a different test from ActiveMesh, which needs just a mesh and a
    // query.
    return surface != nullptr && surface->isBuilt();
}

}  // namespace engine
