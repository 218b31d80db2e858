#pragma once
// AttackState: what a human is doing with its weapon this step, filled by the human and read by the
// animation and weapon controllers; with the attack-state kinds and the weapon kinds it copies.
namespace vc {

enum class RangedAttackState : int { None = -1, Idle = 0, Shoot = 1, Recharge = 2, ShootInFriendly = 3 };

// The value is the animator's melee clip number.
enum class MeleeAttackState : int {
    None = -2,
    Idle = -1,
    PunchLeft1 = 0,
    PunchLeft2 = 1,
    PunchLeft3 = 2,
    PunchRight1 = 3,
    PunchRight2 = 4,
    PunchRight3 = 5,
    PunchRight4 = 6,
    StabRight1 = 20,
    StabRight2 = 21,
    StabRight3 = 22,
    DoubleArmHit1 = 30,
    DoubleArmHit2 = 31,
    DoubleArmHit3 = 32,
    BattleAxeHit1 = 40,
    BattleAxeHit2 = 41,
    LowKickLeft1 = 100,
    LowKickRight1 = 101,
    HighKickLeft1 = 102,
    HighKickRight1 = 103,
    HighKickRight2 = 104,
    HighKick360Right1 = 105,
    GroundSmash = 125,
};

enum class RangedWeaponType : int {
    None = -1,
    Pistol = 0,
    Revolver = 1,
    Shotgun = 2,
    SemiRiffle = 3,
    AssaultRifle = 4,
    Launcher = 5,
    Lasergun = 6,
    RocketLauncher = 7,
    Minigun = 8,
    FireEyes = 9,
};

// The melee weapon kinds (a melee weapon names them as its MeleeWeaponType).
enum class MeleeWeaponType : int { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };

struct AttackState {
    vc::MeleeAttackState MeleeAttackState = vc::MeleeAttackState::PunchLeft1;
    vc::RangedAttackState RangedAttackState = vc::RangedAttackState::Idle;
    vc::RangedWeaponType RangedWeaponType = vc::RangedWeaponType::Pistol;
    vc::MeleeWeaponType MeleeWeaponType = vc::MeleeWeaponType::Hand;
    bool Aim = false;
    bool CanAttack = false;
};

}  // namespace vc
