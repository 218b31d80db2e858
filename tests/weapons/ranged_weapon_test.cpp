// The hit-scan gun: a volley's order and counts, the readiness answer, reloads and which holders save
// their store, stamina-paid guns, the minigun's barrel and the scatter cone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "characters/player/player.h"
#include "characters/player_manager.h"
#include "characters/stats/stats_manager.h"
#include "content/physics_layers.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "framework/flow/assistance_offers.h"
#include "shop_ui/game_item_ammo.h"
#include "shop_ui/shop_manager.h"
#include "support/headless_world.h"
#include "weapons/ammo_manager.h"
#include "weapons/energy_ammo_ranged_weapon.h"
#include "weapons/joint_ammo_container.h"
#include "weapons/minigun_ranged_weapon.h"
#include "weapons/ranged_weapon.h"
#include "weapons/target_manager.h"
#include "weapons/trace_sfx.h"
#include "weapons/weapon_controller.h"
#include "weapons/weapon_manager.h"
#include "world/factions/factions_manager.h"

namespace vc {
namespace {

// Counts the alarms it would raise instead of alarming the city.
class ProbeGun : public RangedWeapon {
public:
    // One entry per alarm, in firing order; a pellet that struck nothing adds a null, so the size
    // counts pellets and not victims.
    std::vector<HitEntity*> alarmVictims;
    // May stay empty; the volley test sets it to place the alarm among the weapon's events.
    std::function<void()> onAlarm;

protected:
    void RaiseShootAlarm(HitEntity* disturber, HitEntity* victim, Vector3 position, float range) override {
        (void)disturber, (void)position, (void)range;
        alarmVictims.push_back(victim);
        if (onAlarm) onAlarm();
    }
};

// The player at the origin facing +z, with a gun at its right hand; the camera looks over its head
// along +z through the crosshair's home (the screen centre); a trace effect with one streak per shot.
class Gunfight : public HeadlessWorld {
public:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        GameObject::Create("FactionsManager")->AddComponent<FactionsManager>();
        // Shop values are reached through static calls and so are not tied to a fixture's
        // lifetime. They are dropped before and after each test, or ammunition saved by one would
        // show up in the next.
        ShopManager::ForgetLoaded();

        GameObject* eye = GameObject::Create("Camera");
        // At 2.4 m the level sight line clears the hero's capsule, which ends at 2 m, yet still
        // meets the boxes, which reach up to 3 m. Lowering the camera puts the hero's own body in
        // the ray, as one readiness case does on purpose.
        eye->transform().SetPosition({0.0f, 2.4f, -3.0f});
        camera = eye->AddComponent<Camera>();
        aim = GameObject::Create("TargetManager")->AddComponent<TargetManager>();
        aim->Camera = camera;

        GameObject* effects = GameObject::Create("WeaponManager");
        effects->AddComponent<WeaponManager>();
        GameObject* traceObject = GameObject::Create("Trace", effects);
        streaks = GameObject::Create("Streaks", traceObject)->AddComponent<ParticleSystem>();
        // With one particle per burst, the particle count equals the number of traces played, and
        // the volley test relies on that.
        traceObject->AddComponent<TraceSFX>()->BurstCount = 1;

        GameObject* hero = Body("Hero", {0.0f, 0.0f, 0.0f});
        player = hero->AddComponent<Player>();
        // The test drives the gun itself.
        player->SetEnabled(false);
        player->Faction = Faction::Player;
        controller = hero->AddComponent<WeaponController>();
        players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        players->SetPlayer(player);
        // The store tests depend on this registration: a gun held beside the default controller
        // saves its store, while one held by another model made current through SetPlayer does
        // not.
        players->SetDefaultWeaponController(controller);
        Step();
    }

    void TearDown() override {
        ShopManager::ForgetLoaded();
        HeadlessWorld::TearDown();
    }

    // A 2 m capsule on the "Character" layer.
    static GameObject* Body(const std::string& name, Vector3 at) {
        GameObject* object = GameObject::Create(name);
        object->set_layer(Layers::Character);
        object->transform().SetPosition(at);
        auto* capsule = object->AddComponent<CapsuleCollider>();
        // Centre 1 and height 2 make the capsule span 0 to 2 m above the object's origin, so the
        // body stands on its position.
        capsule->SetCenter({0.0f, 1.0f, 0.0f});
        capsule->SetRadius(0.3f);
        capsule->SetHeight(2.0f);
        return object;
    }

    // A damageable box 3 m wide and high, its front face 'distance' metres ahead.
    static HitEntity* Box(float distance, Faction faction) {
        GameObject* object = GameObject::Create("Box");
        object->set_layer(Layers::Character);
        // The box is 0.5 m deep, so its centre lies 0.25 m behind the front face: a distance of 10
        // gives a centre at z = 10.25 and a hit at z = 10. Centred at 1.5 m, it spans heights from
        // 0 to 3 m.
        object->transform().SetPosition({0.0f, 1.5f, distance + 0.25f});
        object->AddComponent<BoxCollider>()->SetSize({3.0f, 3.0f, 0.5f});
        auto* entity = object->AddComponent<HitEntity>();
        entity->Faction = faction;
        entity->Initialization(true);
        return entity;
    }

