/*
 * Assembles the humanoid's animator controller from a parameter table, the base states with their
 * clips, and the transitions between them. The result is built on first request and cached; adding
 * a set of states records it and drops the cache, so the next request builds anew. Vehicle states
 * and added sets come last because they build on the base states. Transition order carries meaning
 * throughout, since the first one that holds is taken.
 */
#include "content/humanoid/humanoid_controller.h"

#include <algorithm>
#include <vector>

#include "characters/player/player.h"
#include "content/humanoid/humanoid_clips.h"
#include "content/humanoid/vehicle_clips.h"
#include "engine/anim/state_machine_behaviour.h"
#include "weapons/shooting_assistant.h"

namespace vc::humanoid {

namespace {
constexpr auto kFloat = AnimatorControllerParameterType::Float;
constexpr auto kInt = AnimatorControllerParameterType::Int;
constexpr auto kBool = AnimatorControllerParameterType::Bool;
constexpr auto kTrigger = AnimatorControllerParameterType::Trigger;
}  // namespace

// The size is fixed at 48: an extra row does not compile, while a missing one would leave an entry
// with an empty name at the end, so change the size together with the rows, here and in the
// header. Int and bool defaults are stored as floats and converted in Build; the value of a
// trigger row is ignored.
const std::array<HumanoidParameter, 48> kParameters = {{
    {"Forward", kFloat, 0.0f, false},
    {"Turn", kFloat, 0.0f, false},
    {"Strafe", kBool, 0.0f, false},
    {"StrafeDir", kFloat, 0.0f, false},
    {"Crouch", kBool, 0.0f, false},
    // Standing until the first step says otherwise, so a new body does not start in the air.
    {"OnGround", kBool, 1.0f, false},
    {"Jump", kFloat, 0.0f, false},
    {"JumpLeg", kFloat, 0.0f, false},
    {"Sprint", kBool, 0.0f, false},
    {"Stamina", kFloat, 0.9f, false},
    {"IsMoving", kBool, 0.0f, false},
    {"IsOnWater", kBool, 0.0f, false},
    {"GroundedSpeedMultiplier", kFloat, 1.0f, false},
    {"Reset", kTrigger, 0.0f, false},
    {"Die", kTrigger, 0.0f, false},
    {"DoMelee", kBool, 0.0f, false},
    {"Melee", kInt, -2.0f, false},  // no melee attack
    {"MeleeWeaponType", kInt, 0.0f, false},
    {"MeleeWeaponAttackSpeed", kFloat, 1.0f, false},
    {"RangedWeaponShoot", kBool, 0.0f, false},
    {"RangedWeaponRecharge", kBool, 0.0f, false},
    {"RangedWeaponType", kInt, 0.0f, false},
    {"UseSuperheroLandings", kBool, 0.0f, false},
    {"NearWall", kBool, 0.0f, false},
    {"ClimbLow", kTrigger, 0.0f, false},
    {"ClimbMedium", kTrigger, 0.0f, false},
    {"ClimbHigh", kTrigger, 0.0f, false},
    {"Flying", kBool, 0.0f, false},
    {"Gliding", kBool, 0.0f, false},
    {"IsFlying", kBool, 0.0f, false},
    {"ShootRopeFly", kTrigger, 0.0f, false},
    {"ShootRopeDrag", kTrigger, 0.0f, false},
    {"RopeFail", kTrigger, 0.0f, false},
    {"GetIn", kTrigger, 0.0f, false},
    {"GetOut", kTrigger, 0.0f, false},
    {"JumpOut", kBool, 0.0f, false},
    {"ForceGet", kBool, 0.0f, false},
    {"CharacterLeftFromVehicle", kBool, 0.0f, false},
    {"DeadInCar", kBool, 0.0f, false},
    {"VehicleType", kInt, 0.0f, false},
    {"StartInCar", kTrigger, 0.0f, false},
    {"DoSmash", kBool, 0.0f, true},
    {"IsWebThrow", kTrigger, 0.0f, true},
    {"out", kBool, 0.0f, true},
    {"GetOutHeli", kBool, 0.0f, true},
    {"DoAbility", kTrigger, 0.0f, true},
    {"ShootSpeed", kFloat, 1.0f, true},
    {"FireHeld", kBool, 0.0f, true},
}};

namespace {

// Keeps "FireHeld" in step with the player's trigger on a gun while a shooting state plays: the state
// keeps the gun up between shots and is left as soon as the trigger is let go, so the shooting hook
// never fires a shot nobody asked for. Characters other than the player leave it unset.
class FireHeldHook : public StateMachineBehaviourOf<FireHeldHook> {
public:
    // Refreshed on entry as well as on update, because nothing here touches the flag outside the
    // shooting states and it could still hold its value from the last time.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override { Refresh(animator); }
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) override { Refresh(animator); }

private:
    void Refresh(Animator& animator) {
        // The search runs once and its result is kept even when it is null, so a body without a
        // Player does not search again on every update. The kept player belongs to the first
        // animator seen, so a hook instance has to serve one animator only.
        if (!looked_) {
            player_ = animator.GetComponent<Player>();
            looked_ = true;
        }
        const Player* player = player_.get();
        // A body without a Player gets false, and so does a player who is attacking with anything
        // but a ranged weapon.
        animator.SetBool(fireHeld_, player != nullptr && player->isShooting &&
                                        player->GetWeaponType() == WeaponArchetype::Ranged);
    }

