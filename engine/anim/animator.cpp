/*
 * Runs one controller's state machine on an object. Evaluate enters or advances the current state,
 * fires the clip events it passed, runs the state's hooks, moves a running blend on and takes at
 * most one transition before the pose and the passes follow. The setters go through SetAt or Damp
 * into values_, which the transitions read through an index table built by CacheConditions. The
 * hooks, the values and that table all follow the controller, so Rebuild renews them together
 * whenever one is given. A current_ of -1 means that no state has been entered yet.
 */
#include "engine/anim/animator.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace engine {

// Compares hashes and not text, so it relies on shortNameHash having been made with the same hash.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs, so hashes may be kept in constants.
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        // Plain char may be signed; without the cast a byte above 127 would be sign-extended, and
        // the hash would differ between platforms.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    // The result may be negative, so a negative id is a valid hash and not a sign of a missing
    // name.
    return static_cast<int>(h);
}

// Only the settings are copied. The clock, a pending Play, the blend and the bone bindings start
// from their member defaults, and Rebuild clones the hooks afresh, so the two animators share no
// hook object.
Animator::Animator(const Animator& other)
    : GameBehaviour(other),
      speed(other.speed),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      applyRootMotion(other.applyRootMotion),
      controller_(other.controller_),
      avatar_(other.avatar_),
      lookAt_(other.lookAt_),
      lookAtPosition_(other.lookAtPosition_) {
    Rebuild();
    // Has to follow Rebuild, which fills the values with the controller's defaults. The damping
    // speeds come along with the values.
    values_ = other.values_;
}

// Giving the same controller again also starts over, which is how parameters added to it since
// then get their values.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebuild();
}

// Drops the old state without calling its exit hooks. With a null controller everything stays
// empty and Evaluate returns at once.
void Animator::Rebuild() {
    hooks_.clear();
    values_.clear();
    conditionParameters_.clear();
    conditionStart_.clear();
    current_ = -1;
    pending_ = -1;
    stateTime_ = 0.0f;
    blendFrom_ = -1;
    if (!controller_) return;
    hooks_.resize(controller_->states().size());
    for (std::size_t s = 0; s < controller_->states().size(); ++s) {
        // The controller is shared and const, so each animator works on its own clones; hooks_[s]
        // belongs to state s.
        for (const auto& proto : controller_->states()[s].behaviours) hooks_[s].push_back(proto->Clone());
    }
    // The defaults come first because CacheConditions checks each index against the size of
    // values_; with that still empty, every condition would be cached as -1 and could not hold.
    ResetToDefaults();
    CacheConditions();
}

void Animator::CacheConditions() {
    // Each condition's parameter looked up once: a frame checks every transition from any state.
    conditionParameters_.clear();
    conditionStart_.clear();
    cachedParameterCount_ = controller_->parameters().size();
    for (const AnimatorStateTransition& t : controller_->transitions()) {
        // The indices of all transitions lie in one flat list. Transitions with 2, 0 and 1
        // conditions start at 0, 2 and 2, and the list holds three entries.
        conditionStart_.push_back(static_cast<int>(conditionParameters_.size()));
        for (const AnimatorCondition& c : t.conditions) {
            // A parameter added after the controller was given has no value here until it is given again.
            const int i = Index(c.parameter);
            conditionParameters_.push_back(i < static_cast<int>(values_.size()) ? i : -1);
        }
    }
}

void Animator::ResetToDefaults() {
    values_.assign(controller_ ? controller_->parameters().size() : 0, Value{});
    if (!controller_) return;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const auto& p = controller_->parameters()[i];
        // The damping speed is left at 0, so a damped float starts from rest after a reset.
        values_[i] = Value{p.defaultFloat, p.defaultInt, p.defaultBool};
    }
}

// Gives -1 both for an unknown name and for no controller at all, so callers need just one test
// before they index values_.
int Animator::Index(std::string_view name) const {
    return controller_ ? controller_->FindParameter(name) : -1;
}
int Animator::Index(int id) const {
    return controller_ ? controller_->FindParameter(id) : -1;
}