    // The counts passed in are those before Init, which fills an empty cartridge from the reserve:
    // 12 and 48 come back as 12 loaded and 36 left. Tests that need exact numbers write the counts
    // again afterwards. The attack distance and delay are fixed here so that boxes 10 m away are
    // in range and waits can be worked out from AttackDelay.
    template <class Gun = ProbeGun>
    Gun* MakeGun(GameObject* holder, int cartridge = 12, int reserve = 48) {
        GameObject* object = GameObject::Create("Gun", holder);
        object->transform().SetLocalPosition({0.5f, 1.4f, 0.3f});
        // Together with the gun's own offset this puts the muzzle at (0.5, 1.4, 0.6) from the
        // holder, outside a body capsule of radius 0.3, so a shot does not start inside its
        // shooter.
        GameObject::Create("Muzzle", object)->transform().SetLocalPosition({0.0f, 0.0f, 0.3f});
        auto* gun = object->AddComponent<Gun>();
        gun->AttackDistance = 100.0f;
        gun->AttackDelay = 0.5f;
        gun->AmmoCartridgeCapacity = cartridge;
        gun->AmmoOutOfCartridgeCount = reserve;
        gun->Init();
        return gun;
    }

    ProbeGun* PlayerGun(int cartridge = 12, int reserve = 48) {
        return MakeGun(player->gameObject(), cartridge, reserve);
    }

    Camera* camera = nullptr;
    TargetManager* aim = nullptr;
    ParticleSystem* streaks = nullptr;
    Player* player = nullptr;
    WeaponController* controller = nullptr;
    PlayerManager* players = nullptr;
};

// --- the volley -------------------------------------------------------------------------------------

struct VolleyCase {
    const char* name;
    bool boxAhead;
    // Tested against zero to choose the sequence expected per pellet; the number of pellets is
    // pinned by the loop of eight.
    int damageEvents;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const VolleyCase& c, std::ostream* os) {
    *os << c.name;
}

class Volley : public Gunfight, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(Volley, OneRoundOneAttackThenEachPelletInOrderWithItsAlarm) {
    const VolleyCase& c = GetParam();
    // The null in the open-sky case doubles as the expected victim, so the alarm check below
    // serves both cases unchanged.
    HitEntity* box = c.boxAhead ? Box(10.0f, Faction::Civilian) : nullptr;
    ProbeGun* gun = PlayerGun(6, 18);
    gun->RangedWeaponType = RangedWeaponType::Shotgun;
    gun->Tracer = GameObject::Create("TracerTemplate");
    // The step lets the new box take its place in the physics world before the ray is cast.
    Step();

    std::string order;
    std::vector<Vector3> directions;
    // Every callback appends a word to one string, so a single comparison checks both the number
    // of events and how they interleave. For the box it reads "attack", then "damage after alarm"
    // eight times over.
    gun->PerformAttackEvent.Add([&](Weapon*) { order += "attack "; });
    gun->InflictDamageEvent.Add(
        [&](Weapon* weapon, HitEntity* owner, HitEntity* victim, Vector3 hitPos, Vector3, float) {
            EXPECT_EQ(weapon, gun);
            EXPECT_EQ(owner, player);
            EXPECT_EQ(victim, box);
            EXPECT_NEAR(hitPos.z, 10.0f, 0.05f);
            order += "damage ";
        });
    gun->AfterAttackEvent.Add([&](Weapon*) {
        directions.push_back(gun->LastHitDirectionVector);
        // The current direction has just been pushed, so at the first pellet both sides are 1. A
        // trace played after this event would leave the particle count one behind.
        EXPECT_EQ(streaks->particleCount(), static_cast<int>(directions.size())) << "the trace comes first";
        order += "after ";
    });
    gun->onAlarm = [&] { order += "alarm "; };

    gun->Attack(player);

    std::string pellet = c.damageEvents > 0 ? "damage after alarm " : "after alarm ";
    std::string expected = "attack ";
    for (int i = 0; i < 8; ++i) expected += pellet;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(gun->ammoInCartridgeCount, 5) << "a volley costs one round";
    // Init moved 6 of the 18 reserve rounds into the cartridge, leaving 12, and the volley itself
    // does not touch the reserve.
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 12);
    ASSERT_EQ(gun->alarmVictims.size(), 8u) << "every pellet alarms, misses too";
    for (HitEntity* victim : gun->alarmVictims) EXPECT_EQ(victim, box);
    // The gun's ScatterAngle is never set here, so the pellets share one line exactly and can be
    // compared without a tolerance.
    for (const Vector3& d : directions) EXPECT_EQ(d, directions.front()) << "no scatter, one direction";
    if (c.boxAhead) {
        EXPECT_NEAR(gun->LastHitPosition.z, 10.0f, 0.05f);
    }
}

