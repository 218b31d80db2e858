// The Animator's model side: binding the avatar's bones, posing them from the clips, root motion and
// the look-at.
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {

// The root itself is not tested, and of several transforms with the same name the first in
// depth-first order wins.
Transform* FindBelow(Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject()->name() == name) return child;
        if (Transform* t = FindBelow(*child, name)) return t;
    }
    return nullptr;
}

// Fraction of the current play. A loop keeps the part after the whole plays: time 2.5 at length 2
// is 1.25, so 0.25. A state without a clip, or with one that does not loop, stops at 1 instead.
float PhaseOf(const AnimatorState& s, float time) {
    if (s.length <= 0.0f) return 0.0f;
    const float n = time / s.length;
    if (!s.clip || !s.clip->loop) return Mathf::Clamp01(n);
    return n - std::floor(n);
}

// The rest of a frame's passes: which components on the object take the animator's callbacks.
constexpr int kMaxTakers = 16;
// The arrays are left unset beyond their counts, so read only the first moveCount and ikCount
// entries.
struct Takers {
    GameBehaviour* move[kMaxTakers];
    GameBehaviour* ik[kMaxTakers];
    int moveCount = 0;
    int ikCount = 0;
};

// Components past the sixteenth taker of a kind are dropped. The animator leaves itself out, and
// disabled components are skipped.
Takers CollectTakers(const GameObject& object, const GameBehaviour* self) {
    Takers t;
    for (Component* c : object.components()) {
        auto* b = dynamic_cast<GameBehaviour*>(c);
        if (b == nullptr || b == self || !b->enabled()) continue;
        const auto mask = b->callbackMask();
        if ((mask & detail::kOnAnimatorMove) && t.moveCount < kMaxTakers) t.move[t.moveCount++] = b;
        if ((mask & detail::kOnAnimatorIK) && t.ikCount < kMaxTakers) t.ik[t.ikCount++] = b;
    }
    return t;
}

// Indexed by the value of HumanBone, so the order must match the enum; a bone added there needs
// its name at the same place here.
constexpr std::array<std::string_view, kHumanBoneCount> kHumanBoneNames = {
    "Hips",          "Spine",        "Chest",        "UpperChest",   "Neck",          "Head",
    "LeftShoulder",  "LeftUpperArm", "LeftLowerArm", "LeftHand",     "RightShoulder", "RightUpperArm",
    "RightLowerArm", "RightHand",    "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",      "RightUpperLeg",
    "RightLowerLeg", "RightFoot",    "LeftToes",     "RightToes",
};

}  // namespace

std::string_view HumanBoneName(HumanBone bone) {
    const int b = static_cast<int>(bone);
    return b >= 0 && b < kHumanBoneCount ? kHumanBoneNames[static_cast<std::size_t>(b)] : "?";
}

HumanBone HumanBoneFromName(std::string_view name) {
    for (int b = 0; b < kHumanBoneCount; ++b) {
        if (kHumanBoneNames[static_cast<std::size_t>(b)] == name) return static_cast<HumanBone>(b);
    }
    return HumanBone::Count;
}

HumanBone FallbackBone(HumanBone bone) {
    switch (bone) {
        case HumanBone::LeftToes:
            return HumanBone::LeftFoot;
        case HumanBone::RightToes:
            return HumanBone::RightFoot;
        default:
            return bone;
    }
}

HumanBone Avatar::FindBone(std::string_view modelBoneName) const {
    // Unmapped bones have empty names, so an empty query would otherwise match the first of them.
    if (modelBoneName.empty()) return HumanBone::Count;
    for (int b = 0; b < kHumanBoneCount; ++b) {
        if (names_[static_cast<std::size_t>(b)] == modelBoneName) return static_cast<HumanBone>(b);
    }
    return HumanBone::Count;
}

// Falls back both when the bone has no name and when no transform carries it. The recursion ends
// after one step, since a foot is its own fallback.
Transform* Avatar::FindBoneBelow(Transform& root, HumanBone bone) const {
    if (bone == HumanBone::Count) return nullptr;
    const std::string& name = boneName(bone);
    if (Transform* t = name.empty() ? nullptr : FindBelow(root, name)) return t;
    const HumanBone fallback = FallbackBone(bone);
    return fallback != bone ? FindBoneBelow(root, fallback) : nullptr;
}

void HumanPose::BlendToward(const HumanPose& other, float t) {
    for (std::size_t i = 0; i < rotations.size(); ++i)
        rotations[i] = Quaternion::Slerp(rotations[i], other.rotations[i], t);
    hipsOffset = Vector3::Lerp(hipsOffset, other.hipsOffset, t);
}