void Animator::Warn(std::string_view what, std::string_view name) const {
    std::string line = "Animator on '" + this->name() + "': ";
    line += what;
    line += " '";
    line += name;
    line += "'";
    Log::Warning(line);
}

// The common way in for the plain setters. The index is already looked up; name and id serve only
// the warning. Kinds are not converted: setting an integer on a Float parameter warns and leaves
// it as it was.
void Animator::SetAt(int index, AnimatorControllerParameterType type, Value v, std::string_view name,
                     int id) {
    if (index < 0) {
        // The hash's text is built only for the warning, never on the normal path.
        const std::string label = name.empty() ? std::to_string(id) : std::string(name);
        Warn(controller_ ? "no parameter" : "no controller to set", label);
        return;
    }
    const auto& p = controller_->parameters()[static_cast<std::size_t>(index)];
    // A bool and a trigger are set alike; other kinds must match.
    const bool boolLike =
        [](AnimatorControllerParameterType t) {
            return t == AnimatorControllerParameterType::Bool ||
                   t == AnimatorControllerParameterType::Trigger;
        }(type) &&
        (p.type == AnimatorControllerParameterType::Bool ||
         p.type == AnimatorControllerParameterType::Trigger);
    if (p.type != type && !boolLike) {
        Warn("parameter of another type", p.name);
        return;
    }
    Value& slot = values_[static_cast<std::size_t>(index)];
    switch (p.type) {
        case AnimatorControllerParameterType::Float:
            slot.f = v.f;
            // Otherwise the next damped step would leave the new value with the speed built up on
            // the way to the old target.
            slot.dampVelocity = 0.0f;
            break;
        case AnimatorControllerParameterType::Int:
            slot.i = v.i;
            break;
        default:
            slot.b = v.b;
            break;
    }
}