// The last argument turns the case name into a test name suffix, which GoogleTest requires to be
// unique and free of spaces; the case names are written as single words for that reason.
INSTANTIATE_TEST_SUITE_P(Pellets, Volley,
                         ::testing::Values(VolleyCase{"AtABox", true, 8}, VolleyCase{"AtTheSky", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gunfight, AShotBeforeTheCooldownEndsIsNotFired) {
    ProbeGun* gun = PlayerGun();
    int attacks = 0;
    gun->PerformAttackEvent.Add([&](Weapon*) { ++attacks; });
    gun->Attack(player);
    // No time passes between the two calls, so the second meets the cooldown started by the first
    // and costs no round: 12 becomes 11, not 10.
    gun->Attack(player);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(gun->ammoInCartridgeCount, 11);
    StepSeconds(gun->AttackDelay + 0.05f);
    gun->Attack(player);
    EXPECT_EQ(attacks, 2);
}

TEST_F(Gunfight, WithoutAnAimingServiceTheShotIsPaidButNotCast) {
    ProbeGun* gun = PlayerGun();
    Object::Destroy(aim->gameObject());
    // The removal is given a step to take effect, so the shot runs without a TargetManager.
    Step();
    int after = 0;
    gun->AfterAttackEvent.Add([&](Weapon*) { ++after; });
    gun->Attack(player);
    // The round and the cooldown are charged before the aim is resolved, so a shot that cannot be
    // aimed still uses both, and AfterAttackEvent stays silent because no pellet was cast.
    EXPECT_EQ(gun->ammoInCartridgeCount, 11);
    EXPECT_TRUE(gun->IsOnCooldown());
    EXPECT_EQ(after, 0);
}

TEST_F(Gunfight, AnNpcShootsAtItsVictimWithoutAnAlarm) {
    HitEntity* box = Box(10.0f, Faction::Civilian);
    // The offset raises the aim point from the box's centre to (0, 2, 10.25). Seen from the muzzle
    // at (3.5, 1.4, 0.6), the expected direction is (-3.5, 0.6, 9.65) normalized, so the shot goes
    // diagonally and not along the shooter's forward.
    box->SetNPCShootVectorOffset({0.0f, 0.5f, 0.0f});
    GameObject* npc = GameObject::Create("Npc");
    npc->transform().SetPosition({3.0f, 0.0f, 0.0f});
    auto* shooter = npc->AddComponent<HitEntity>();
    shooter->Faction = Faction::Gang;
    ProbeGun* gun = MakeGun(npc);
    Step();
    HitEntity* struck = nullptr;
    gun->InflictDamageEvent.Add([&](Weapon*, HitEntity* owner, HitEntity* victim, Vector3, Vector3 hitVector,
                                    float defenceReduction) {
        EXPECT_EQ(owner, shooter);
        EXPECT_FLOAT_EQ(defenceReduction, gun->DefenceIgnorence);
        const Vector3 aimed =
            (box->transform().position() + box->NPCShootVectorOffset() - gun->Muzzle->position())
                .Normalized();
        EXPECT_NEAR(Vector3::Distance(hitVector, aimed), 0.0f, 1e-4f);
        struck = victim;
    });
    // Set after the subscription but before the shot; the callback reads the field when it fires,
    // so it compares against 0.25.
    gun->DefenceIgnorence = 0.25f;
    gun->Attack(shooter, box);
    // Also proves that the damage event fired at all; without it the expectations inside the
    // callback could be skipped unnoticed.
    EXPECT_EQ(struck, box);
    EXPECT_TRUE(gun->alarmVictims.empty()) << "only the player's shots alarm";
    EXPECT_EQ(gun->ammoInCartridgeCount, 11);
}

// Records what a dry gun asks for.
class OfferProbe : public AssistanceOffers {
public:
    OfferProbe() { Register(this); }
    ~OfferProbe() { Leave(this); }
    // Registration is by address, so a copy would never have been registered and yet would call
    // Leave on destruction.
    OfferProbe(const OfferProbe&) = delete;
    OfferProbe& operator=(const OfferProbe&) = delete;
    void OfferAssistance(HelpfullAdsType type, std::function<void(bool)> callback) override {
        asked.push_back(type);
        // An empty std::function converts to false, so this checks that the gun passed no
        // callback.
        EXPECT_FALSE(callback) << "nobody waits for the answer";
    }
    std::vector<HelpfullAdsType> asked;
};

TEST_F(Gunfight, ADryPlayerGunAsksForAmmunitionOrStamina) {
    struct Case {
        const char* name;
        bool playersInHand;
        float energyCost;
        std::vector<HelpfullAdsType> asked;
    };
    const Case cases[] = {
        {"the player's gun", true, 0.0f, {HelpfullAdsType::Ammo}},
        {"a stamina-paid gun", true, 10.0f, {HelpfullAdsType::Stamina}},
        {"a gun not in the player's hand", false, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the recorded list starts empty and the probe leaves the
        // registry before the next one enters.
        OfferProbe offers;
        // With no reserve, Init has nothing to load and the gun starts dry. Stamina is set to zero
        // below so that the stamina-paid variant is dry as well.
        ProbeGun* gun = PlayerGun(12, 0);
        gun->EnergyCost = c.energyCost;
        player->stats.stamina.Current = 0.0f;
        // The holder is the player in all three cases; what decides whether an offer is made is
        // being the controller's current weapon.
        controller->currentWeapon = c.playersInHand ? gun : nullptr;
        EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Idle);
        // Comparing the whole list also fails on a second request from the same query.
        EXPECT_EQ(offers.asked, c.asked);
        EXPECT_FALSE(gun->IsRecharging);
        Object::Destroy(gun->gameObject());
    }
}

// --- readiness --------------------------------------------------------------------------------------

struct ReadinessCase {
    const char* name;
    // Runs against the live fixture. These functions are written outside any test class, so they
    // can reach the fixture's members only because Gunfight declares them public.
    std::function<void(Gunfight&, RangedWeapon&)> arrange;
    RangedAttackState expected;
    bool reloads;
};

void PrintTo(const ReadinessCase& c, std::ostream* os) {
    *os << c.name;
}

class Readiness : public Gunfight, public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(Readiness, AnswersInItsOrder) {
    const ReadinessCase& c = GetParam();
    ProbeGun* gun = PlayerGun();
    Step();
    // The arrangement comes after the gun is set up, so Init cannot refill a cartridge that a case
    // has emptied. The step that follows brings new boxes into physics and is short enough for a
    // cooldown of 0.5 s to be still running.
    c.arrange(*this, *gun);
    Step();
    // The query is not a pure read: an empty gun that can reload starts reloading here, so the
    // flag is checked after it.
    EXPECT_EQ(gun->GetRangedAttackState(), c.expected);
    EXPECT_EQ(gun->IsRecharging, c.reloads);
    // The time is stamped whatever the answer is; a big gun uses it to decide whether its models
    // stay shown.
    EXPECT_FLOAT_EQ(gun->LastGetStateTime, Time::time());
}

// A non-player holder's test runs along its forward from the muzzle.
void HandToNpc(RangedWeapon& gun) {
    GameObject* npc = GameObject::Create("Npc");
    npc->transform().SetPosition({0.0f, 0.0f, -2.0f});
    auto* entity = npc->AddComponent<HitEntity>();
    entity->Faction = Faction::Police;
    // The gun keeps its local offset under the new parent, so the muzzle ends up at (0.5, 1.4,
    // -1.4). The ray along +z then passes the hero's capsule, radius 0.3 at x = 0, with 0.2 m to
    // spare and goes on to the box.
    gun.transform().SetParent(&npc->transform(), false);
    // Repeated after the change of parent so that the gun takes up its new holder; otherwise it
    // would still judge friends as the player's gun.
    gun.Init();
}

// The array is built before any fixture exists. That works because the lambdas touch the world
// only when the test calls them, after SetUp has created the managers they use.
const ReadinessCase kReadiness[] = {
    {"LoadedWithAStrangerInSight", [](Gunfight&, RangedWeapon&) { Gunfight::Box(10.0f, Faction::Civilian); },
     RangedAttackState::Shoot, false},
    {"AFriendUnderTheCrosshair",
     [](Gunfight&, RangedWeapon&) {
         FactionsManager::Instance()->ChangePlayerRelations(Faction::Civilian, Relations::Friendly);
         Gunfight::Box(10.0f, Faction::Civilian);
     },
     RangedAttackState::ShootInFriendly, false},
    {"AFriendUnderTheCrosshairWhileCoolingDown",
     [](Gunfight&, RangedWeapon& gun) {
         FactionsManager::Instance()->ChangePlayerRelations(Faction::Civilian, Relations::Friendly);
         Gunfight::Box(10.0f, Faction::Civilian);
         // The cooldown alone would answer Idle, so ShootInFriendly here shows that the friend
         // check comes before the cooldown check.
         gun.lastAttackTime = Time::time();
     },
     RangedAttackState::ShootInFriendly, false},
    {"TheShootersOwnBodyUnderTheCrosshair",
     [](Gunfight& world, RangedWeapon&) {
         // Low behind the shooter: the ray passes through its own capsule first.
         world.aim->Camera->transform().SetPosition({0.0f, 1.0f, -3.0f});
         // Relations are left alone in this case, so the answer Shoot means that the shooter's own
         // capsule was passed over and not taken for a friend.
         Gunfight::Box(10.0f, Faction::Civilian);
     },
     RangedAttackState::Shoot, false},
    {"AnNpcsFriendBeforeItsMuzzle",
     [](Gunfight&, RangedWeapon& gun) {
         HandToNpc(gun);
         Gunfight::Box(10.0f, Faction::Police);
     },
     RangedAttackState::ShootInFriendly, false},
    {"CoolingDown", [](Gunfight&, RangedWeapon& gun) { gun.lastAttackTime = Time::time(); },
     RangedAttackState::Idle, false},
    {"Reloading", [](Gunfight&, RangedWeapon& gun) { gun.RechargeCall(); }, RangedAttackState::Recharge,
     true},
    {"EmptyWithAReserve", [](Gunfight&, RangedWeapon& gun) { gun.ammoInCartridgeCount = 0; },
     RangedAttackState::Recharge, true},
    {"EmptyWithoutAReserve",
     [](Gunfight&, RangedWeapon& gun) {
         // Both stores must be zero: with rounds left in the reserve, the same query would start a
         // reload, as in the case above.
         gun.ammoInCartridgeCount = 0;
         gun.AmmoOutOfCartridgeCount = 0;
     },
     RangedAttackState::Idle, false},
    {"EmptyWithInfiniteAmmunition",
     [](Gunfight&, RangedWeapon& gun) {
         gun.ammoInCartridgeCount = 0;
         gun.AmmoOutOfCartridgeCount = 0;
         // With finite ammunition these counts give Idle; the flag alone lets the reload begin
         // with nothing in reserve.
         gun.IsFiniteAmmo = false;
     },
     RangedAttackState::Recharge, true},
    {"StaminaPaidWithTooLittleStamina",
     [](Gunfight& world, RangedWeapon& gun) {
         // One shot costs 10 and 9 is available, so the gun counts as dry despite its loaded
         // cartridge, and no reload starts because rounds are not what it lacks.
         gun.EnergyCost = 10.0f;
         world.player->stats.stamina.Current = 9.0f;
     },
     RangedAttackState::Idle, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Readiness, ::testing::ValuesIn(kReadiness),
                         [](const auto& info) { return std::string(info.param.name); });

// --- reloads ----------------------------------------------------------------------------------------

struct ReloadCase {
    const char* name;
    bool finite;
    int cartridge;
    int reserve;
    int cartridgeAfter;
    int reserveAfter;
};

void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.name;
}

class Reload : public Gunfight, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(Reload, FillsTheCartridgeFromTheReserveAfterTheDelay) {
    const ReloadCase& c = GetParam();
    GameObject* npc = GameObject::Create("Npc");
    npc->AddComponent<HitEntity>();
    RangedWeapon* gun = MakeGun<RangedWeapon>(npc, 30, c.reserve);
    // Init has already moved rounds into the cartridge, for example all 10 of a reserve of 10, so
    // both counts are written again to start from the numbers in the case.
    gun->AmmoOutOfCartridgeCount = c.reserve;
    gun->IsFiniteAmmo = c.finite;
    gun->RechargeDelay = 1.0f;
    gun->ammoInCartridgeCount = c.cartridge;
    int started = 0;
    int finished = 0;
    gun->RechargeStartedEvent.Add([&](Weapon*) { ++started; });
    gun->RechargeSuccessfullEvent.Add([&](Weapon*) { ++finished; });

    gun->RechargeCall();
    EXPECT_TRUE(gun->IsRecharging);
    EXPECT_EQ(started, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(gun->ammoInCartridgeCount, c.cartridge) << "nothing moves before the delay";
    EXPECT_NEAR(gun->GetRechargeStatus(), 0.5f, 0.05f);
    // Brings the total to 1.1 s, just past the delay of 1 s, so the reload completes within this
    // wait.
    StepSeconds(0.6f);
    EXPECT_FALSE(gun->IsRecharging);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(gun->ammoInCartridgeCount, c.cartridgeAfter);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, c.reserveAfter);
    // The gauge is elapsed time over the delay and keeps running after completion: about 1.6 s
    // over 1 s here.
    StepSeconds(0.5f);
    EXPECT_GT(gun->GetRechargeStatus(), 1.0f) << "the gauge is not clamped";
}

// The capacity is 30 with 5 loaded, so 25 rounds are wanted. A reserve of 10 gives them all for 15
// and 0; a reserve of 40 gives 25 for 30 and 15; infinite ammunition fills to 30 and leaves the 10
// untouched.
INSTANTIATE_TEST_SUITE_P(Cases, Reload,
                         ::testing::Values(ReloadCase{"PartOfTheReserve", true, 5, 10, 15, 0},
                                           ReloadCase{"UpToTheCapacity", true, 5, 40, 30, 15},
                                           ReloadCase{"InfiniteLeavesTheReserve", false, 5, 10, 30, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gunfight, OverlappingReloadsEachFinish) {
    ProbeGun* gun = PlayerGun(12, 48);
    gun->ammoInCartridgeCount = 2;
    int finished = 0;
    gun->RechargeSuccessfullEvent.Add([&](Weapon*) { ++finished; });
    gun->RechargeCall();
    StepSeconds(0.5f);
    gun->RechargeCall();
    StepSeconds(1.2f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(gun->ammoInCartridgeCount, 12);
    // Init left 36 in reserve. The first reload moves 10 to take the cartridge from 2 to 12,
    // leaving 26; the second still raises its event but has no room to fill.
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 26) << "the second finds the cartridge full";
}

TEST_F(Gunfight, DischargePoursTheCartridgeBack) {
    ProbeGun* gun = PlayerGun(12, 48);
    gun->AmmoOutOfCartridgeCount = 48;
    gun->ammoInCartridgeCount = 7;
    // Putting the gun away discharges it, so the 7 loaded rounds join the 48 in reserve.
    gun->DeInit();
    EXPECT_EQ(gun->ammoInCartridgeCount, 0);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 55);
    gun->IsFiniteAmmo = false;
    gun->ammoInCartridgeCount = 7;
    gun->Discharge();
    EXPECT_EQ(gun->ammoInCartridgeCount, 0);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 55) << "infinite ammunition returns nothing";
}

TEST_F(Gunfight, TheAmmunitionTextShowsTheCartridgeAndTheReserve) {
    ProbeGun* gun = PlayerGun(12, 48);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 12) << "an empty cartridge fills when the gun is taken up";
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 36);
    gun->AmmoOutOfCartridgeCount = 48;
    EXPECT_EQ(gun->AmmoCountText(), "12 / 48");
    // The change is taken from the cartridge and not from the reserve, so the total becomes 11 +
    // 48 = 59.
    gun->ChangeAmmo(-1);
    EXPECT_EQ(gun->AmmoCountText(), "11 / 48");
    EXPECT_EQ(gun->AmmoCount(), 59);
    gun->IsFiniteAmmo = false;
    EXPECT_EQ(gun->AmmoCountText(), "11");
}

