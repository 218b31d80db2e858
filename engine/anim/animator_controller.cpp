/*
 * Fills the vectors of parameters, states and transitions that make up a controller. The index of
 * a parameter or state in its vector is its id, and nothing here removes or reorders either, so an
 * id handed out stays good. Transitions have no ids; their order in the vector is what counts.
 * Name hashes are computed once, on adding, so lookups by hash compare plain ints.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace engine {

// Adding a known name again changes its type alone: the index and the defaults already set are
// kept.
int AnimatorController::AddParameter(std::string_view name, AnimatorControllerParameterType type) {
    const int existing = FindParameter(name);
    if (existing >= 0) {
        parameters_[static_cast<std::size_t>(existing)].type = type;
        return existing;
    }
    AnimatorControllerParameter p;
    p.name = std::string(name);
    p.nameHash = Animator::StringToHash(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    return static_cast<int>(parameters_.size()) - 1;
}

// A name that was never added is silently ignored, so the parameter must be added before its
// default is set.
void AnimatorController::SetDefaultFloat(std::string_view name, float value) {
    const int i = FindParameter(name);
    if (i >= 0) parameters_[static_cast<std::size_t>(i)].defaultFloat = value;
}
void AnimatorController::SetDefaultInt(std::string_view name, int value) {
    const int i = FindParameter(name);
    if (i >= 0) parameters_[static_cast<std::size_t>(i)].defaultInt = value;
}
void AnimatorController::SetDefaultBool(std::string_view name, bool value) {
    const int i = FindParameter(name);
    if (i >= 0) parameters_[static_cast<std::size_t>(i)].defaultBool = value;
}

// Names are not checked for duplicates: a second state of the same name gets its own index, but
// FindState gives the first.
int AnimatorController::AddState(std::string_view name, float length) {
    AnimatorState s;
    s.name = std::string(name);
    s.nameHash = Animator::StringToHash(name);
    s.length = length;
    states_.push_back(std::move(s));
    return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::SetClip(int state, std::shared_ptr<const ProceduralClip> clip) {
    AnimatorState& s = states_.at(static_cast<std::size_t>(state));
    // The length has to be read before the move below empties the pointer. A null clip takes the
    // pose away and leaves the length as it was.
    if (clip) s.length = clip->length;
    s.clip = std::move(clip);
}

void AnimatorController::SetSpeedParameter(int state, std::string_view parameter) {
    states_.at(static_cast<std::size_t>(state)).speedParameter = std::string(parameter);
}

// The reference points into the vector, so set the exit time or duration through it before adding
// another transition, which may move the elements.
AnimatorStateTransition& AnimatorController::AddTransition(int from, int to,
                                                           std::vector<AnimatorCondition> conditions) {
    AnimatorStateTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(
    int to, std::vector<AnimatorCondition> conditions) {
    return AddTransition(-1, to, std::move(conditions));
}

AnimatorStateTransition& AnimatorController::InsertTransition(std::size_t index, int from, int to,
                                                              std::vector<AnimatorCondition> conditions) {
    AnimatorStateTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    // An index past the end is cut to the size: with 3 transitions, index 10 inserts at 3, after
    // the last.
    const auto at = transitions_.begin() + static_cast<std::ptrdiff_t>(std::min(index, transitions_.size()));
    return *transitions_.insert(at, std::move(t));
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
