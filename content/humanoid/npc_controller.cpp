/*
 * Builds the two NPC state machines, each once on first use, and hands out the same immutable
 * instance from then on. Both start from the same parameters and get the same walk state through
 * AddWalk; they differ in the resting state that the walk leaves from and returns to. The bools
 * drive the transitions, while "Speed" and "InPlace" are read as the walk plays.
 */
#include "content/humanoid/npc_controller.h"

#include "content/humanoid/npc_clips.h"

namespace vc::humanoid {

namespace {

using M = AnimatorConditionMode;
constexpr float kBlend = 0.25f;

void AddParameters(AnimatorController& c) {
    c.AddParameter(kNpcWalkParameter, AnimatorControllerParameterType::Bool);
    c.AddParameter(kNpcBicycleParameter, AnimatorControllerParameterType::Bool);
    c.AddParameter(kNpcSpeedParameter, AnimatorControllerParameterType::Float);
    // The walk state takes its playback rate from this parameter, so an NPC whose controller sets
    // no speed still walks at the normal pace.
    c.SetDefaultFloat(kNpcSpeedParameter, 1.0f);
    c.AddParameter(kNpcInPlaceParameter, AnimatorControllerParameterType::Bool);
}

// "Walk" from 'rest' and back; returns the walk state.
int AddWalk(AnimatorController& c, int rest) {
    const int walk = c.AddState(kNpcWalkState);
    c.SetClip(walk, std::make_shared<NpcWalkClip>());
    c.SetSpeedParameter(walk, kNpcSpeedParameter);
    c.AddTransition(rest, walk, {{M::If, std::string(kNpcWalkParameter), 0.0f}}).duration = kBlend;
    c.AddTransition(walk, rest, {{M::IfNot, std::string(kNpcWalkParameter), 0.0f}}).duration = kBlend;
    return walk;
}

std::shared_ptr<const AnimatorController> BuildWalk() {
    auto c = std::make_shared<AnimatorController>("NpcWalk");
    AddParameters(*c);
    const int idle = c->AddState(kNpcIdleState);
    c->SetClip(idle, std::make_shared<NpcIdleClip>());
    c->SetDefaultState(idle);
    AddWalk(*c, idle);
    return c;
}

std::shared_ptr<const AnimatorController> BuildRide() {
    auto c = std::make_shared<AnimatorController>("NpcRide");
    AddParameters(*c);
    const int ride = c->AddState(kNpcRideState);
    c->SetClip(ride, std::make_shared<NpcRideClip>());
    const int bicycle = c->AddState(kNpcBicycleState);
    c->SetClip(bicycle, std::make_shared<NpcBicycleClip>());
    c->SetDefaultState(ride);
    c->AddTransition(ride, bicycle, {{M::If, std::string(kNpcBicycleParameter), 0.0f}}).duration = 0.1f;
    c->AddTransition(bicycle, ride, {{M::IfNot, std::string(kNpcBicycleParameter), 0.0f}}).duration = 0.1f;
    // Added after the bicycle's transition, so with both bools set "Ride" goes to "BiCycle" first.
    // Walk and bicycle have no direct link: a change between them passes through "Ride".
    AddWalk(*c, ride);
    return c;
}

}  // namespace

// The static is built on the first call and shared by all callers, so it must hold nothing that
// belongs to one NPC; such values live in each Animator's parameters.
std::shared_ptr<const AnimatorController> NpcWalkController() {
    static const std::shared_ptr<const AnimatorController> shared = BuildWalk();
    return shared;
}

std::shared_ptr<const AnimatorController> NpcRideController() {
    static const std::shared_ptr<const AnimatorController> shared = BuildRide();
    return shared;
}

}  // namespace vc::humanoid