    int fireHeld_ = Animator::StringToHash("FireHeld");
    Ref<Player> player_;
    bool looked_ = false;
};

// A static inside a function exists from its first use, so a set can be registered while other
// files' globals are still being initialised.
std::vector<HumanoidStateSet>& AddedStates() {
    static std::vector<HumanoidStateSet> added;
    return added;
}

// Returns a reference so that HumanoidController can fill the cache and AddHumanoidStates can
// empty it.
std::shared_ptr<const AnimatorController>& Shared() {
    static std::shared_ptr<const AnimatorController> shared;
    return shared;
}

// Makes a new controller on every call and leaves the cache alone. Parameters go in first, then
// states and clips, then transitions, which need the state indices.
std::shared_ptr<AnimatorController> Build() {
    auto c = std::make_shared<AnimatorController>("Humanoid");
    for (const HumanoidParameter& p : kParameters) {
        c->AddParameter(p.name, p.type);
        if (p.type == kFloat) c->SetDefaultFloat(p.name, p.defaultValue);
        if (p.type == kInt) c->SetDefaultInt(p.name, static_cast<int>(p.defaultValue));
        if (p.type == kBool) c->SetDefaultBool(p.name, p.defaultValue != 0.0f);
    }
    const int grounded = c->AddState(kGroundedState);
    const int airborne = c->AddState(kAirborneState);
    const int swim = c->AddState(kSwimState);
    const int death = c->AddState(kDeathState);
    const int groundedShoot = c->AddState(kGroundedShootState);
    const int airborneShoot = c->AddState(kAirborneShootState);
    // The plain state and its shooting state share one clip object, which works because sampling
    // changes nothing in the clip.
    auto groundedClip = std::make_shared<GroundedClip>();
    auto airborneClip = std::make_shared<AirborneClip>();
    c->SetClip(grounded, groundedClip);
    c->SetClip(airborne, airborneClip);
    // Takes the same speed parameter as the "Grounded" state gets below; if the two differed, the
    // stride would change pace whenever the gun came up.
    c->SetClip(groundedShoot,
               std::make_shared<ShootClip>(groundedClip, kGroundedShootState, "GroundedSpeedMultiplier"));
    // No base speed parameter, as the "Airborne" state has none either.
    c->SetClip(airborneShoot, std::make_shared<ShootClip>(airborneClip, kAirborneShootState));
    for (const int shoot : {groundedShoot, airborneShoot}) {
        c->SetSpeedParameter(shoot, "ShootSpeed");
        c->AddBehaviour<FireHeldHook>(shoot);
        c->AddBehaviour<ShootingAssistant>(shoot);
    }
    c->SetClip(swim, std::make_shared<SwimClip>());
    c->SetClip(death, std::make_shared<DeathClip>());
    c->SetSpeedParameter(grounded, "GroundedSpeedMultiplier");
    c->SetDefaultState(grounded);

    using M = AnimatorConditionMode;
    // In order: the first that holds is taken.
    c->AddAnyStateTransition(death, {{M::If, "Die", 0.0f}}).duration = 0.2f;
    c->AddTransition(death, grounded, {{M::If, "Reset", 0.0f}});
    // Water is listed before the loss of ground, so a body that goes into water and off the ground
    // in the same step swims at once instead of passing through "Airborne".
    c->AddTransition(grounded, swim, {{M::If, "IsOnWater", 0.0f}}).duration = 0.25f;
    c->AddTransition(airborne, swim, {{M::If, "IsOnWater", 0.0f}}).duration = 0.25f;
    c->AddTransition(grounded, airborne, {{M::IfNot, "OnGround", 0.0f}}).duration = 0.15f;
    c->AddTransition(airborne, grounded, {{M::If, "OnGround", 0.0f}}).duration = 0.12f;
    // Both conditions have to hold. This transition and the next differ only in "OnGround", so a
    // body leaving the water matches exactly one of them.
    c->AddTransition(swim, grounded, {{M::IfNot, "IsOnWater", 0.0f}, {M::If, "OnGround", 0.0f}}).duration =
        0.25f;
    c->AddTransition(swim, airborne, {{M::IfNot, "IsOnWater", 0.0f}, {M::IfNot, "OnGround", 0.0f}}).duration =
        0.2f;
    // The shooting states: in on a shot, between the ground and the air as the plain ones, out to
    // water like them, and back once the trigger is let go.
    c->AddTransition(grounded, groundedShoot, {{M::If, "RangedWeaponShoot", 0.0f}}).duration = 0.1f;
    // Entered on "RangedWeaponShoot" alone; "FireHeld" can keep a shooting state going but never
    // starts one.
    c->AddTransition(airborne, airborneShoot, {{M::If, "RangedWeaponShoot", 0.0f}}).duration = 0.1f;
    c->AddTransition(groundedShoot, swim, {{M::If, "IsOnWater", 0.0f}}).duration = 0.25f;
    c->AddTransition(airborneShoot, swim, {{M::If, "IsOnWater", 0.0f}}).duration = 0.25f;
    // Landing or leaving the ground switches directly between the shooting states, so the gun
    // stays up instead of dropping through the plain ones.
    c->AddTransition(groundedShoot, airborneShoot, {{M::IfNot, "OnGround", 0.0f}}).duration = 0.15f;
    c->AddTransition(airborneShoot, groundedShoot, {{M::If, "OnGround", 0.0f}}).duration = 0.12f;
    // Both flags must be clear. Between two shots "RangedWeaponShoot" may drop while the trigger
    // is still held, and "FireHeld" then keeps the gun up. For a body without a Player, "FireHeld"
    // is false, so the end of the shot is enough.
    const std::vector<AnimatorCondition> letGo{{M::IfNot, "RangedWeaponShoot", 0.0f},
                                               {M::IfNot, "FireHeld", 0.0f}};
    c->AddTransition(groundedShoot, grounded, letGo).duration = 0.2f;
    c->AddTransition(airborneShoot, airborne, letGo).duration = 0.2f;
    AddVehicleStates(*c);
    // Sets run in the order they were added, after all states above exist, so a later set can
    // build on an earlier one. A set must not call AddHumanoidStates, which would grow the list
    // while it is being walked.
    for (const HumanoidStateSet add : AddedStates()) add(*c);
    return c;
}

}  // namespace

// The first call builds and later calls return the same controller, until an added set empties the
// cache.
std::shared_ptr<const AnimatorController> HumanoidController() {
    std::shared_ptr<const AnimatorController>& shared = Shared();
    if (!shared) shared = Build();
    return shared;
}

bool AddHumanoidStates(HumanoidStateSet add) {
    std::vector<HumanoidStateSet>& added = AddedStates();
    // Sets are compared by function address, so two different functions that add the same states
    // both count as new.
    if (add == nullptr || std::find(added.begin(), added.end(), add) != added.end()) return false;
    added.push_back(add);
    // Only this reference is dropped and nothing is rebuilt here, so several sets added in a row
    // cost one build.
    Shared().reset();
    return true;
}

// The result is not const and not shared, so a caller can change it without affecting characters
// on the shared controller.
std::shared_ptr<AnimatorController> BuildHumanoidController() {
    return Build();
}

}  // namespace vc::humanoid