// --- which holders save their store -----------------------------------------------------------------

class StoreOwners : public Gunfight {
protected:
    void SetUp() override {
        Gunfight::SetUp();
        GameObject* manager = GameObject::Create("AmmoManager");
        manager->AddComponent<AmmoManager>();
        GameObject* itemObject = GameObject::Create("mm9Item");
        item = itemObject->AddComponent<GameItemAmmo>();
        // The same number is the key under which the tests read the saved count back from
        // ShopManager.
        item->ID = 77;
        item->AmmoType = AmmoTypes::mm9;
        GameObject* storeObject = GameObject::Create("mm9", manager);
        store = storeObject->AddComponent<JointAmmoContainer>();
        store->GameItemAmmo = item;
        // The starting grant, from which the tests count: a gun that loads 12 leaves 28 in the
        // store.
        store->Starting_DefaultAmmo = 40;
        Step();
    }

    RangedWeapon* GunOf(GameObject* holder) {
        auto* gun = MakeGun<RangedWeapon>(holder, 12, 0);
        gun->AmmoType = AmmoTypes::mm9;
        // MakeGun has already called Init once, before this ammunition type was set and with an
        // empty reserve. The second call joins the gun to the store and fills the cartridge from
        // it.
        gun->Init();
        return gun;
    }

