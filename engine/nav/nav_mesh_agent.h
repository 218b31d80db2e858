#pragma once
// NavMeshAgent: a path corridor over the active surface that follows its object each frame (the
// character moves itself; the agent never moves its transform, except by Warp). It steers by the
// next corner and tells the distance left along the corridor; a disabled agent costs nothing.
#include <cstdint>
#include <memory>

#include "engine/core/game_behaviour.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

namespace detail {
struct NavAgentState;
}

class NavMeshAgent : public GameBehaviour {
public:
    NavMeshAgent();
    // The copy keeps the settings, not the path.
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    float speed = 3.5f;
    float stoppingDistance = 0.0f;
    bool isStopped = false;
    float radius = 0.4f, height = 2.0f;

    bool SetDestination(Vector3 target);  // false when no path can be made
    void ResetPath();
    bool hasPath() const;
    Vector3 destination() const;
    Vector3 steeringTarget() const;   // the next corner (the position itself without a path)
    float remainingDistance() const;  // along the corridor; infinity without a path
    bool isOnNavMesh() const;
    // Moves the object there when the point is on the mesh, and starts the corridor over.
    bool Warp(Vector3 position);
    NavMeshPathStatus pathStatus() const;

    void Update() override;
    void OnDisable() override;

private:
    bool Plan(Vector3 target);
    void Follow();

    std::unique_ptr<detail::NavAgentState> state_;
};

}  // namespace engine
