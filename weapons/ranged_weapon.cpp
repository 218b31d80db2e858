/*
 * Carries a shot from the readiness test to its noise. Each attack goes through PrepareAttack,
 * which asks GetRangedAttackState and pays for the shot; every pellet is then cast through the
 * TargetManager and completed by FinishPellet. An empty cartridge makes the readiness test start a
 * reload coroutine, whose end moves rounds over from the reserve. Init must come before use,
 * because it binds the player and chooses between the shared container and the gun's own count as
 * that reserve; DeInit pours the cartridge back.
 */
#include "weapons/ranged_weapon.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <random>

#include "characters/damage/hit_entity.h"
#include "characters/humans/human.h"
#include "characters/player/player.h"
#include "characters/player_manager.h"
#include "characters/registry/entity_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/flow/assistance_offers.h"
#include "weapons/ammo_manager.h"
#include "weapons/joint_ammo_container.h"
#include "weapons/target_manager.h"
#include "weapons/weapon_manager.h"
#include "world/factions/factions_manager.h"

namespace vc {

namespace {

std::minstd_rand& ScatterRandom() {
    // The fixed seed starts the same number sequence on every run, and all ranged weapons draw
    // from this one generator.
    static std::minstd_rand random{20261229u};
    return random;
}

float Uniform(float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(ScatterRandom());
}

}  // namespace

void RangedWeapon::AppendDecimal(std::string& text, int value) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room.
    std::array<char, 16> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)error;
    text.append(digits.data(), end);
}

// --- set-up -----------------------------------------------------------------------------------------

void RangedWeapon::StartUp() {
    Weapon::StartUp();
    // The tangent turns the half-angle into a sideways offset per unit of forward distance: 45
    // degrees gives a radius of about 1.
    maxScatterRadius = std::tan(ScatterAngle * Mathf::Deg2Rad);
    if (DebugLog) Log::Info(gameObject()->name() + " max scatter radius " + std::to_string(maxScatterRadius));
    if (Muzzle.get() == nullptr) Muzzle = transform().Find(MuzzleName);
    if (Muzzle.get() == nullptr) Log::Error("Can't find Muzzle");
    Archetype = WeaponArchetype::Ranged;
    const bool anyModel = std::any_of(WeaponObjects.begin(), WeaponObjects.end(),
                                      [](const Ref<GameObject>& model) { return model.get() != nullptr; });
    // With no live model listed, the gun's own object takes the place, so ShowModels has something
    // to activate.
    if (!anyModel) WeaponObjects.assign(1, Ref<GameObject>(gameObject()));
}

void RangedWeapon::Init() {
    Weapon::Init();
    // Negative means not found yet: a failed lookup leaves the mask at 0 and the next Init tries
    // again.
    if (charactetLayerNumber < 0) {
        charactetLayerNumber = LayerMask::NameToLayer("Character");
        characterLayerMask = charactetLayerNumber >= 0 ? 1 << charactetLayerNumber : 0;
    }
    player = dynamic_cast<Player*>(WeaponOwner());
    // A pooled gun later held by anyone else must not drain the player's store.
    AmmoManager* ammo = player.get() != nullptr ? AmmoManager::Instance() : nullptr;
    AmmoContainer = ammo != nullptr ? ammo->GetContainer(AmmoType) : nullptr;
    // An empty gun is filled at once, without the reload delay. This has to follow the choice of
    // container, since the rounds come out of the reserve.
    if (AmmoInCartridgeCount() <= 0) RechargeFinish();
}

void RangedWeapon::DeInit() {
    AmmoChangedEvent.Clear();
    RechargeStartedEvent.Clear();
    Discharge();
}

// --- ammunition -------------------------------------------------------------------------------------

float* RangedWeapon::PlayerStamina() const {
    Player* owner = player.get();
    return owner != nullptr ? &owner->stats.stamina.Current : nullptr;
}