    GameItemAmmo* item = nullptr;
    JointAmmoContainer* store = nullptr;
};

TEST_F(StoreOwners, TheDefaultPlayersGunSavesAfterAReload) {
    RangedWeapon* gun = GunOf(player->gameObject());
    ASSERT_EQ(gun->AmmoContainer.get(), store);
    EXPECT_EQ(gun->ammoInCartridgeCount, 12);
    EXPECT_EQ(store->AmmoCount(), 28);
    EXPECT_EQ(ShopManager::GetBIValue(77, false), 28) << "the instant fill on taking it up saves";
    // Overwriting the count discards ten rounds, so the total falls from 40 to 30. The reload then
    // takes 10 from the store, 28 to 18, and putting the gun away returns the full cartridge for
    // 18 + 12 = 30.
    gun->ammoInCartridgeCount = 2;
    gun->RechargeCall();
    StepSeconds(gun->RechargeDelay + 0.1f);
    EXPECT_EQ(store->AmmoCount(), 18);
    EXPECT_EQ(ShopManager::GetBIValue(77, false), 18);
    gun->DeInit();
    EXPECT_EQ(ShopManager::GetBIValue(77, false), 30);
}

TEST_F(StoreOwners, AnotherCharacterModelsGunNeverSaves) {
    GameObject* other = Body("OtherModel", {5.0f, 0.0f, 0.0f});
    auto* model = other->AddComponent<Player>();
    model->SetEnabled(false);
    other->AddComponent<WeaponController>();
    // This model becomes the current player while the default controller remains the hero's. Its
    // gun still draws on the shared store, which goes from 40 to 28 and back to 40.
    players->SetPlayer(model);
    RangedWeapon* gun = GunOf(other);
    ASSERT_EQ(gun->AmmoContainer.get(), store);
    EXPECT_EQ(store->AmmoCount(), 28);
    gun->DeInit();
    EXPECT_EQ(store->AmmoCount(), 40);
    EXPECT_EQ(ShopManager::GetBIValue(77, false), 40) << "the starting grant only";
}

