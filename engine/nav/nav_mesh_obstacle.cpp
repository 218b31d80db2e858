/*
 * Keeps one obstacle's outline in the active surface's tile cache in step with its transform.
 * Update decides each frame whether the outline must go, wait or be cut; Carve files the request
 * with the cache and notes the mesh stamp and pose it was made for, and Uncarve takes it back. The
 * cache only queues these requests, and the surface's own Update works them off. The stamp matters
 * because an obstacle ref means nothing in a mesh built later.
 */
#include "engine/nav/nav_mesh_obstacle.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_surface_state.h"

namespace engine {
namespace {

// Uses only the forward vector's x and z, so pitch and roll are ignored: forward (0, 0, 1) gives 0
// and (1, 0, 0) gives 90.
float YawDegrees(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// The tile cache of the active surface once its mesh is complete; obstacles wait for it.
NavMeshSurface* CarvingSurface() {
    NavMeshSurface* surface = NavMeshSurface::active();
    return surface != nullptr && surface->isBuilt() && surface->state()->tileCache != nullptr ? surface
                                                                                              : nullptr;
}

}  // namespace

NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : GameBehaviour(other),
      shape(other.shape),
      size(other.size),
      center(other.center),
      radius(other.radius),
      height(other.height),
      carving(other.carving),
      carveOnlyStationary(other.carveOnlyStationary) {}

void NavMeshObstacle::Update() {
    // Turning carving off gives null here too, so the next line also removes the outline of an
    // obstacle that no longer wants one.
    NavMeshSurface* surface = carving ? CarvingSurface() : nullptr;
    if (carved_ && (surface == nullptr || surface->meshStamp() != meshStamp_)) Uncarve();
    if (surface == nullptr) return;

    const Transform& t = transform();
    const Vector3 position = t.position();
    const float yaw = YawDegrees(t);
    // Standing still: within the thresholds of where it stopped.
    if (Vector3::Distance(position, lastPosition_) > kMoveThreshold ||
        std::fabs(Mathf::DeltaAngle(lastYaw_, yaw)) > kTurnThreshold) {
        // The reference pose moves only past a threshold, so slow drift adds up: 0.03 m a frame
        // counts as a move on the fourth frame.
        lastPosition_ = position;
        lastYaw_ = yaw;
        stillTime_ = 0.0f;
        if (carveOnlyStationary && carved_) Uncarve();
    } else {
        stillTime_ += Time::deltaTime();
    }
    if (carved_) {
        // Reached with a carve still in place mainly when carveOnlyStationary is off: the old
        // outline goes and Carve files the new one in the same frame.
        if (Vector3::Distance(position, carvedPosition_) > kMoveThreshold ||
            std::fabs(Mathf::DeltaAngle(carvedYaw_, yaw)) > kTurnThreshold)
            Uncarve();
        else
            return;
    }
    if (carveOnlyStationary && stillTime_ < kStationaryTime) return;
    Carve();
}

void NavMeshObstacle::Carve() {
    NavMeshSurface* surface = CarvingSurface();
    if (surface == nullptr) return;
    detail::NavSurfaceState& s = *surface->state();
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const float agent = s.settings.agentRadius;
    const float climb = s.settings.agentMaxClimb;
    const Vector3 position = t.position();
    const float yaw = YawDegrees(t);
    dtObstacleRef ref = 0;
    dtStatus status;
    // Widened by the agent's radius so walkers keep clear, and reaching down a step so an outline
    // standing on wheels still meets the ground.
    if (shape == NavMeshObstacleShape::Box) {
        const Vector3 c = t.TransformPoint(center);
        // Half the climb is added to the half height and the centre drops by as much, so the top
        // stays put: height 1 and climb 0.4 reach from 0.9 below the centre to 0.5 above.
        const float half[3] = {std::fabs(size.x * scale.x) * 0.5f + agent,
                               std::fabs(size.y * scale.y) * 0.5f + climb * 0.5f,
                               std::fabs(size.z * scale.z) * 0.5f + agent};
        const float at[3] = {c.x, c.y - climb * 0.5f, c.z};
        status = s.tileCache->addBoxObstacle(at, half, yaw / Mathf::Rad2Deg, &ref);
    } else {
        const Vector3 c = t.TransformPoint(center);
        // The larger horizontal scale wins, as the cylinder stays round: radius 0.5, scale 2 by 3
        // and agent 0.4 give 1.9.
        const float r = std::fabs(radius * std::max(std::fabs(scale.x), std::fabs(scale.z))) + agent;
        const float h = std::fabs(height * scale.y) + climb;
        const float base[3] = {c.x, c.y - h * 0.5f, c.z};
        status = s.tileCache->addObstacle(base, r, h, &ref);
    }
    // A full request queue: tried again next frame.
    if (dtStatusFailed(status)) return;
    ref_ = ref;
    carved_ = true;
    meshStamp_ = surface->meshStamp();
    carvedPosition_ = position;
    carvedYaw_ = yaw;
}

void NavMeshObstacle::Uncarve() {
    if (!carved_) return;
    carved_ = false;
    NavMeshSurface* surface = NavMeshSurface::active();
    // With another mesh active the ref is stale and could name someone else's obstacle, so only
    // the flag is cleared.
    if (surface == nullptr || surface->meshStamp() != meshStamp_ || surface->state()->tileCache == nullptr)
        return;
    surface->state()->tileCache->removeObstacle(ref_);
}

void NavMeshObstacle::OnDisable() {
    Uncarve();
}

void NavMeshObstacle::OnDestroy() {
    Uncarve();
}

}  // namespace engine