void Animator::SetFloat(std::string_view name, float value) {
    SetAt(Index(name), AnimatorControllerParameterType::Float, Value{value, 0, false}, name, 0);
}
void Animator::SetFloat(int id, float value) {
    SetAt(Index(id), AnimatorControllerParameterType::Float, Value{value, 0, false}, {}, id);
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Damp(Index(name), value, dampTime, deltaTime, name, 0);
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    Damp(Index(id), value, dampTime, deltaTime, {}, id);
}
void Animator::Damp(int index, float value, float dampTime, float deltaTime, std::string_view name, int id) {
    // SetAt is called here for its warning: with a missing index or a parameter that is not a
    // Float it stores nothing.
    if (index < 0 || controller_->parameters()[static_cast<std::size_t>(index)].type !=
                         AnimatorControllerParameterType::Float) {
        SetAt(index, AnimatorControllerParameterType::Float, Value{value, 0, false}, name, id);
        return;
    }
    Value& slot = values_[static_cast<std::size_t>(index)];
    // SmoothDamp updates the speed in the slot by reference, so repeated calls continue one smooth
    // motion instead of starting from rest each time.
    slot.f = Mathf::SmoothDamp(slot.f, value, slot.dampVelocity, dampTime, Mathf::Infinity, deltaTime);
}
// The getters don't check the parameter's kind, they read the member of their own type. GetFloat
// on an Int parameter therefore returns its defaultFloat, since SetAt writes only the member that
// matches the kind.
float Animator::GetFloat(std::string_view name) const {
    const int i = Index(name);
    return i < 0 ? 0.0f : values_[static_cast<std::size_t>(i)].f;
}
float Animator::GetFloat(int id) const {
    const int i = Index(id);
    return i < 0 ? 0.0f : values_[static_cast<std::size_t>(i)].f;
}
void Animator::SetInteger(std::string_view name, int value) {
    SetAt(Index(name), AnimatorControllerParameterType::Int, Value{0.0f, value, false}, name, 0);
}
void Animator::SetInteger(int id, int value) {
    SetAt(Index(id), AnimatorControllerParameterType::Int, Value{0.0f, value, false}, {}, id);
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Index(name);
    return i < 0 ? 0 : values_[static_cast<std::size_t>(i)].i;
}
int Animator::GetInteger(int id) const {
    const int i = Index(id);
    return i < 0 ? 0 : values_[static_cast<std::size_t>(i)].i;
}
void Animator::SetBool(std::string_view name, bool value) {
    SetAt(Index(name), AnimatorControllerParameterType::Bool, Value{0.0f, 0, value}, name, 0);
}
void Animator::SetBool(int id, bool value) {
    SetAt(Index(id), AnimatorControllerParameterType::Bool, Value{0.0f, 0, value}, {}, id);
}
// Works for triggers too: one that is set and not yet used up reads true.
bool Animator::GetBool(std::string_view name) const {
    const int i = Index(name);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
bool Animator::GetBool(int id) const {
    const int i = Index(id);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::SetTrigger(std::string_view name) {
    SetAt(Index(name), AnimatorControllerParameterType::Trigger, Value{0.0f, 0, true}, name, 0);
}
void Animator::SetTrigger(int id) {
    SetAt(Index(id), AnimatorControllerParameterType::Trigger, Value{0.0f, 0, true}, {}, id);
}
// An empty Value carries b = false, so this clears the trigger, or a Bool parameter of that name.
void Animator::ResetTrigger(std::string_view name) {
    SetAt(Index(name), AnimatorControllerParameterType::Trigger, Value{}, name, 0);
}
void Animator::ResetTrigger(int id) {
    SetAt(Index(id), AnimatorControllerParameterType::Trigger, Value{}, {}, id);
}
bool Animator::HasParameter(std::string_view name) const {
    return Index(name) >= 0;
}

AnimatorStateInfo Animator::InfoOf(int state) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0 || state >= static_cast<int>(controller_->states().size())) return info;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state)];
    info.shortNameHash = s.nameHash;
    info.length = s.length;
    info.speed = s.speed;
    // The clock is the current state's. At 3 seconds in a state of length 2 this gives 1.5, one
    // whole play and half of the next; a state without length reads 0.
    info.normalizedTime = s.length > 0.0f ? stateTime_ / s.length : 0.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    (void)layerIndex;
    // Nothing has been entered yet, so the state the next Evaluate will enter is reported. Once a
    // state is current, a pending Play does not show here until that step.
    if (current_ < 0 && controller_) return InfoOf(pending_ >= 0 ? pending_ : controller_->defaultState());
    return InfoOf(current_);
}

int Animator::GetCurrentAnimatorClipInfoCount(int layerIndex) const {
    return GetCurrentAnimatorClipInfo(layerIndex).clip != nullptr ? 1 : 0;
}

AnimatorClipInfo Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
    (void)layerIndex;
    AnimatorClipInfo info;
    if (!controller_) return info;
    // Before the first evaluation the state it will enter counts, as for the state info.
    const int state = current_ >= 0 ? current_ : pending_ >= 0 ? pending_ : controller_->defaultState();
    if (state < 0 || state >= static_cast<int>(controller_->states().size())) return info;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state)];
    if (!s.clip) return info;
    info.clip = s.clip.get();
    info.length = s.clip->length;
    return info;
}

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindState(stateName) >= 0;
}

// Only records the request, and a second Play before the next Evaluate replaces the first. An
// unknown name leaves an earlier request standing.
bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Warn("no state", stateName);
        return false;
    }
    pending_ = s;
    pendingTime_ = normalizedTime;
    return true;
}