TEST_F(StoreOwners, APooledPlayerGunHeldByAnNpcLeavesThePlayersStore) {
    RangedWeapon* gun = GunOf(player->gameObject());
    ASSERT_EQ(gun->AmmoContainer.get(), store);
    // The 12 loaded rounds go back to the store before the gun changes hands, which restores it to
    // 40.
    gun->DeInit();
    GameObject* npc = GameObject::Create("Npc");
    npc->AddComponent<HitEntity>();
    gun->transform().SetParent(&npc->transform(), false);
    // Gives the gun a reserve of its own. Init under the NPC drops the link to the container and
    // loads 12 of these 24, so the player's store is not drawn on.
    gun->AmmoOutOfCartridgeCount = 24;
    gun->Init();
    EXPECT_EQ(gun->AmmoContainer.get(), nullptr);
    EXPECT_EQ(gun->ammoInCartridgeCount, 12);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 12);
    EXPECT_EQ(store->AmmoCount(), 40);
}

// --- stamina-paid guns ------------------------------------------------------------------------------

struct StaminaCase {
    const char* name;
    bool energyGun;
};

void PrintTo(const StaminaCase& c, std::ostream* os) {
    *os << c.name;
}

class StaminaPaid : public Gunfight, public ::testing::WithParamInterface<StaminaCase> {};

