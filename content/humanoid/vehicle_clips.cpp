#include "content/humanoid/vehicle_clips.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/humanoid/clip_angles.h"
#include "engine/anim/animator.h"
#include "engine/anim/procedural_clip.h"
#include "framework/controls/vehicle_type.h"

namespace vc::humanoid {

using namespace clip_angles;

namespace {

enum class Seat { Car, Astride };

float Smooth(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// The part of [from, to] that phase has passed, eased.
float Span(float phase, float from, float to) {
    return Smooth((phase - from) / (to - from));
}

// Seated at the wheel (knees forward, hands on the wheel) or astride a bike (knees apart, leaning to
// the handlebar); slumped over when the driver is dead.
void SeatPose(HumanPose& pose, Seat seat, float slump) {
    const bool astride = seat == Seat::Astride;
    pose.hipsOffset = {0.0f, astride ? -0.25f : -0.45f, 0.0f};
    const float spread = astride ? 18.0f : 4.0f;
    pose[HumanBone::LeftUpperLeg] = Roll(-spread) * Pitch(astride ? -65.0f : -88.0f);
    pose[HumanBone::RightUpperLeg] = Roll(spread) * Pitch(astride ? -65.0f : -88.0f);
    pose[HumanBone::LeftLowerLeg] = Pitch(astride ? 75.0f : 88.0f);
    pose[HumanBone::RightLowerLeg] = Pitch(astride ? 75.0f : 88.0f);
    pose[HumanBone::Spine] = Pitch((astride ? 22.0f : -6.0f) + 35.0f * slump);
    pose[HumanBone::Head] = Pitch((astride ? -18.0f : 4.0f) + 30.0f * slump);
    const float reach = (astride ? -70.0f : -55.0f) * (1.0f - 0.7f * slump);
    pose[HumanBone::LeftUpperArm] = Roll(-8.0f) * Pitch(reach);
    pose[HumanBone::RightUpperArm] = Roll(8.0f) * Pitch(reach);
    pose[HumanBone::LeftLowerArm] = Pitch(astride ? -15.0f : -35.0f);
    pose[HumanBone::RightLowerArm] = Pitch(astride ? -15.0f : -35.0f);
}

// Standing (the rest pose) blended toward the seat by 'sit' (0 stands, 1 sits); the hips turned by
// 'yaw' and shifted sideways by 'shift' metres.
void Between(HumanPose& pose, Seat seat, float sit, float yaw, float shift) {
    HumanPose seated;
    SeatPose(seated, seat, 0.0f);
    pose.Reset();
    pose.BlendToward(seated, sit);
    pose[HumanBone::Hips] = Yaw(yaw) * pose[HumanBone::Hips];
    pose.hipsOffset.x += shift;
}

// Steps to the door, turns its back to the seat and sits down; 'side' +1 when the seat is on the
// character's right (he stands on the vehicle's left). A bike is mounted with a leg swung over.
class GetInClip : public ProceduralClip {
public:
    // 'tweak': the car's seat adjustment follows (the facade runs it for cars only; anything else
    // would wait on it for good).
    GetInClip(float length_, Seat seat, float side, bool tweak)
        : ProceduralClip(length_, false), seat_(seat), side_(side) {
        if (tweak) AddEvent(0.95f, "StartTweak");
    }
    void Sample(const Animator&, float phase, HumanPose& pose, ClipMotion& motion) const override {
        const float step = Span(phase, 0.0f, 0.3f);
        const float turn = Span(phase, 0.15f, 0.45f) * (1.0f - Span(phase, 0.6f, 0.95f));
        const float sit = Span(phase, 0.35f, 0.9f);
        Between(pose, seat_, sit, -80.0f * side_ * turn, side_ * (0.15f * step + 0.25f * sit));
        if (seat_ == Seat::Astride) {
            // The far leg swings up and over the saddle.
            const float over = std::sin(Mathf::PI * Span(phase, 0.3f, 0.75f));
            HumanBone leg = side_ > 0.0f ? HumanBone::RightUpperLeg : HumanBone::LeftUpperLeg;
            pose[leg] = Roll(55.0f * side_ * over) * pose[leg];
        } else {
            // Head down under the door frame.
            pose[HumanBone::Head] =
                Pitch(25.0f * std::sin(Mathf::PI * Span(phase, 0.35f, 0.9f))) * pose[HumanBone::Head];
        }
        motion = ClipMotion{};
    }

private:
    Seat seat_;
    float side_;
};

// Holds the seat; the arms steer a little. "DeadInCar" slumps the rider.
class SeatClip : public ProceduralClip {
public:
    explicit SeatClip(Seat seat)
        : ProceduralClip(kSeatLength, true), seat_(seat), dead_(Animator::StringToHash("DeadInCar")) {}
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override {
        SeatPose(pose, seat_, animator.GetBool(dead_) ? 1.0f : 0.0f);
        const float steer = 4.0f * std::sin(phase * kTau);
        pose[HumanBone::Spine] = Roll(steer * 0.5f) * pose[HumanBone::Spine];
        pose[HumanBone::LeftUpperArm] = Pitch(steer) * pose[HumanBone::LeftUpperArm];
        pose[HumanBone::RightUpperArm] = Pitch(-steer) * pose[HumanBone::RightUpperArm];
        motion = ClipMotion{};
    }

private:
    Seat seat_;
    int dead_;
};

// Stands up out of the seat and steps out through the door on 'side' (+1: the seat on his right,
// so he steps to his left); 'stay' keeps him crouched at the door (a helicopter's, before the step
// down).
class GetOutClip : public ProceduralClip {
public:
    GetOutClip(float length_, Seat seat, float side, bool stay)
        : ProceduralClip(length_, false), seat_(seat), side_(side), stay_(stay) {}
    void Sample(const Animator&, float phase, HumanPose& pose, ClipMotion& motion) const override {
        const float turn = Span(phase, 0.0f, 0.35f) * (stay_ ? 1.0f : 1.0f - Span(phase, 0.65f, 1.0f));
        const float rise = Span(phase, 0.2f, 0.8f) * (stay_ ? 0.6f : 1.0f);
        const float out = Span(phase, 0.3f, 1.0f);
        Between(pose, seat_, 1.0f - rise, -80.0f * side_ * turn, side_ * 0.4f * (1.0f - out));
        if (seat_ == Seat::Astride) {
            const float over = std::sin(Mathf::PI * Span(phase, 0.1f, 0.6f));
            HumanBone leg = side_ > 0.0f ? HumanBone::RightUpperLeg : HumanBone::LeftUpperLeg;
            pose[leg] = Roll(55.0f * side_ * over) * pose[leg];
        }
        motion = ClipMotion{};
    }

private:
    Seat seat_;
    float side_;
    bool stay_;
};

// From the crouch at a helicopter's door down to the ground.
class StepDownClip : public ProceduralClip {
public:
    StepDownClip() : ProceduralClip(kStepDownCopterLength, false) {}
    void Sample(const Animator&, float phase, HumanPose& pose, ClipMotion& motion) const override {
        Between(pose, Seat::Car, 0.4f * (1.0f - Span(phase, 0.0f, 0.8f)), 0.0f, 0.0f);
        const float stride = std::sin(Mathf::PI * Span(phase, 0.1f, 0.7f));
        pose[HumanBone::LeftUpperLeg] = Pitch(-35.0f * stride) * pose[HumanBone::LeftUpperLeg];
        pose[HumanBone::LeftLowerLeg] = Pitch(40.0f * stride) * pose[HumanBone::LeftLowerLeg];
        motion = ClipMotion{};
    }
};

// A dive out of a moving vehicle: tucked, arms over the head, unrolling at the end.
class JumpOutClip : public ProceduralClip {
public:
    JumpOutClip() : ProceduralClip(kJumpOutLength, false) {}
    void Sample(const Animator&, float phase, HumanPose& pose, ClipMotion& motion) const override {
        const float tuck = std::sin(Mathf::PI * Span(phase, 0.0f, 0.9f));
        pose.hipsOffset = {0.0f, -0.35f * tuck, 0.0f};
        pose[HumanBone::Hips] = Pitch(40.0f * tuck);
        pose[HumanBone::Spine] = Pitch(30.0f * tuck);
        pose[HumanBone::Head] = Pitch(30.0f * tuck);
        pose[HumanBone::LeftUpperLeg] = Pitch(-100.0f * tuck);
        pose[HumanBone::RightUpperLeg] = Pitch(-90.0f * tuck);
        pose[HumanBone::LeftLowerLeg] = Pitch(120.0f * tuck);
        pose[HumanBone::RightLowerLeg] = Pitch(110.0f * tuck);
        pose[HumanBone::LeftUpperArm] = Roll(-30.0f * tuck) * Pitch(-150.0f * tuck);
        pose[HumanBone::RightUpperArm] = Roll(30.0f * tuck) * Pitch(-150.0f * tuck);
        pose[HumanBone::LeftLowerArm] = Pitch(-60.0f * tuck);
        pose[HumanBone::RightLowerArm] = Pitch(-60.0f * tuck);
        motion = ClipMotion{};
    }
};

struct Kind {
    VehicleType type;
    const char* name;
    Seat seat;
    float getIn;
    float getOut;
};

// The car first and the helicopter last: the other kinds borrow their clips.
constexpr std::array<Kind, 4> kKinds = {{
    {VehicleType::Car, "Car", Seat::Car, kGetInCarLength, kGetOutCarLength},
    {VehicleType::Motorbike, "Motorbike", Seat::Astride, kGetInBikeLength, kGetOutBikeLength},
    {VehicleType::Bicycle, "Bicycle", Seat::Astride, kGetInBikeLength, kGetOutBikeLength},
    {VehicleType::Copter, "Copter", Seat::Car, kGetInCopterLength, kGetOutCopterLength},
}};

}  // namespace

void AddVehicleStates(AnimatorController& c) {
    using M = AnimatorConditionMode;
    const int grounded = c.FindState("Grounded");
    const int airborne = c.FindState("Airborne");
    const int sitInCar = c.AddState(kSitInCarState);
    const int sitOnBike = c.AddState(kSitOnBikeState);
    c.SetClip(sitInCar, std::make_shared<SeatClip>(Seat::Car));
    c.SetClip(sitOnBike, std::make_shared<SeatClip>(Seat::Astride));
    const int jumpOut = c.AddState(kJumpOutState);
    c.SetClip(jumpOut, std::make_shared<JumpOutClip>());
    const int stepDown = c.AddState(kStepDownCopterState);
    c.SetClip(stepDown, std::make_shared<StepDownClip>());

    // The vehicle requests come before the states' own transitions (a jump out of a grounded rider
    // would be taken for a fall), after those from any state already there (a death still wins).
    std::size_t next = 0;
    while (next < c.transitions().size() && c.transitions()[next].from < 0) ++next;
    const auto request = [&c, &next](int to, std::vector<AnimatorCondition> conditions) {
        c.InsertTransition(next++, -1, to, std::move(conditions)).duration = 0.2f;
    };
    // A jump out wins over the plain exits that the same trigger would start.
    request(jumpOut, {{M::If, "GetOut", 0.0f}, {M::If, "JumpOut", 0.0f}});
    c.AddTransition(jumpOut, grounded, {{M::If, "OnGround", 0.0f}}).hasExitTime = true;
    c.AddTransition(jumpOut, airborne, {{M::IfNot, "OnGround", 0.0f}}).hasExitTime = true;

    const auto side = [](bool left) {
        return AnimatorCondition{left ? M::If : M::IfNot, "CharacterLeftFromVehicle", 0.0f};
    };
    const auto kindIs = [](VehicleType type) {
        return AnimatorCondition{M::Equals, "VehicleType", static_cast<float>(type)};
    };
    // The states of each kind and side; any other kind falls back on the car's, added last so that
    // the kinds' own come first.
    std::array<std::array<int, 2>, kKinds.size()> getIn{}, getOut{};
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        const Kind& kind = kKinds[k];
        const int seat = kind.seat == Seat::Astride ? sitOnBike : sitInCar;
        const bool copter = kind.type == VehicleType::Copter;
        for (const bool left : {true, false}) {
            const std::string suffix = std::string(kind.name) + (left ? "Left" : "Right");
            const float s = left ? 1.0f : -1.0f;
            const int in = c.AddState("GetIn" + suffix);
            c.SetClip(in,
                      std::make_shared<GetInClip>(kind.getIn, kind.seat, s, kind.type == VehicleType::Car));
            AnimatorStateTransition& settle = c.AddTransition(in, seat);
            settle.hasExitTime = true;
            settle.duration = 0.2f;
            const int out = c.AddState("GetOut" + suffix);
            c.SetClip(out, std::make_shared<GetOutClip>(kind.getOut, kind.seat, s, copter));
            if (copter) {
                c.AddTransition(out, stepDown, {{M::If, "GetOutHeli", 0.0f}}).duration = 0.2f;
            } else {
                AnimatorStateTransition& stand = c.AddTransition(out, grounded);
                stand.hasExitTime = true;
                stand.duration = 0.2f;
            }
            getIn[k][left ? 0 : 1] = in;
            getOut[k][left ? 0 : 1] = out;
            request(in, {{M::If, "GetIn", 0.0f}, kindIs(kind.type), side(left)});
            request(out,
                    {{M::If, "GetOut", 0.0f}, {M::IfNot, "JumpOut", 0.0f}, kindIs(kind.type), side(left)});
        }
    }
    AnimatorStateTransition& down = c.AddTransition(stepDown, grounded);
    down.hasExitTime = true;
    down.duration = 0.2f;
    // Any other kind sits down as into a helicopter (no car seat adjustment) and leaves as a car.
    for (const bool left : {true, false}) {
        request(getIn[3][left ? 0 : 1], {{M::If, "GetIn", 0.0f}, side(left)});
        request(getOut[0][left ? 0 : 1], {{M::If, "GetOut", 0.0f}, {M::IfNot, "JumpOut", 0.0f}, side(left)});
    }

    // Starting in a seat: the kind's seat at once.
    for (const Kind& kind : kKinds)
        request(kind.seat == Seat::Astride ? sitOnBike : sitInCar,
                {{M::If, "StartInCar", 0.0f}, kindIs(kind.type)});
    request(sitInCar, {{M::If, "StartInCar", 0.0f}});
}

}  // namespace vc::humanoid
