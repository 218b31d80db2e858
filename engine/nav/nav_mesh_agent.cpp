/*
 * Plans a route for an agent and keeps it current as a Detour path corridor, from which steering
 * corners and the remaining distance are read. SetDestination plans and then follows at once, and
 * Update follows again while a path exists. Following pulls the corridor to the body, plans again
 * if they have drifted apart, and refreshes the corners. The body itself is moved here by Warp
 * alone; otherwise this code just reads its position. A mesh stamp ties each corridor to the mesh
 * it was planned on.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <DetourPathCorridor.h>

#include <array>
#include <limits>

#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_surface_state.h"

namespace engine {

namespace detail {

// corners, flags and refs run in parallel, with three floats per corner, and just the first
// cornerCount entries are current.
struct NavAgentState {
    static constexpr int kMaxPath = 1024;
    static constexpr int kCorners = 32;
    dtPathCorridor corridor;
    bool corridorReady = false;
    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    Vector3 target;
    std::uint64_t stamp = 0;  // of the mesh the corridor runs over
    std::array<float, kCorners * 3> corners{};
    std::array<unsigned char, kCorners> flags{};
    std::array<dtPolyRef, kCorners> refs{};
    int cornerCount = 0;
};

}  // namespace detail

namespace {

// The mesh an agent plans over: the active surface once a tile is in.
detail::NavSurfaceState* AgentMesh(std::uint64_t* stamp = nullptr) {
    NavMeshSurface* surface = NavMeshSurface::active();
    if (surface == nullptr) return nullptr;
    detail::NavSurfaceState* s = surface->state();
    if (s->navMesh == nullptr || s->query == nullptr) return nullptr;
    if (stamp != nullptr) *stamp = surface->meshStamp();
    return s;
}

Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<detail::NavAgentState>()) {}

// Copies the settings but not the route: the copy gets its own empty state and has no path until
// it is given a destination.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : GameBehaviour(other),
      speed(other.speed),
      stoppingDistance(other.stoppingDistance),
      isStopped(other.isStopped),
      radius(other.radius),
      height(other.height),
      state_(std::make_unique<detail::NavAgentState>()) {}

// Defined where NavAgentState is complete, because unique_ptr needs the full type to delete it.
NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!Plan(target)) return false;
    // Fills the corners right away, so steeringTarget and remainingDistance are usable before the
    // next Update.
    Follow();
    return true;
}

bool NavMeshAgent::Plan(Vector3 target) {
    detail::NavAgentState& a = *state_;
    std::uint64_t stamp = 0;
    detail::NavSurfaceState* s = AgentMesh(&stamp);
    a.target = target;
    if (s == nullptr) {
        ResetPath();
        // ResetPath sets the target to the body's position, so the requested one is written back
        // for destination() to report.
        a.target = target;
        return false;
    }
    const Vector3 here = transform().position();
    const float from[3] = {here.x, here.y, here.z};
    const float to[3] = {target.x, target.y, target.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    s->query->findNearestPoly(from, s->extents, &s->filter, &startRef, start);
    s->query->findNearestPoly(to, s->extents, &s->filter, &endRef, end);
    int count = 0;
    // If either end found no polygon, count stays 0 and the check below handles it together with a
    // failed search.
    if (startRef != 0 && endRef != 0)
        s->query->findPath(startRef, endRef, start, end, &s->filter, s->polys.data(), &count,
                           detail::kNavMaxPathPolys);
    if (count == 0) {
        ResetPath();
        a.target = target;
        a.status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    const bool partial = s->polys[static_cast<std::size_t>(count - 1)] != endRef;
    // Moves the end onto the last polygon reached, so the corridor's target lies inside the
    // corridor.
    if (partial)
        s->query->closestPointOnPoly(s->polys[static_cast<std::size_t>(count - 1)], end, end, nullptr);
    // The corridor's buffer is allocated on the first plan that finds a path, then reused.
    if (!a.corridorReady) a.corridorReady = a.corridor.init(detail::NavAgentState::kMaxPath);
    if (!a.corridorReady) return false;
    // reset places the corridor's position at the start; setCorridor then supplies the target and
    // polygons but no position, so the order matters.
    a.corridor.reset(startRef, start);
    a.corridor.setCorridor(end, s->polys.data(), count);
    a.stamp = stamp;
    a.hasPath = true;
    a.status = partial || count > detail::NavAgentState::kMaxPath ? NavMeshPathStatus::PathPartial
                                                                  : NavMeshPathStatus::PathComplete;
    return true;
}

void NavMeshAgent::ResetPath() {
    detail::NavAgentState& a = *state_;
    a.hasPath = false;
    a.cornerCount = 0;
    a.status = NavMeshPathStatus::PathInvalid;
    // Without a path, destination() answers with this position, so the agent appears to be where
    // it wants to go.
    a.target = transform().position();
}

bool NavMeshAgent::hasPath() const {
    return state_->hasPath;
}

Vector3 NavMeshAgent::destination() const {
    const detail::NavAgentState& a = *state_;
    // The corridor's target lies on the mesh and can differ from the point that was requested.
    return a.hasPath ? ToVector(a.corridor.getTarget()) : a.target;
}

Vector3 NavMeshAgent::steeringTarget() const {
    const detail::NavAgentState& a = *state_;
    // Steering toward the body's own position gives no direction, so a caller without a path has
    // nowhere to move.
    if (!a.hasPath || a.cornerCount == 0) return transform().position();
    return ToVector(a.corners.data());
}

float NavMeshAgent::remainingDistance() const {
    const detail::NavAgentState& a = *state_;
    // Infinity keeps a test such as distance <= stoppingDistance from reading "no path" as
    // "arrived".
    if (!a.hasPath) return std::numeric_limits<float>::infinity();
    Vector3 from = ToVector(a.corridor.getPos());
    float total = 0.0f;
    for (int i = 0; i < a.cornerCount; ++i) {
        const Vector3 corner = ToVector(&a.corners[static_cast<std::size_t>(i) * 3]);
        // Adds up the legs from the corridor's position through the corners. From (0, 0, 0) via
        // (3, 0, 0) to (3, 0, 4) the total is 3 + 4 = 7.
        total += Vector3::Distance(from, corner);
        from = corner;
    }
    // More corners than kept: the rest as the crow flies.
    const bool reachesEnd = a.cornerCount > 0 &&
                            (a.flags[static_cast<std::size_t>(a.cornerCount - 1)] & DT_STRAIGHTPATH_END) != 0;
    // With no corners at all, this is the straight distance from the corridor's position to its
    // target.
    if (!reachesEnd) total += Vector3::Distance(from, ToVector(a.corridor.getTarget()));
    return total;
}

bool NavMeshAgent::isOnNavMesh() const {
    detail::NavSurfaceState* s = AgentMesh();
    if (s == nullptr) return false;
    const Vector3 here = transform().position();
    const float from[3] = {here.x, here.y, here.z};
    // Detour takes half sizes, so the box reaches one radius sideways and half the height up and
    // down from the transform's position.
    const float extents[3] = {radius, height * 0.5f, radius};
    dtPolyRef ref = 0;
    float nearest[3];
    s->query->findNearestPoly(from, extents, &s->filter, &ref, nearest);
    return ref != 0;
}

bool NavMeshAgent::Warp(Vector3 position) {
    detail::NavSurfaceState* s = AgentMesh();
    if (s == nullptr) return false;
    const float at[3] = {position.x, position.y, position.z};
    const float extents[3] = {radius, height * 0.5f, radius};
    dtPolyRef ref = 0;
    float nearest[3];
    s->query->findNearestPoly(at, extents, &s->filter, &ref, nearest);
    if (ref == 0) return false;
    // The body goes to the requested position, not to the nearest mesh point, which was just
    // needed to prove that a mesh is close by.
    transform().SetPosition(position);
    const bool had = state_->hasPath;
    // Must be read before ResetPath, which overwrites the target with the body's position.
    const Vector3 target = state_->target;
    ResetPath();
    if (had) SetDestination(target);
    // Reports the move itself; whether a path exists afterwards has to be read from hasPath or
    // pathStatus.
    return true;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return state_->status;
}

void NavMeshAgent::Update() {
    if (state_->hasPath) Follow();
}

void NavMeshAgent::OnDisable() {
    // The path is dropped, so enabling the agent again does not resume the old route.
    if (state_->hasPath) ResetPath();
}

void NavMeshAgent::Follow() {
    detail::NavAgentState& a = *state_;
    std::uint64_t stamp = 0;
    detail::NavSurfaceState* s = AgentMesh(&stamp);
    // A different stamp means the stored polygon references belong to another mesh and cannot be
    // used with this query.
    if (s == nullptr || stamp != a.stamp) {
        // The mesh under the corridor is gone.
        ResetPath();
        return;
    }
    const Vector3 here = transform().position();
    const float at[3] = {here.x, here.y, here.z};
    // Drags the start of the corridor along the mesh toward the body, stopping at mesh edges, so
    // the two positions may differ afterwards.
    a.corridor.movePosition(at, s->query, &s->filter);
    // Carving or a teleport can leave the corridor behind: plan again from where the body is.
    const float* pos = a.corridor.getPos();
    const float dx = pos[0] - here.x, dz = pos[2] - here.z;
    // Height is left out, so a transform held above the mesh does not count as drift. The limit is
    // a squared metre: offsets of 0.8 and 0.7 give 1.13 and cause a new plan. The validity check
    // looks at the next 8 polygons.
    if (dx * dx + dz * dz > 1.0f || !a.corridor.isValid(8, s->query, &s->filter)) {
        // Copied first, because Plan rewrites the corridor this target is read from.
        const Vector3 target = ToVector(a.corridor.getTarget());
        if (!Plan(target)) return;
    }
    // Runs after any new plan, so the corners belong to the corridor now in use.
    a.cornerCount = a.corridor.findCorners(a.corners.data(), a.flags.data(), a.refs.data(),
                                           detail::NavAgentState::kCorners, s->query, &s->filter);
}

}  // namespace engine