TEST_P(StaminaPaid, TheCartridgeIsWhatTheStaminaBuys) {
    player->stats.stamina.Current = 35.0f;
    RangedWeapon* gun = nullptr;
    if (GetParam().energyGun) {
        auto* energy = MakeGun<EnergyAmmoRangedWeapon>(player->gameObject(), 1, 0);
        // The price can be set after Init because the cartridge count is worked out from the
        // current stamina when asked for, not stored while taking up the gun.
        energy->EnergyPerShot = 10.0f;
        gun = energy;
    } else {
        gun = MakeGun<RangedWeapon>(player->gameObject(), 1, 0);
        gun->EnergyCost = 10.0f;
    }
    // Whole shots only: 35 stamina at 10 a shot buys 3, and the remaining 5 buys nothing.
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 3);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Shoot);
    // PrepareAttack takes the payment itself, 35 down to 25, so the count drops to 2 without a
    // shot being cast.
    EXPECT_TRUE(gun->PrepareAttack());
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 25.0f);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 2);
    player->stats.stamina.Current = 9.5f;
    // The cooldown is waited out first, so the refusal below comes from 9.5 being less than 10 and
    // not from the delay. A refused shot takes no stamina.
    StepSeconds(gun->AttackDelay + 0.05f);
    EXPECT_NE(gun->GetRangedAttackState(), RangedAttackState::Shoot);
    EXPECT_FALSE(gun->PrepareAttack());
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 9.5f);
}

