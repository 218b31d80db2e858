#pragma once
// Animator: plays an AnimatorController on its object. It keeps the parameter values, the current
// state and the time in it; each Update it advances that time, runs the state's hooks and takes the
// first transition whose conditions hold (one per frame; triggers are used up by the transition that
// reads them). Parameters are set and read by name or by hash (StringToHash). The animator is
// initialised while it is enabled on an active object; when it is disabled it goes back to the
// default state and the parameters to their defaults, unless keepAnimatorStateOnDisable is set.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/game_behaviour.h"

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float length = 0.0f;
    // Whole plays so far plus the fraction of the current one.
    float normalizedTime = 0.0f;
    float speed = 1.0f;
    bool IsName(std::string_view name) const;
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

    // Advances the animator by 'deltaTime' seconds (what Update does with the frame time).
    void Evaluate(float deltaTime);

    void Update() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    void Rebuild();
    void ResetToDefaults();
    int Index(std::string_view name) const;
    int Index(int id) const;
    void Warn(std::string_view what, std::string_view name) const;
    void SetAt(int index, AnimatorControllerParameterType type, Value v, std::string_view name, int id);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void Enter(int state, float normalizedTime);
    AnimatorStateInfo InfoOf(int state) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> hooks_;
    int current_ = -1;   // -1: the default state is entered at the next Update
    int pending_ = -1;   // a state asked for by Play
    float pendingTime_ = 0.0f;
    float stateTime_ = 0.0f;  // seconds in the current state, scaled by speeds
};

}  // namespace engine
