#pragma once
// AnimatorController: the description an Animator plays: named parameters (float, int, bool,
// trigger) with their defaults, states (name, length, speed, an optional procedural clip, hooks) and
// the transitions between them on parameter conditions, from one state or from any state, cut at once
// or blended over a duration. Controllers are built in code (there are no asset files) and shared,
// read-only, by every Animator that plays them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/procedural_clip.h"
#include "engine/anim/state_machine_behaviour.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the source state reached that normalised time.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Any-state transitions skip the state they lead to unless this is set.
    bool canTransitionToSelf = false;
    // Seconds over which the pose blends from the source state into the new one (0: a cut).
    float duration = 0.0f;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    // Seconds of one play of the state's clip (procedural clips carry their length).
    float length = 1.0f;
    float speed = 1.0f;
    // A float parameter that multiplies the speed (empty: none).
    std::string speedParameter;
    // What the state plays; null: no pose and no root motion.
    std::shared_ptr<const ProceduralClip> clip;
    std::vector<std::shared_ptr<const StateMachineBehaviour>> behaviours;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    int AddParameter(std::string_view name, AnimatorControllerParameterType type);
    void SetDefaultFloat(std::string_view name, float value);
    void SetDefaultInt(std::string_view name, int value);
    void SetDefaultBool(std::string_view name, bool value);

    // The first state added is the default state until another is chosen.
    int AddState(std::string_view name, float length = 1.0f);
    void SetDefaultState(int state) { defaultState_ = state; }
    // The state plays the clip and takes its length.
    void SetClip(int state, std::shared_ptr<const ProceduralClip> clip);
    void SetSpeedParameter(int state, std::string_view parameter);
    int defaultState() const { return defaultState_; }

    template <class T, class... A>
    T* AddBehaviour(int state, A&&... args) {
        auto hook = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = hook.get();
        states_.at(static_cast<std::size_t>(state)).behaviours.push_back(std::move(hook));
        return raw;
    }

    AnimatorStateTransition& AddTransition(int from, int to, std::vector<AnimatorCondition> conditions = {});
    AnimatorStateTransition& AddAnyStateTransition(int to, std::vector<AnimatorCondition> conditions = {});
    // Checked before the transitions from 'index' on (0: before all; past the end: last). from -1:
    // from any state. A set of states added later can so win over the states' own transitions.
    AnimatorStateTransition& InsertTransition(std::size_t index, int from, int to,
                                              std::vector<AnimatorCondition> conditions = {});

    // -1 when absent.
    int FindParameter(std::string_view name) const;
    int FindParameter(int nameHash) const;
    int FindState(std::string_view name) const;

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    std::vector<AnimatorState>& states() { return states_; }
    const std::vector<AnimatorStateTransition>& transitions() const { return transitions_; }

private:
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorStateTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace engine
