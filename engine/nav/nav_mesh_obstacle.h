#pragma once
// NavMeshObstacle: a box around 'center' in the object's local space (turned by the object's yaw), or
// a cylinder of 'radius' and 'height' standing on 'center', that walkers steer around. With 'carving'
// it cuts its outline, widened by the agent radius, out of the active surface's mesh (with
// 'carveOnlyStationary' only once it has stood still); it re-carves after a move of 0.1 m or a turn of
// 5 degrees, and the surface rebuilds at most 4 tiles a frame. Disabling or destroying it uncarves.
#include <cstdint>

#include "engine/core/game_behaviour.h"
#include "engine/math/vector3.h"

namespace engine {

enum class NavMeshObstacleShape : int { Box = 0, Capsule = 1 };

class NavMeshObstacle final : public GameBehaviour {
public:
    NavMeshObstacle() = default;
    // The copy keeps the settings, not the carve.
    NavMeshObstacle(const NavMeshObstacle& other);

    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector3 size{1.0f, 1.0f, 1.0f};
    Vector3 center;
    float radius = 0.5f, height = 2.0f;  // the cylinder
    bool carving = false;
    bool carveOnlyStationary = true;

    static constexpr float kMoveThreshold = 0.1f;
    static constexpr float kTurnThreshold = 5.0f;   // degrees
    static constexpr float kStationaryTime = 0.5f;  // still this long before a stationary carve

    // Its outline is in the active surface's mesh now.
    bool isCarved() const { return carved_; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Carve();
    void Uncarve();

    std::uint64_t meshStamp_ = 0;
    unsigned int ref_ = 0;
    bool carved_ = false;
    Vector3 carvedPosition_;
    float carvedYaw_ = 0.0f;
    Vector3 lastPosition_;
    float lastYaw_ = 0.0f;
    float stillTime_ = 0.0f;
};

}  // namespace engine
