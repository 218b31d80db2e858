#pragma once
// StateMachineBehaviour: a hook attached to an animator state (a sound played when the state is
// entered, a flag cleared when it is left). The controller holds one prototype per hook; every
// Animator that plays the controller works on its own copy, so a hook may keep per-animator state.
#include <memory>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }

    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;
};

// Gives a hook its Clone: class MyHook : public StateMachineBehaviourOf<MyHook> { ... };
template <class Derived>
class StateMachineBehaviourOf : public StateMachineBehaviour {
public:
    std::unique_ptr<StateMachineBehaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
