#pragma once
// The quest trigger templates the quest engine and its tasks take from the pool, each a trigger on
// "Ignore Raycast" (shots, the camera and the ground probes pass through) with a look readable at a
// glance: a quest's start is a tall warm glowing column over a ground ring, a point to reach on foot
// a smaller cyan column, and a point to reach by vehicle a green ring on the ground whose size
// follows the point's radius (TriggerRing).
#include "engine/prelude.h"

namespace engine {
class SphereCollider;
}

namespace vc {

class QwestStart;
class QwestPoint;
class QwestVehiclePoint;

struct QuestTriggerTemplates {
    QwestStart* start = nullptr;
    QwestPoint* point = nullptr;
    QwestVehiclePoint* vehiclePoint = nullptr;
};

// Sizes of the shapes, in metres at scale 1 (a start trigger is scaled by its quest's extra radius + 1).
namespace QuestTriggerSizes {
inline constexpr float kStartColumnHeight = 30.0f;
inline constexpr float kStartColumnRadius = 1.5f;
inline constexpr float kStartTriggerRadius = 1.75f;
inline constexpr float kPointColumnHeight = 6.0f;
inline constexpr float kPointColumnRadius = 0.8f;
inline constexpr float kPointTriggerRadius = 1.5f;
inline constexpr float kTriggerHeight = 4.0f;
inline constexpr float kVehiclePointRadius = 2.0f;
}  // namespace QuestTriggerSizes

// The three templates (outside every scene; they never run).
QuestTriggerTemplates BuildQuestTriggerTemplates();

// Keeps its ring's flat size on the radius of the sphere trigger of its object: the ring is a disc of
// radius 1, scaled to the radius whenever it changes (a float compared after each frame).
class TriggerRing : public GameBehaviour {
public:
    TriggerRing() = default;
    TriggerRing(const TriggerRing& other) : GameBehaviour(other), trigger(other.trigger), ring(other.ring) {}
    TriggerRing& operator=(const TriggerRing&) = delete;

    Ref<engine::SphereCollider> trigger;
    Ref<Transform> ring;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow();

    float shownRadius_ = -1.0f;
};

}  // namespace vc