// Every condition must hold, and a transition without conditions depends on its exit time alone.
// It reads the cached indices, so Evaluate brings the cache up to date before its loop.
bool Animator::ConditionsHold(std::size_t transition) const {
    const AnimatorStateTransition& t = controller_->transitions()[transition];
    const int* parameter = conditionParameters_.data() + conditionStart_[transition];
    for (const AnimatorCondition& c : t.conditions) {
        const int i = *parameter++;
        // An unknown parameter blocks the transition. Evaluate relies on this when it indexes the
        // parameters of a transition that passed.
        if (i < 0) return false;
        const auto type = controller_->parameters()[static_cast<std::size_t>(i)].type;
        const Value& v = values_[static_cast<std::size_t>(i)];
        // Integers are compared as floats with the threshold; Equals and NotEqual are exact, with
        // no tolerance.
        const float number = type == AnimatorControllerParameterType::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    if (t.hasExitTime) {
        const AnimatorStateInfo info = InfoOf(current_);
        // Whole plays count in normalizedTime, so an exit time of 0.75 is still met at 1.2, in the
        // second play. In a state without length the time stays 0 and a positive exit time is not
        // reached.
        if (info.normalizedTime < t.exitTime) return false;
    }
    return true;
}

// Multiplies the animator's, the state's and the parameter's speeds: 1.5, 2 and 0.5 give 1.5.
// GetFloat returns 0 for an unknown name, which would hold the state still.
float Animator::StateSpeed(int state) const {
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state)];
    float k = speed * s.speed;
    if (!s.speedParameter.empty()) k *= GetFloat(s.speedParameter);
    return k;
}

// The order matters: the exit hooks get the old state's info, then its clock is saved for the
// blend, and only then is the clock overwritten. The enter hooks come last and find the new state
// already current.
void Animator::Enter(int state, float normalizedTime, float blendDuration) {
    if (current_ >= 0) {
        const AnimatorStateInfo leaving = InfoOf(current_);
        const int left = current_;
        for (auto& hook : hooks_[static_cast<std::size_t>(left)]) hook->OnStateExit(*this, leaving, 0);
        // A state that re-enters itself does not blend, it restarts at once.
        if (blendDuration > 0.0f && left != state) {
            blendFrom_ = left;
            blendFromTime_ = stateTime_;
            blendElapsed_ = 0.0f;
            blendDuration_ = blendDuration;
        } else {
            blendFrom_ = -1;
        }
    }
    current_ = state;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state)];
    // Turns plays into seconds: 0.5 in a state of length 2 starts at 1 second.
    stateTime_ = normalizedTime * s.length;
    eventsFromStart_ = true;
    const AnimatorStateInfo entering = InfoOf(state);
    for (auto& hook : hooks_[static_cast<std::size_t>(state)]) hook->OnStateEnter(*this, entering, 0);
}

// Fires the events after fromTime up to and including toTime, so one that lies on the border of
// two steps fires once. With length 2 and a step from 2.4 to 2.6 the range is 1.2 to 1.3, and an
// event at 0.25 fires as 1.25. 'fromStart' includes the lower end as well; playing backwards fires
// nothing.
void Animator::FireEvents(const AnimatorState& s, float fromTime, float toTime, bool fromStart) {
    if (!s.clip || s.clip->events().empty() || s.length <= 0.0f || !(toTime > fromTime || fromStart)) return;
    const float from = fromTime / s.length;
    const float to = toTime / s.length;
    // Every play passed since the last step, so a fast clip skips no event; a burst is capped so
    // that a huge step cannot stall the frame.
    constexpr int kMaxPlaysPerStep = 16;
    int play = static_cast<int>(std::floor(from));
    // A clip that does not loop has only play 0, so nothing fires once the clock has passed its
    // end.
    const int last = s.clip->loop ? static_cast<int>(std::floor(to)) : 0;
    // Events beyond the cap are dropped, not put off, because the next step begins at this step's
    // end.
    for (int n = 0; play <= last && n < kMaxPlaysPerStep; ++play, ++n) {
        for (const ClipEvent& e : s.clip->events()) {
            const float at = static_cast<float>(play) + e.time;
            const bool after = at > from || (fromStart && at >= from);
            if (after && at <= to) gameObject()->SendMessage(e.functionName);
        }
    }
}

bool Animator::IsInTransition(int layerIndex) const {
    (void)layerIndex;
    return blendFrom_ >= 0;
}

