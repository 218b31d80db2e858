#pragma once
// RagdollOwner: what a knocked-down character (a Human) offers the ragdoll standing in for it. The
// ragdoll finds it among the components of the character's object.
namespace vc {

// How a ragdoll ended. By then the character's object stands where the ragdoll lay: a dead or an
// instantly ended body at the hips, a body that got up on the ground under them, turned the way the
// body lay.
struct RagdollEnd {
    bool dead = false;
    // Dead: the owner raises its death event.
    bool callOnDieEvent = false;
    // Alive: the health the ragdoll kept; the owner clears its ragdoll, shows its object again and
    // takes control back.
    float health = 0.0f;
};

class RagdollOwner {
public:
    virtual ~RagdollOwner() = default;
    // The player gets up from a ragdoll whose bones move at most 0.3 m/s (others 0.1), and its own
    // health follows every hit on it.
    virtual bool IsPlayerCharacter() const = 0;
    // The ragdoll took a hit of 'amount' (before any defence).
    virtual void OnRagdollHealthChange(float amount) = 0;
    virtual void OnRagdollEnded(const RagdollEnd& end) = 0;
};

}  // namespace vc