int RangedWeapon::AmmoInCartridgeCount() const {
    if (EnergyCost > 0.0f) {
        // Counts the shots the player can afford: 25 stamina at a cost of 10 gives 2. Any other
        // owner falls through to the stored count.
        if (const float* stamina = PlayerStamina()) return Mathf::FloorToInt(*stamina / EnergyCost);
    }
    return ammoInCartridgeCount;
}

void RangedWeapon::SetAmmoInCartridgeCount(int count) {
    ammoInCartridgeCount = count;
}

int RangedWeapon::Reserve() const {
    const JointAmmoContainer* container = AmmoContainer.get();
    return container != nullptr ? container->AmmoCount() : AmmoOutOfCartridgeCount;
}

void RangedWeapon::ChangeReserve(int amount) {
    if (JointAmmoContainer* container = AmmoContainer.get())
        container->ammoCount += amount;
    else
        AmmoOutOfCartridgeCount += amount;
}

int RangedWeapon::AmmoCount() const {
    return Reserve() + ammoInCartridgeCount;
}

std::string_view RangedWeapon::AmmoCountText() {
    // Infinite ammunition hides the reserve, so 0 is recorded for it and changes to it cause no
    // rebuild. The returned view points into ammoText_ and holds only until the next rebuild.
    const int reserve = IsFiniteAmmo ? Reserve() : 0;
    if (textBuilt_ && shownCartridge_ == ammoInCartridgeCount && shownReserve_ == reserve &&
        shownFinite_ == IsFiniteAmmo)
        return ammoText_;
    textBuilt_ = true;
    shownCartridge_ = ammoInCartridgeCount;
    shownReserve_ = reserve;
    shownFinite_ = IsFiniteAmmo;
    ammoText_.clear();
    AppendDecimal(ammoText_, ammoInCartridgeCount);
    if (IsFiniteAmmo) {
        ammoText_ += " / ";
        AppendDecimal(ammoText_, reserve);
    }
    return ammoText_;
}

void RangedWeapon::ChangeAmmo(int amount) {
    // Zero or less comes out of the cartridge, while a positive amount goes to the reserve, so
    // ChangeAmmo(30) leaves the loaded rounds alone. A gun with an energy cost in the player's
    // hands charges that cost once, whatever the amount.
    if (amount <= 0) {
        Player* owner = player.get();
        if (EnergyCost != 0.0f && owner != nullptr)
            owner->stats.stamina.SetAmount(-EnergyCost);
        else
            ammoInCartridgeCount += amount;
    } else {
        ChangeReserve(amount);
    }
    AmmoChangedEvent.Invoke(this);
}

// --- readiness --------------------------------------------------------------------------------------

bool RangedWeapon::FriendlyUnderAim(bool humanOnly) {
    HitEntity* owner = WeaponOwner();
    if (owner == nullptr) return false;
    Ray ray;
    // The player is tested along the crosshair's ray; anyone else along the owner's forward,
    // starting at the muzzle or, without one, at the owner.
    if (player.get() != nullptr) {
        if (!CrosshairRay(ray)) return false;
    } else {
        const Transform* from = Muzzle.get();
        ray = Ray((from != nullptr ? *from : owner->transform()).position(), owner->transform().forward());
    }
    // At most eight hits are looked at, and the mask admits the character layer alone, so objects
    // on other layers do not end the test.
    std::array<RaycastHit, 8> hits{};
    const int count = Physics::RaycastNonAlloc(ray, hits, AttackDistance, characterLayerMask);
    const Transform& self = owner->transform();
    for (int i = 0; i < count; ++i) {
        const Collider* collider = hits[static_cast<std::size_t>(i)].collider;
        if (collider == nullptr) continue;
        // The camera's ray may pass through the shooter's own body first.
        if (collider->transform().IsChildOf(self)) continue;
        const GameObject* object = collider->gameObject();
        const HitEntity* entity =
            humanOnly ? object->GetComponent<Human>() : object->GetComponent<HitEntity>();
        // The first collider outside the shooter's own hierarchy decides the answer, even when it
        // carries no entity; later hits are not read.
        return entity != nullptr &&
               FactionsManager::RelationsBetween(entity->Faction, owner->Faction) == Relations::Friendly;
    }
    return false;
}