// A state entered at the top of this step gets none of 'deltaTime'; its clock first moves in the
// next step. Transitions are still checked, so it can be left again in the same step.
void Animator::Evaluate(float deltaTime) {
    if (!controller_ || controller_->states().empty()) return;
    // A hook that destroys this object at once waits until the step over the hooks is done.
    const CallbackScope scope;
    if (pending_ >= 0) {
        const int s = pending_;
        // Cleared before Enter, so that a Play called from one of its hooks stays pending for the
        // next step.
        pending_ = -1;
        Enter(s, pendingTime_, 0.0f);
        blendFrom_ = -1;
    } else if (current_ < 0) {
        Enter(controller_->defaultState(), 0.0f, 0.0f);
        blendFrom_ = -1;
    } else {
        const AnimatorState& s = controller_->states()[static_cast<std::size_t>(current_)];
        // The clock before the step is the lower end of the range whose events are fired.
        const float before = stateTime_;
        stateTime_ += deltaTime * StateSpeed(current_);
        FireEvents(s, before, stateTime_, eventsFromStart_);
        eventsFromStart_ = false;
        if (current_ < 0) return;  // an event's operation stopped the animator
        const AnimatorStateInfo info = InfoOf(current_);
        for (auto& hook : hooks_[static_cast<std::size_t>(current_)]) hook->OnStateUpdate(*this, info, 0);
    }
    if (blendFrom_ >= 0) {
        // The state being left keeps moving at its own speed but fires no events. The blend itself
        // counts unscaled seconds: a duration of 0.25 with steps of 0.1 ends on the third. This
        // runs before the transitions, so a blend begun below starts from 0.
        blendFromTime_ += deltaTime * StateSpeed(blendFrom_);
        blendElapsed_ += deltaTime;
        if (blendElapsed_ >= blendDuration_) blendFrom_ = -1;
    }
    // A controller still being built after it was given (tests do) is looked up again.
    if (conditionStart_.size() != controller_->transitions().size() ||
        cachedParameterCount_ != controller_->parameters().size())
        CacheConditions();
    // The order in the controller is the priority: the first transition that holds wins.
    for (std::size_t n = 0; n < controller_->transitions().size(); ++n) {
        const AnimatorStateTransition& t = controller_->transitions()[n];
        // A negative 'from' stands for any state.
        if (t.from >= 0 && t.from != current_) continue;
        // Without this, a transition from any state would restart its own target on each step
        // while its conditions hold.
        if (t.from < 0 && t.to == current_ && !t.canTransitionToSelf) continue;
        if (!ConditionsHold(n)) continue;
        const int* parameter = conditionParameters_.data() + conditionStart_[n];
        for (std::size_t k = 0; k < t.conditions.size(); ++k) {
            const int i = parameter[k];
            if (controller_->parameters()[static_cast<std::size_t>(i)].type ==
                AnimatorControllerParameterType::Trigger) {
                // Triggers are cleared before Enter, so one set by an exit or enter hook survives
                // for the next step. Triggers that this transition does not name stay set.
                values_[static_cast<std::size_t>(i)].b = false;
            }
        }
        Enter(t.to, 0.0f, t.duration);
        // One transition per step: going from A through B to C takes at least two.
        break;
    }
    // A hook may have disabled the animator during the step, which leaves no state to pose.
    if (current_ < 0) return;
    SamplePose(deltaTime);
    RunPasses();
}

void Animator::Update() {
    Evaluate(Time::deltaTime());
}

// Lighter than Rebuild: the hook clones and the condition table are kept. Exit hooks are not
// called and a pending Play is dropped; the next Evaluate enters the default state with its enter
// hooks.
void Animator::OnDisable() {
    if (keepAnimatorStateOnDisable || !controller_) return;
    current_ = -1;
    pending_ = -1;
    stateTime_ = 0.0f;
    blendFrom_ = -1;
    ResetToDefaults();
}

}  // namespace engine
