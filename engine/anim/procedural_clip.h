#pragma once
// ProceduralClip: an animation written as code. A clip has a length, loops or holds its last pose,
// and carries events at normalised times that call an operation by name on the animator's object
// (SendMessage: the operations its components registered). Sample turns the animator's parameters and
// the phase into a pose and the root's motion: its velocity in the character's axes and its turn rate.
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/human_pose.h"
#include "engine/math/vector3.h"

namespace engine {

class Animator;

struct ClipEvent {
    float time = 0.0f;  // normalised, 0..1 of one play
    std::string functionName;
};

struct ClipMotion {
    Vector3 velocity = Vector3::zero();  // m/s in the character's axes, at playback speed 1
    float turnRate = 0.0f;               // degrees per second about the character's up
};

class ProceduralClip {
public:
    explicit ProceduralClip(float length_ = 1.0f, bool loop_ = true) : length(length_), loop(loop_) {}
    virtual ~ProceduralClip() = default;

    float length;
    bool loop;
    // Kept in time order.
    const std::vector<ClipEvent>& events() const { return events_; }
    void AddEvent(float normalizedTime, std::string functionName);

    // 'phase' is the fraction of the current play (0..1; a clip that does not loop holds at 1). The
    // pose arrives reset to rest; Sample sets what it moves. Must not allocate.
    virtual void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const = 0;

private:
    std::vector<ClipEvent> events_;
};

}  // namespace engine