RangedAttackState RangedWeapon::GetRangedAttackState() {
    // Asking counts as use: Update keeps activating a big gun's models for one second after this
    // stamp.
    LastGetStateTime = Time::time();
    // The order sets which answer wins. A friendly under the aim is reported even during a
    // cooldown, and the reload test precedes the count, so a gun with rounds left does not fire
    // while recharging.
    if (FriendlyUnderAim(false)) return RangedAttackState::ShootInFriendly;
    if (IsOnCooldown()) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    if (AmmoInCartridgeCount() > 0) return RangedAttackState::Shoot;
    CheckRecharge();
    // A reload that CheckRecharge has just begun is reported in this same call, except for a gun
    // with an energy cost, which answers Idle.
    return IsRecharging && EnergyCost == 0.0f ? RangedAttackState::Recharge : RangedAttackState::Idle;
}

bool RangedWeapon::PrepareAttack() {
    if (GetRangedAttackState() != RangedAttackState::Shoot) return false;
    lastAttackTime = Time::time();
    ChangeAmmo(-1);
    // Raised after the payment, so listeners see the ammunition or stamina already charged.
    PerformAttackEvent.Invoke(this);
    return true;
}

// --- firing -----------------------------------------------------------------------------------------

Vector3 RangedWeapon::ScatterVector() {
    if (ScatterAngle == 0.0f) return Vector3::zero();
    const float u = Uniform(0.0f, 1.0f);
    // Squaring bunches shots toward the centre: u = 0.5 gives a quarter of the maximum radius, so
    // half of the draws land within that quarter. The player's scatter stat then scales the
    // result.
    float radius = u * u * maxScatterRadius;
    if (const Player* owner = player.get()) radius *= owner->stats.GetPlayerStat(StatsList::ScatterBullets);
    const float theta = Uniform(0.0f, 360.0f) * Mathf::Deg2Rad;
    // The offset lies in the plane of the muzzle's up and right axes, with the owner's and then
    // the gun's own axes as fallbacks.
    const Transform* axes = Muzzle.get();
    if (axes == nullptr && WeaponOwner() != nullptr) axes = &WeaponOwner()->transform();
    if (axes == nullptr) axes = &transform();
    return axes->up() * (std::sin(theta) * radius) + axes->right() * (std::cos(theta) * radius);
}

int RangedWeapon::PelletCount() const {
    return RangedWeaponType == vc::RangedWeaponType::Shotgun ? ShotgunBulletsCount : 1;
}

void RangedWeapon::Attack(HitEntity* owner) {
    // Called once before the loop, so a shotgun pays one round for all its pellets. Without a
    // TargetManager the round is still spent, but no ray is cast.
    if (!PrepareAttack() || !HasAimService()) return;
    const int pellets = PelletCount();
    for (int i = 0; i < pellets; ++i) {
        Vector3 direction;
        const PelletHit hit = CastAimed(owner, ScatterVector(), direction);
        FinishPellet(owner, hit, direction);
    }
}

void RangedWeapon::Attack(HitEntity* owner, Vector3 direction) {
    if (!PrepareAttack() || !HasAimService()) return;
    const int pellets = PelletCount();
    for (int i = 0; i < pellets; ++i) {
        // The scatter offset is sized for a direction of length 1; a longer one narrows the cone.
        const Vector3 pelletDirection = direction + ScatterVector();
        const PelletHit hit = CastAlong(owner, pelletDirection);
        FinishPellet(owner, hit, pelletDirection);
    }
}

void RangedWeapon::Attack(HitEntity* owner, HitEntity* victim) {
    if (victim == nullptr) return;
    Vector3 direction;
    if (const Transform* muzzle = Muzzle.get()) {
        const Vector3 towards =
            victim->transform().position() + victim->NPCShootVectorOffset() - muzzle->position();
        // Almost on top of the muzzle there is no usable direction, so zero is passed on instead
        // of normalizing a tiny vector.
        direction = towards.Magnitude() < 1e-5f ? Vector3::zero() : towards.Normalized();
    } else {
        const Transform& from = owner != nullptr ? owner->transform() : transform();
        direction = victim->transform().position() - from.position();
    }
    Attack(owner, direction);
}