// An event goes behind those of equal time, so events at the same moment keep the order they were
// added in.
void ProceduralClip::AddEvent(float normalizedTime, std::string functionName) {
    auto at = events_.begin();
    while (at != events_.end() && at->time <= normalizedTime) ++at;
    events_.insert(at, ClipEvent{normalizedTime, std::move(functionName)});
}

// Only marks the binding as stale; the next call that needs the bones runs Bind.
void Animator::SetAvatar(std::shared_ptr<const Avatar> avatar) {
    avatar_ = std::move(avatar);
    bound_ = false;
}

void Animator::Rebind() {
    bound_ = false;
}

void Animator::Bind() {
    // Set even if no bone is found, so a failed search is not repeated each frame but waits for
    // Rebind or a new avatar.
    bound_ = true;
    for (int b = 0; b < kHumanBoneCount; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // Bound by the exact name: a stand-in foot for missing toes would be posed twice.
        Transform* t = nullptr;
        if (avatar_ && !avatar_->boneName(static_cast<HumanBone>(b)).empty())
            t = FindBelow(transform(), avatar_->boneName(static_cast<HumanBone>(b)));
        bones_[i] = t != nullptr ? t->gameObject() : nullptr;
        // Rest is whatever the bone holds now, so binding has to come before a pose is written
        // over it.
        restRotations_[i] = t != nullptr ? t->localRotation() : Quaternion::identity();
        if (b == static_cast<int>(HumanBone::Hips))
            hipsRest_ = t != nullptr ? t->localPosition() : Vector3::zero();
    }
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    if (!avatar_ || bone == HumanBone::Count) return nullptr;
    // Binding is put off until first needed, which can be in this const call; the cast lets it
    // fill the cached bones.
    if (!bound_) const_cast<Animator*>(this)->Bind();
    GameObject* g = bones_[static_cast<std::size_t>(bone)].get();
    if (g == nullptr && FallbackBone(bone) != bone)
        g = bones_[static_cast<std::size_t>(FallbackBone(bone))].get();
    return g != nullptr ? &g->transform() : nullptr;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    (void)eyesWeight;
    lookAt_.weight = Mathf::Clamp01(weight);
    lookAt_.body = Mathf::Clamp01(bodyWeight);
    lookAt_.head = Mathf::Clamp01(headWeight);
    lookAt_.clamp = Mathf::Clamp01(clampWeight);
}

// Needs a controller and a valid current state; neither is checked. It works out the root's move
// but leaves applying it to RunPasses.
void Animator::SamplePose(float deltaTime) {
    const auto& states = controller_->states();
    const AnimatorState& s = states[static_cast<std::size_t>(current_)];
    ClipMotion motion;
    pose_.Reset();
    // Without a clip the pose stays at rest and the motion at zero.
    if (s.clip) s.clip->Sample(*this, PhaseOf(s, stateTime_), pose_, motion);
    if (blendFrom_ >= 0) {
        const AnimatorState& f = states[static_cast<std::size_t>(blendFrom_)];
        ClipMotion from;
        scratch_.Reset();
        if (f.clip) f.clip->Sample(*this, PhaseOf(f, blendFromTime_), scratch_, from);
        // Weight of the new state: 0.1 s into a blend of 0.4 s gives 0.25. A duration of 0 gives
        // 1, which also avoids the division.
        const float w = blendDuration_ > 0.0f ? Mathf::Clamp01(blendElapsed_ / blendDuration_) : 1.0f;
        // The source pose is moved toward the new one, so the result lands in scratch_ and is
        // copied back.
        scratch_.BlendToward(pose_, w);
        pose_ = scratch_;
        motion.velocity = Vector3::Lerp(from.velocity, motion.velocity, w);
        motion.turnRate = Mathf::Lerp(from.turnRate, motion.turnRate, w);
    }
    if (avatar_) WritePose();

    // Clip motion is given for speed 1. At 2 m/s forward, a state speed of 1.5 and a step of 0.02
    // s, played is 0.03 s, the root moves 0.06 m and velocity_ becomes 3 m/s. During a blend the
    // current state's speed scales the mixed motion.
    const float played = deltaTime * StateSpeed(current_);
    const Transform& tr = transform();
    const Quaternion rotation = tr.rotation();
    deltaPosition_ = rotation * (motion.velocity * played);
    deltaRotation_ = Quaternion::AngleAxis(motion.turnRate * played, Vector3::up());
    rootPosition_ = tr.position() + deltaPosition_;
    rootRotation_ = rotation * deltaRotation_;
    velocity_ = deltaTime > 0.0f ? deltaPosition_ / deltaTime : Vector3::zero();
}

