#pragma once
// Animator: plays an AnimatorController on its object. It keeps the parameter values, the current
// state and the time in it; each Update it advances that time, fires the clip's events passed on the
// way, runs the state's hooks and takes the first transition whose conditions hold (one per frame;
// triggers are used up by the transition that reads them). Parameters are set and read by name or by
// hash (StringToHash); floats may be damped toward a value. The animator is initialised while it is
// enabled on an active object; when it is disabled it goes back to the default state and the
// parameters to their defaults, unless keepAnimatorStateOnDisable is set.
//
// With an Avatar the animator poses the model's bones under its object from the state's procedural
// clip (blending from the last state during a transition), then works out the root motion of the
// evaluation, then runs the root-motion pass: components on its object that override OnAnimatorMove
// are called (and the animator leaves the object where it is), otherwise, with applyRootMotion, it
// moves the object itself. Last comes the look-at pass: OnAnimatorIK(0) of the components on its
// object, which set the look-at weights and position, then the spine and head turn toward that point.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/avatar.h"
#include "engine/anim/human_pose.h"
#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float length = 0.0f;
    // Whole plays so far plus the fraction of the current one.
    float normalizedTime = 0.0f;
    float speed = 1.0f;
    bool IsName(std::string_view name) const;
};

// The clip a layer plays: the current state's (there is no clip blending per state).
struct AnimatorClipInfo {
    const ProceduralClip* clip = nullptr;
    // Seconds of one play of the clip.
    float length = 0.0f;
    float weight = 1.0f;
};

class Animator : public GameBehaviour {
public:
    Animator() = default;
    // The copy plays the same controller from its default state with the source's parameter values.
    Animator(const Animator& other);

    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Starts the controller over (null stops the animator).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool isInitialized() const { return isActiveAndEnabled(); }
    bool hasController() const { return controller_ != nullptr; }

    float speed = 1.0f;
    bool keepAnimatorStateOnDisable = false;

    // Unknown names log a warning and change nothing; reads of unknown names give the zero value.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // One critically damped step of 'deltaTime' toward 'value' over about 'dampTime' seconds; the
    // parameter keeps its own damping speed (a plain SetFloat stops it).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    // 1 while the current state plays a clip, else 0 (no controller, or a state without a clip).
    int GetCurrentAnimatorClipInfoCount(int layerIndex = 0) const;
    // The current state's clip; an empty info (no clip, length 0) when it plays none.
    AnimatorClipInfo GetCurrentAnimatorClipInfo(int layerIndex = 0) const;
    // True while the pose still blends from the state left by the last transition.
    bool IsInTransition(int layerIndex = 0) const;
    // Jumps to the state at once (its enter hooks run at the next Update). False for an unknown name.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);
    bool HasState(std::string_view stateName) const;

    // The first hook of that type on the current state's copy, or null.
    template <class T>
    T* GetBehaviour() const {
        if (current_ < 0) return nullptr;
        for (const auto& b : hooks_[static_cast<std::size_t>(current_)]) {
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        }
        return nullptr;
    }

    // The model: the avatar's bones are looked up under this object at the next evaluation.
    void SetAvatar(std::shared_ptr<const Avatar> avatar);
    const std::shared_ptr<const Avatar>& avatar() const { return avatar_; }
    // Looks the bones up again (after the model under the object was swapped) and takes their
    // current local poses as the rest pose.
    void Rebind();
    // The bound transform of a body bone, or null (no avatar, or the model lacks that bone).
    Transform* GetBoneTransform(HumanBone bone) const;
    bool isHuman() const { return avatar_ != nullptr; }

    // Root motion of the last evaluation, in world space: the clip's motion scaled by the playback
    // speed. rootPosition and rootRotation are where the object would be after it.
    bool applyRootMotion = false;
    Vector3 deltaPosition() const { return deltaPosition_; }
    Quaternion deltaRotation() const { return deltaRotation_; }
    Vector3 rootPosition() const { return rootPosition_; }
    Quaternion rootRotation() const { return rootRotation_; }
    // deltaPosition over the evaluation's time (zero for a zero time).
    Vector3 velocity() const { return velocity_; }

    // Look-at of the spine and head, for the next look-at pass. Weights are clamped to 0..1: 'weight'
    // scales the others, 'bodyWeight' is the spine's share, 'headWeight' the head's; this rig has no
    // eyes. 'clampWeight' limits the turn: 0 none, 0.5 at most 90 degrees, 1 no turn at all. When a
    // component takes OnAnimatorIK the weight starts each pass at 0, so the hook sets it every pass.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    void SetLookAtPosition(Vector3 worldPosition) { lookAtPosition_ = worldPosition; }
    float lookAtWeight() const { return lookAt_.weight; }
    Vector3 lookAtPosition() const { return lookAtPosition_; }

    // Advances the animator by 'deltaTime' seconds (what Update does with the frame time).
    void Evaluate(float deltaTime);

    void Update() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float dampVelocity = 0.0f;
    };
    struct LookAtWeights {
        float weight = 0.0f;
        float body = 0.0f;
        float head = 1.0f;
        float clamp = 0.5f;
    };
    void Rebuild();
    void CacheConditions();
    void ResetToDefaults();
    int Index(std::string_view name) const;
    int Index(int id) const;
    void Warn(std::string_view what, std::string_view name) const;
    void SetAt(int index, AnimatorControllerParameterType type, Value v, std::string_view name, int id);
    bool ConditionsHold(std::size_t transition) const;
    void Enter(int state, float normalizedTime, float blendDuration);
    AnimatorStateInfo InfoOf(int state) const;
    void Damp(int index, float value, float dampTime, float deltaTime, std::string_view name, int id);
    float StateSpeed(int state) const;
    void FireEvents(const AnimatorState& s, float fromTime, float toTime, bool fromStart);
    void Bind();
    void SamplePose(float deltaTime);
    void WritePose();
    void RunPasses();
    void ApplyLookAt();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> hooks_;
    // The parameter index of every transition's conditions, in order (-1: none of that name), and
    // where each transition's run starts.
    std::vector<int> conditionParameters_;
    std::vector<int> conditionStart_;
    std::size_t cachedParameterCount_ = 0;
    int current_ = -1;  // -1: the default state is entered at the next Update
    int pending_ = -1;  // a state asked for by Play
    float pendingTime_ = 0.0f;
    float stateTime_ = 0.0f;       // seconds in the current state, scaled by speeds
    bool eventsFromStart_ = true;  // the first step in a state fires events at its very start

    // The state blended from during a transition (-1: none).
    int blendFrom_ = -1;
    float blendFromTime_ = 0.0f;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;

    std::shared_ptr<const Avatar> avatar_;
    bool bound_ = false;
    std::array<Ref<GameObject>, kHumanBoneCount> bones_{};
    std::array<Quaternion, kHumanBoneCount> restRotations_{};
    Vector3 hipsRest_ = Vector3::zero();
    HumanPose pose_;
    HumanPose scratch_;

    Vector3 deltaPosition_ = Vector3::zero();
    Quaternion deltaRotation_ = Quaternion::identity();
    Vector3 rootPosition_ = Vector3::zero();
    Quaternion rootRotation_ = Quaternion::identity();
    Vector3 velocity_ = Vector3::zero();

    LookAtWeights lookAt_;
    Vector3 lookAtPosition_ = Vector3::zero();
};

}  // namespace engine