void RangedWeapon::FinishPellet(HitEntity* owner, const PelletHit& hit, Vector3 direction) {
    // Damage and the hit sound need an enemy entity; the trace, the after-attack event and the
    // alarm follow for a miss too.
    if (hit.enemy && hit.entity != nullptr) {
        InflictDamageEvent.Invoke(this, owner, hit.entity, hit.position, hit.vector, DefenceIgnorence);
        PlayHitSound(hit.position);
    }
    MakeShootTrace(direction, hit.length);
    // Both last-hit fields are set before AfterAttackEvent, so its listeners can read this
    // pellet's result.
    LastHitDirectionVector = direction;
    LastHitPosition = hit.position;
    AfterAttackEvent.Invoke(this);
    OnShootAlarm(owner, hit.entity);
}

void RangedWeapon::OnShootAlarm(HitEntity* owner, HitEntity* victim) {
    (void)owner;
    HitEntity* disturber = WeaponOwner();
    // FinishPellet gets here once per pellet, so a player's shotgun with 8 pellets raises eight
    // alarms.
    if (player.get() == nullptr || ShootAlarmRange <= 0.0f || disturber == nullptr) return;
    const Transform* muzzle = Muzzle.get();
    RaiseShootAlarm(disturber, victim, (muzzle != nullptr ? *muzzle : transform()).position(),
                    ShootAlarmRange);
}

void RangedWeapon::RaiseShootAlarm(HitEntity* disturber, HitEntity* victim, Vector3 position, float range) {
    EntityManager::Instance().OverallAlarm(disturber, victim, position, range);
}

// --- reload -----------------------------------------------------------------------------------------

void RangedWeapon::CheckRecharge() {
    const int reserve = Reserve();
    if (!IsRecharging && (reserve > 0 || !IsFiniteAmmo) && ammoInCartridgeCount < AmmoCartridgeCapacity)
        RechargeCall();
    // The empty reserve alone decides the offer, whatever the cartridge still holds, and the
    // active player must recognise this gun as theirs.
    if (reserve <= 0 && IsFiniteAmmo) {
        Player* active = Player::active();
        if (active != nullptr && active->CheckIsPlayerWeapon(this)) OfferHelp();
    }
}

void RangedWeapon::RechargeCall() {
    StartCoroutine(RechargeRoutine());
}

Routine RangedWeapon::RechargeRoutine() {
    RechargeStart();
    // No rounds have moved yet. RechargeFinish reads the reserve and the free room after the wait,
    // so changes made meanwhile are counted.
    co_await WaitForSeconds{RechargeDelay};
    RechargeFinish();
}

void RangedWeapon::RechargeStart() {
    IsRecharging = true;
    rechargeStartTime = Time::time();
    RechargeStartedEvent.Invoke(this);
    if (BigGun) ShowModels();
}

void RangedWeapon::RechargeFinish() {
    IsRecharging = false;
    if (IsFiniteAmmo) {
        // With a capacity of 12, 5 loaded and 4 in reserve, the room is 7 and 4 rounds move,
        // leaving 9 and 0. The floor of 0 keeps an overfull cartridge or a negative reserve from
        // moving rounds backwards.
        const int room = AmmoCartridgeCapacity - ammoInCartridgeCount;
        const int moved = std::max(0, std::min(Reserve(), room));
        ammoInCartridgeCount += moved;
        ChangeReserve(-moved);
    } else {
        ammoInCartridgeCount = AmmoCartridgeCapacity;
    }
    AmmoChangedEvent.Invoke(this);
    RechargeSuccessfullEvent.Invoke(this);
    SaveContainerForDefaultPlayer();
}