void Animator::WritePose() {
    if (!bound_) Bind();
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        GameObject* g = bones_[i].get();
        if (g == nullptr) continue;
        // Written from rest rather than from the present rotation, so bones the clip leaves alone
        // return to rest and last frame's look-at turn does not add up.
        g->transform().SetLocalRotation(restRotations_[i] * pose_.rotations[i]);
    }
    if (GameObject* hips = bones_[static_cast<std::size_t>(HumanBone::Hips)].get()) {
        hips->transform().SetLocalPosition(hipsRest_ + pose_.hipsOffset);
    }
}

// The root moves first, then the IK callbacks run, then the look-at, which therefore aims from
// where the head ends up this frame. A single OnAnimatorMove taker replaces the automatic root
// motion.
void Animator::RunPasses() {
    // One walk over the object's components per evaluation serves both passes.
    const Takers takers = CollectTakers(*gameObject(), this);
    for (int i = 0; i < takers.moveCount; ++i) takers.move[i]->OnAnimatorMove();
    if (takers.moveCount == 0 && applyRootMotion)
        transform().SetPositionAndRotation(rootPosition_, rootRotation_);
    // With IK takers the look-at lasts one evaluation: a callback must set the weight again each
    // time. Without them the last weight set stays in force.
    if (takers.ikCount > 0) lookAt_.weight = 0.0f;
    for (int i = 0; i < takers.ikCount; ++i) takers.ik[i]->OnAnimatorIK(0);
    ApplyLookAt();
}

void Animator::ApplyLookAt() {
    if (!avatar_ || lookAt_.weight <= 0.0f) return;
    if (!bound_) Bind();
    Transform* head = GetBoneTransform(HumanBone::Head);
    if (head == nullptr) return;
    // 0: free, 0.5: up to 90 degrees, 1: held still.
    const float maxAngle = 180.0f * (1.0f - lookAt_.clamp);
    const Quaternion root = transform().rotation();
    const Quaternion toRoot = Quaternion::Inverse(root);
    const Vector3 up = root * Vector3::up();
    // Turned as yaw about the body's up and pitch about the bone's level right axis: a point behind
    // turns the head sideways as far as allowed, never over an arbitrary axis.
    const auto toward = [&](const Transform& bone, float share) {
        // Both directions are brought into the root's axes, where yaw 0 is straight ahead. The aim
        // is taken from the head even when a spine bone is turned.
        const Vector3 to = toRoot * (lookAtPosition_ - head->position());
        const Vector3 facing = bone.rotation() * Vector3::forward();
        const Vector3 f = toRoot * facing;
        // A target at the head itself gives no direction, so nothing turns.
        if (to.SqrMagnitude() < 1e-8f) return Quaternion::identity();
        // DeltaAngle takes the short way round: from 170 to -170 degrees is a turn of 20, not
        // -340.
        const float yaw =
            Mathf::DeltaAngle(std::atan2(f.x, f.z) * Mathf::Rad2Deg, std::atan2(to.x, to.z) * Mathf::Rad2Deg);
        // Negated because a positive turn about the right axis tips forward downward; a target
        // above needs a negative pitch.
        const float pitchTo = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * Mathf::Rad2Deg;
        const float pitchNow = -std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * Mathf::Rad2Deg;
        // Clamped first, then shared: a yaw of 120 with a limit of 90 and a share of 0.5 turns 45
        // degrees.
        const float dy = Mathf::Clamp(yaw, -maxAngle, maxAngle) * share;
        const float dp = Mathf::Clamp(pitchTo - pitchNow, -maxAngle, maxAngle) * share;
        const Vector3 right = Vector3::Cross(up, facing).Normalized();
        // The right factor acts first, so the bone is pitched about its level axis and then yawed.
        return Quaternion::AngleAxis(dy, up) * Quaternion::AngleAxis(dp, right);
    };
    // The body's share of the turn is split evenly over the spine bones, measured from the top one.
    Transform* spine[3] = {GetBoneTransform(HumanBone::Spine), GetBoneTransform(HumanBone::Chest),
                           GetBoneTransform(HumanBone::UpperChest)};
    int count = 0;
    Transform* top = nullptr;
    for (Transform* t : spine) {
        if (t == nullptr) continue;
        ++count;
        top = t;
    }
    const float body = lookAt_.weight * lookAt_.body;
    if (top != nullptr && body > 0.0f) {
        // Computed once, before any bone turns. Each bone down the chain also inherits its
        // parents' turn, so with weight 0.8, body 0.5 and three bones each adds about 0.133 and
        // the top one reaches 0.4.
        const Quaternion part = toward(*top, body / static_cast<float>(count));
        for (Transform* t : spine) {
            if (t != nullptr) t->SetRotation(part * t->rotation());
        }
    }
    const float headShare = lookAt_.weight * lookAt_.head;
    // Measured after the spine has turned, so the head covers its share of the angle that is left.
    if (headShare > 0.0f) head->SetRotation(toward(*head, headShare) * head->rotation());
}

}  // namespace engine