INSTANTIATE_TEST_SUITE_P(Guns, StaminaPaid,
                         ::testing::Values(StaminaCase{"EnergyCost", false},
                                           StaminaCase{"EnergyAmmoGun", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gunfight, AnEnergyGunShowsItsShotsAloneAndNeverReloads) {
    player->stats.stamina.Current = 57.0f;
    auto* gun = MakeGun<EnergyAmmoRangedWeapon>(player->gameObject(), 1, 0);
    gun->EnergyPerShot = 10.0f;
    // 57 stamina at 10 a shot gives 5; the text has no reserve part because stamina is the whole
    // supply.
    EXPECT_EQ(gun->AmmoCountText(), "5");
    EXPECT_EQ(gun->AmmoCount(), 5);
    player->stats.stamina.Current = 0.0f;
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Idle);
    EXPECT_FALSE(gun->IsRecharging);
    EXPECT_EQ(gun->AmmoCountText(), "0");
}

TEST_F(Gunfight, ABigGunKeepsItsModelsShownWhileInUse) {
    ProbeGun* gun = PlayerGun();
    gun->BigGun = true;
    GameObject* model = GameObject::Create("Model", gun->gameObject());
    gun->WeaponObjects = {model};
    // Hidden by hand before each check, so a model found active can only have been switched on by
    // the gun.
    model->SetActive(false);
    gun->RechargeCall();
    EXPECT_TRUE(model->activeSelf()) << "a reload shows it";
    StepSeconds(gun->RechargeDelay + 0.1f);
    model->SetActive(false);
    // Called for its side effect: it stamps the time of the last query, and the next step shows
    // the models because of it.
    gun->GetRangedAttackState();
    Step();
    EXPECT_TRUE(model->activeSelf()) << "asked to fire within the last second";
    StepSeconds(RangedWeapon::TimeToDisableBigGunModel + 0.1f);
    model->SetActive(false);
    Step();
    EXPECT_FALSE(model->activeSelf()) << "left as it is afterwards";
}

// --- the minigun ------------------------------------------------------------------------------------

TEST_F(Gunfight, TheMinigunSpinsUpBeforeItFiresAndDownWhenIdle) {
    auto* gun = MakeGun<MinigunRangedWeapon>(player->gameObject(), 100, 100);
    gun->RotatedObject = GameObject::Create("Barrel", gun->gameObject());
    // An ask adds CrankingCounter times the frame time to the speed, so dividing by the frame time
    // makes it exactly 1.5 per ask whatever the step length.
    gun->CrankingCounter = 1.5f / Time::deltaTime();
    for (int ask = 1; ask <= 7; ++ask) {
        // Six asks reach 9, still below the needed 10. The seventh passes it but answers Idle too,
        // since the speed has only just been reached.
        EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Idle) << "ask " << ask;
        Step();
    }
    EXPECT_NEAR(gun->currentRotateSpeed, 10.5f, 1e-3f) << "1.5 per ask: above 10 after the seventh";
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Idle) << "the spin-up restarted the cooldown";
    EXPECT_NE(gun->RotatedObject->transform().localRotation(), Quaternion::identity()) << "the barrel turns";
    StepSeconds(gun->AttackDelay + 0.05f);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Shoot);

    // The last ask is 0.8 s old, inside the delay of 0.5 s plus one second, so the barrel has not
    // begun to slow.
    StepSeconds(0.8f);
    EXPECT_NEAR(gun->currentRotateSpeed, 10.5f, 1e-3f) << "it keeps spinning a second past the delay";
    StepSeconds(2.0f);
    EXPECT_LT(gun->currentRotateSpeed, 0.0f) << "the spin-down has no floor";
    // The speed is already negative here, and an unchanged rotation over three steps shows that a
    // negative speed does not turn the barrel backwards.
    const Quaternion stopped = gun->RotatedObject->transform().localRotation();
    Step(3);
    EXPECT_EQ(gun->RotatedObject->transform().localRotation(), stopped);
}

// --- scatter ----------------------------------------------------------------------------------------

TEST_F(Gunfight, ScatterStaysInItsConeAcrossTheMuzzle) {
    auto* bare = GameObject::Create("Bare")->AddComponent<RangedWeapon>();
    bare->ScatterAngle = 10.0f;
    // Starting the component turns the angle into a radius at unit distance: tan 10° is about
    // 0.176.
    bare->EnsureStarted();
    const float cone = std::tan(10.0f * Mathf::Deg2Rad);
    EXPECT_NEAR(bare->maxScatterRadius, cone, 1e-6f);

    struct Case {
        const char* name;
        bool player;
        int accuracyLevel;
        float limit;
    };
    const Case cases[] = {
        {"an NPC's gun", false, 0, cone},
        {"the player's gun at accuracy level 0", true, 0, cone},
        {"the player's gun at accuracy level 5", true, 5, cone * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatsManager::SaveStat(StatsList::ScatterBullets, c.accuracyLevel);
        // Init runs after the save so that the player's stats take up the new level. Level 5
        // halves the cone, to about 0.088.
        player->stats.Init();
        GameObject* holder = player->gameObject();
        if (!c.player) {
            holder = GameObject::Create("Npc");
            holder->AddComponent<HitEntity>();
        }
        auto* gun = MakeGun<RangedWeapon>(holder);
        EXPECT_EQ(gun->ScatterVector(), Vector3::zero()) << "no angle, no scatter";
        gun->ScatterAngle = 10.0f;
        // The angle is changed after the gun was set up, so the radius derived from it has to be
        // written by hand.
        gun->maxScatterRadius = cone;
        const Vector3 forward = gun->Muzzle->forward();
        float widest = 0.0f;
        for (int i = 0; i < 400; ++i) {
            const Vector3 v = gun->ScatterVector();
            // A zero dot product puts the offset in the plane across the muzzle, so its length is
            // the tangent of the deviation and can be compared with the cone directly.
            EXPECT_NEAR(Vector3::Dot(v, forward), 0.0f, 1e-5f) << "across the muzzle";
            widest = std::max(widest, v.Magnitude());
        }
        EXPECT_LE(widest, c.limit + 1e-5f);
        // Guards against scatter that is too narrow. If radii were spread evenly, 400 draws would
        // all stay under 80% of the limit with a chance of 0.8 to the power 400, which is
        // practically nil.
        EXPECT_GT(widest, c.limit * 0.8f);
        Object::Destroy(gun->gameObject());
    }
    // The level was saved through a static call and would outlast this test, narrowing the
    // player's scatter in later ones.
    StatsManager::SaveStat(StatsList::ScatterBullets, 0);
}

}  // namespace
}  // namespace vc