void RangedWeapon::Discharge() {
    if (IsFiniteAmmo) {
        // Returned before the save, so the stored count includes these rounds. Emptying the
        // cartridge below keeps a second call from returning them twice.
        ChangeReserve(ammoInCartridgeCount);
        SaveContainerForDefaultPlayer();
    }
    ammoInCartridgeCount = 0;
}

void RangedWeapon::SaveContainerForDefaultPlayer() {
    Player* owner = player.get();
    JointAmmoContainer* container = AmmoContainer.get();
    if (owner == nullptr || container == nullptr || EnergyCost > 0.0f) return;
    // Another character model's gun never saves.
    const PlayerManager* players = PlayerManager::Instance();
    const WeaponController* defaultController =
        players != nullptr ? players->DefaultWeaponController() : nullptr;
    if (defaultController == nullptr || owner->WeaponController() != defaultController) return;
    container->SaveAmmo();
}

float RangedWeapon::GetRechargeStatus() const {
    // Half a second into a 2-second reload gives 0.25.
    return (Time::time() - rechargeStartTime) / RechargeDelay;
}

void RangedWeapon::PlayRechargeSound(AudioSource* source) {
    PlaySound(source, RechargeSound);
}

// --- models -----------------------------------------------------------------------------------------

void RangedWeapon::ShowModels() {
    for (const Ref<GameObject>& model : WeaponObjects) {
        if (GameObject* object = model.get()) object->SetActive(true);
    }
}

void RangedWeapon::Update() {
    // Skipped during a reload, where RechargeStart has already shown the models once.
    if (BigGun && !IsRecharging && Time::time() - LastGetStateTime < TimeToDisableBigGunModel) ShowModels();
}

// --- the aiming service, the trace and the help offer -----------------------------------------------

bool RangedWeapon::HasAimService() const {
    return TargetManager::Instance != nullptr;
}

RangedWeapon::PelletHit RangedWeapon::CopyOf(const CastResult& cast) {
    return {cast.HitEntity.get(), cast.TargetType == TargetType::Enemy, cast.HitPosition, cast.HitVector,
            cast.RayLength};
}

RangedWeapon::PelletHit RangedWeapon::CastAimed(HitEntity* owner, Vector3 scatter, Vector3& direction) {
    // The aiming call sets direction, which Attack then passes to FinishPellet for the trace and
    // the last-hit fields.
    return CopyOf(
        TargetManager::Instance->ShootFromCamera(owner, scatter, direction, AttackDistance, this, true));
}

RangedWeapon::PelletHit RangedWeapon::CastAlong(HitEntity* owner, Vector3 direction) {
    TargetManager* aim = TargetManager::Instance;
    // With a muzzle the ray starts there with a unit direction; without one, ShootAt gets only the
    // owner and picks the start itself.
    if (const Transform* muzzle = Muzzle.get())
        return CopyOf(aim->ShootFromAt(owner, muzzle->position(), direction.Normalized(), AttackDistance));
    return CopyOf(aim->ShootAt(owner, direction, AttackDistance));
}

bool RangedWeapon::CrosshairRay(Ray& ray) const {
    const TargetManager* aim = TargetManager::Instance;
    // FriendlyUnderAim takes false as no friendly in the way, so a missing camera does not hold
    // the player's fire.
    if (aim == nullptr || aim->Camera.get() == nullptr) return false;
    ray = aim->GetCameraScreenPointToRay();
    return true;
}

void RangedWeapon::MakeShootTrace(Vector3 directionVector, float traceLength) {
    // A missing tracer or WeaponManager just means no trace; the rest of FinishPellet still runs.
    if (Tracer.get() == nullptr) return;
    WeaponManager* effects = WeaponManager::Instance;
    if (effects == nullptr) return;
    Transform* from = Muzzle.get();
    effects->StartTraceSfx(from != nullptr ? from : &transform(), Tracer.get(), directionVector, traceLength);
}

void RangedWeapon::OfferHelp() {
    if (AssistanceOffers* offers = AssistanceOffers::Current())
        offers->OfferAssistance(EnergyCost != 0.0f ? HelpfullAdsType::Stamina : HelpfullAdsType::Ammo, {});
}

}  // namespace vc
