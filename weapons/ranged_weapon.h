#pragma once
// RangedWeapon: the hit-scan gun: a cartridge refilled from a reserve after a reload delay (the
// player's reserve is the shared store of its ammunition kind), finite or infinite ammunition, a
// scatter cone, shotgun pellets, shot rays cast through the TargetManager, hit sounds, traces and the
// noise alarm of the player's shots.
#include <string>
#include <string_view>

#include "weapons/weapon.h"

namespace vc {

struct CastResult;
class JointAmmoContainer;
class Player;

class RangedWeapon : public Weapon {
public:
    static constexpr float TimeToDisableBigGunModel = 1.0f;
    static constexpr std::string_view MuzzleName = "Muzzle";

    RangedWeapon() { Archetype = WeaponArchetype::Ranged; }

    // The shooting animation; Shotgun fires pellets.
    vc::RangedWeaponType RangedWeaponType = vc::RangedWeaponType::Pistol;
    // Its models stay shown while it is in use.
    bool BigGun = false;
    ShotSFXType ShotSfx = ShotSFXType::Gun;
    // Set: every shot draws a trace.
    Ref<GameObject> Tracer;
    AudioClipPtr RechargeSound;
    int ShotgunBulletsCount = 8;
    float RechargeDelay = 1.0f;
    // Half-angle of the scatter cone in degrees.
    float ScatterAngle = 0.0f;
    float FireKickPower = 0.0f;
    bool IsFiniteAmmo = true;
    // 0 or less raises no alarm.
    float ShootAlarmRange = 10.0f;
    Ref<Transform> Muzzle;
    // False: an aimed shot that would leave the muzzle backwards goes along the camera's forward.
    bool IgnoreMuzzleDirection = false;
    bool IsRecharging = false;
    // The player's shared reserve; none for any other owner.
    Ref<JointAmmoContainer> AmmoContainer;
    float RangedFireDistanceNPC = 15.0f;
    int AmmoCartridgeCapacity = 1;
    // The reserve when there is no AmmoContainer.
    int AmmoOutOfCartridgeCount = 0;
    int ammoInCartridgeCount = 0;
    // Above 0 in the player's hands: each shot costs this much stamina.
    float EnergyCost = 0.0f;
    Vector3 LastHitDirectionVector;
    Vector3 LastHitPosition;
    float LastGetStateTime = 0.0f;
    // The layer "Character" alone, looked up by the first Init of any ranged weapon.
    static inline int characterLayerMask = 0;
    static inline int charactetLayerNumber = -1;
    float rechargeStartTime = 0.0f;
    bool scatterCalculateFromMuzzle = false;
    Ref<vc::Player> player;
    float maxScatterRadius = 0.0f;
    AttackEvent AmmoChangedEvent;
    AttackEvent RechargeStartedEvent;
    AttackEvent RechargeSuccessfullEvent;
    AttackEvent AfterAttackEvent;

    void Init() override;
    void DeInit() override;
    void Attack(HitEntity* owner) override;
    void Attack(HitEntity* owner, Vector3 direction) override;
    void Attack(HitEntity* owner, HitEntity* victim) override;

    virtual int AmmoInCartridgeCount() const;
    virtual void SetAmmoInCartridgeCount(int count);
    // The reserve plus the cartridge.
    virtual int AmmoCount() const;
    // "12 / 48", or "12" with infinite ammunition. Rebuilt only when the counts it shows changed.
    virtual std::string_view AmmoCountText();
    virtual RangedAttackState GetRangedAttackState();
    virtual void ChangeAmmo(int amount);

    // The common first half of every attack: false unless the gun would shoot now; else it takes the
    // time, pays one round and raises PerformAttackEvent.
    bool PrepareAttack();
    // The noise of one pellet, for the player's shots.
    void OnShootAlarm(HitEntity* owner, HitEntity* victim);
    void CheckRecharge();
    // Starts a reload whatever the state; overlapping reloads each finish.
    void RechargeCall();
    void RechargeStart();
    void RechargeFinish();
    // Pours the cartridge back into the reserve.
    void Discharge();
    // Not clamped: above 1 once a reload ended without a new one.
    float GetRechargeStatus() const;
    void MakeShootTrace(Vector3 directionVector, float traceLength);
    Vector3 ScatterVector();
    bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
    void PlayRechargeSound(engine::AudioSource* source);
    void SetScatterCalculateFromMuzzle() { scatterCalculateFromMuzzle = true; }

protected:
    // What one pellet's ray found, copied out of the aiming service's shared result.
    struct PelletHit {
        HitEntity* entity = nullptr;
        bool enemy = false;
        Vector3 position;
        Vector3 vector;
        float length = 0.0f;
    };

    void StartUp() override;
    void Update() override;
    // The reserve: the store's count, else the own one.
    int Reserve() const;
    void ChangeReserve(int amount);
    // The player's current stamina when the owner is the player, else null.
    float* PlayerStamina() const;
    // The friendly-fire test of the readiness answer; humanOnly looks for a Human on the hit collider.
    bool FriendlyUnderAim(bool humanOnly);
    // The default player character's gun saves its store after a reload or a discharge.
    void SaveContainerForDefaultPlayer();
    // Appends the decimal of value; within the text's capacity it allocates nothing.
    static void AppendDecimal(std::string& text, int value);
    // The alarm itself (EntityManager::OverallAlarm).
    virtual void RaiseShootAlarm(HitEntity* disturber, HitEntity* victim, Vector3 position, float range);

private:
    Routine RechargeRoutine();
    int PelletCount() const;
    void ShowModels();
    bool HasAimService() const;
    static PelletHit CopyOf(const CastResult& cast);
    PelletHit CastAimed(HitEntity* owner, Vector3 scatter, Vector3& direction);
    PelletHit CastAlong(HitEntity* owner, Vector3 direction);
    // The camera's ray through the crosshair's home.
    bool CrosshairRay(Ray& ray) const;
    // The damage event, hit sound, trace, last hit, after-attack event and alarm of one pellet.
    void FinishPellet(HitEntity* owner, const PelletHit& hit, Vector3 direction);
    // Asks for ammunition, or stamina for a stamina-paid gun.
    void OfferHelp();

    std::string ammoText_;
    int shownCartridge_ = 0;
    int shownReserve_ = 0;
    bool shownFinite_ = true;
    bool textBuilt_ = false;
};

}  // namespace vc
